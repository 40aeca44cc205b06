#pragma once

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GpuTextureCache.h"

namespace engine {

// What every full-screen pass shares: one program drawing a single screen-covering triangle
// (no vertex data, so an empty vertex array), and a picture of the screen's size that the
// pass owns.
class FullScreenPass {
public:
    void Release();
    // The pass's own picture, sized to width x height (remade when the size changes).
    const GpuTarget* Target(int width, int height);

protected:
    bool Build(const GlApi& gl, const char* name, const char* fragmentSource);
    // Binds `framebuffer` with the pass's program and `sourceTexture` on unit 0, with depth,
    // blending and culling off; the caller sets its uniforms, then calls Draw().
    void Begin(GLuint framebuffer, int width, int height, GLuint sourceTexture,
               GLint sourceUniform) const;
    // Draws the triangle and turns depth testing back on for the passes that follow.
    void Draw() const;

    const GlApi* gl_ = nullptr;
    GlProgram program_;
    GpuTarget target_;

private:
    GLuint emptyVao_ = 0;
};

}  // namespace engine
