#pragma once

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GpuTextureCache.h"
#include "platform/render/gl/RenderStats.h"

namespace engine {

class Runtime;
class Camera;

// Draws the interface's canvases from the widgets' draw list.
class UiRenderer {
public:
    bool Init(const GlApi& gl, GpuTextureCache& textures);
    void Release();
    // The canvases that draw through this camera, or the overlay ones when camera is null.
    void DrawCanvases(Runtime& runtime, const Camera* camera, int width, int height, RenderStats& stats);

private:
    const GlApi* gl_ = nullptr;
    GpuTextureCache* textures_ = nullptr;
};

}  // namespace engine
