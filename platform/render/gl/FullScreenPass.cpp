/*
 * Runs shader passes that cover a whole picture. Build has to succeed first, since it sets gl_ and
 * makes the program and vertex array; each pass is then Begin, the caller's uniforms and Draw.
 */
#include "platform/render/gl/FullScreenPass.h"

#include "platform/render/gl/Shaders.h"

namespace engine {

bool FullScreenPass::Build(const GlApi& gl, const char* name, const char* fragmentSource) {
    gl_ = &gl;
    if (!program_.Build(gl, name, shaders::kFullScreenVertex, fragmentSource)) {
        return false;
    }
    // The core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    gl.GenVertexArrays(1, &emptyVao_);
    return true;
}

// Does nothing before Build or on a second call, as gl_ is null then.
void FullScreenPass::Release() {
    if (gl_ == nullptr) {
        return;
    }
    program_.Release();
    GpuTextureCache::FreeTarget(*gl_, target_);
    gl_->DeleteVertexArrays(1, &emptyVao_);
    emptyVao_ = 0;
    gl_ = nullptr;
}

const GpuTarget* FullScreenPass::Target(int width, int height) {
    if (target_.fbo != 0 && target_.width == width && target_.height == height) {
        return &target_;
    }
    // Callers always get &target_, so remaking it changes what an earlier returned pointer shows.
    GpuTextureCache::FreeTarget(*gl_, target_);
    if (!GpuTextureCache::MakeTarget(*gl_, target_, width, height)) {
        return nullptr;
    }
    return &target_;
}

void FullScreenPass::Begin(GLuint framebuffer, int width, int height, GLuint sourceTexture,
                           GLint sourceUniform) const {
    const GlApi& gl = *gl_;
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.Viewport(0, 0, width, height);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    gl.UseProgram(program_.id());
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, sourceTexture);
    gl.Uniform1i(sourceUniform, 0);
}

void FullScreenPass::Draw() const {
    gl_->BindVertexArray(emptyVao_);
    gl_->DrawArrays(GL_TRIANGLES, 0, 3);
    gl_->Enable(GL_DEPTH_TEST);
}

}  // namespace engine
