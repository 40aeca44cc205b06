#include "platform/render/gl/BlurPass.h"

#include <algorithm>

#include "platform/render/RadialBlur.h"
#include "platform/render/gl/Shaders.h"

namespace engine {

bool BlurPass::Init(const GlApi& gl) {
    gl_ = &gl;
    if (!program_.Build(gl, "blur", shaders::kFullScreenVertex, shaders::kBlurFragment)) {
        return false;
    }
    source_ = program_.Uniform("uSource");
    center_ = program_.Uniform("uCenter");
    strength_ = program_.Uniform("uStrength");
    clearRadius_ = program_.Uniform("uClearRadius");
    samples_ = program_.Uniform("uSamples");
    aspect_ = program_.Uniform("uAspect");
    gl.GenVertexArrays(1, &emptyVao_);
    return true;
}

void BlurPass::Release() {
    if (gl_ == nullptr) {
        return;
    }
    program_.Release();
    GpuTextureCache::FreeTarget(*gl_, target_);
    gl_->DeleteVertexArrays(1, &emptyVao_);
    emptyVao_ = 0;
    gl_ = nullptr;
}

const GpuTarget* BlurPass::Target(int width, int height) {
    if (target_.fbo != 0 && target_.width == width && target_.height == height) {
        return &target_;
    }
    GpuTextureCache::FreeTarget(*gl_, target_);
    if (!GpuTextureCache::MakeTarget(*gl_, target_, width, height)) {
        return nullptr;
    }
    return &target_;
}

void BlurPass::Apply(GLuint destinationFbo, int width, int height, const RadialBlur& blur,
                     int samples) {
    const GlApi& gl = *gl_;
    gl.BindFramebuffer(GL_FRAMEBUFFER, destinationFbo);
    gl.Viewport(0, 0, width, height);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    gl.UseProgram(program_.id());
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, target_.color);
    gl.Uniform1i(source_, 0);
    gl.Uniform2f(center_, blur.center.x, blur.center.y);
    gl.Uniform1f(strength_, std::max(0.0f, blur.strength));
    gl.Uniform1f(clearRadius_, std::max(0.0f, blur.clearRadius));
    gl.Uniform1i(samples_, std::clamp(samples, 2, 32));
    gl.Uniform1f(aspect_, static_cast<float>(width) / static_cast<float>(std::max(1, height)));
    gl.BindVertexArray(emptyVao_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.Enable(GL_DEPTH_TEST);
}

}  // namespace engine
