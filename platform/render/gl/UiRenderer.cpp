#include "platform/render/gl/UiRenderer.h"

namespace engine {

bool UiRenderer::Init(const GlApi& gl, GpuTextureCache& textures) {
    gl_ = &gl;
    textures_ = &textures;
    return true;
}

void UiRenderer::Release() { gl_ = nullptr; }

void UiRenderer::DrawCanvases(Runtime& runtime, const Camera* camera, int width, int height,
                              RenderStats& stats) {
    (void)runtime;
    (void)camera;
    (void)width;
    (void)height;
    (void)stats;
}

}  // namespace engine
