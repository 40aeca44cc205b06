#include "platform/render/gl/SmoothEdgesPass.h"

#include <algorithm>

#include "platform/render/gl/Shaders.h"

namespace engine {

bool SmoothEdgesPass::Init(const GlApi& gl) {
    gl_ = &gl;
    if (!program_.Build(gl, "smooth edges", shaders::kFullScreenVertex,
                        shaders::kSmoothEdgesFragment)) {
        return false;
    }
    source_ = program_.Uniform("uSource");
    texel_ = program_.Uniform("uTexel");
    gl.GenVertexArrays(1, &emptyVao_);
    return true;
}

void SmoothEdgesPass::Release() {
    if (gl_ == nullptr) {
        return;
    }
    program_.Release();
    GpuTextureCache::FreeTarget(*gl_, target_);
    gl_->DeleteVertexArrays(1, &emptyVao_);
    emptyVao_ = 0;
    gl_ = nullptr;
}

const GpuTarget* SmoothEdgesPass::Target(int width, int height) {
    if (target_.fbo != 0 && target_.width == width && target_.height == height) {
        return &target_;
    }
    GpuTextureCache::FreeTarget(*gl_, target_);
    if (!GpuTextureCache::MakeTarget(*gl_, target_, width, height)) {
        return nullptr;
    }
    return &target_;
}

void SmoothEdgesPass::Apply(GLuint sourceTexture, int width, int height) {
    const GlApi& gl = *gl_;
    gl.BindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    gl.Viewport(0, 0, width, height);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    gl.UseProgram(program_.id());
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, sourceTexture);
    gl.Uniform1i(source_, 0);
    gl.Uniform2f(texel_, 1.0f / static_cast<float>(std::max(1, width)),
                 1.0f / static_cast<float>(std::max(1, height)));
    gl.BindVertexArray(emptyVao_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.Enable(GL_DEPTH_TEST);
}

}  // namespace engine
