#pragma once

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GpuTextureCache.h"

namespace engine {

// Softens the stair steps of polygon edges in the screen picture: one full-screen pass
// from the drawn picture into a second one (cheap enough for a software rasteriser, where
// multisampling would double the frame's cost). The interface is drawn afterwards, so
// texts stay sharp.
class SmoothEdgesPass {
public:
    bool Init(const GlApi& gl);
    void Release();
    // The picture it writes, sized to width x height.
    const GpuTarget* Target(int width, int height);
    void Apply(GLuint sourceTexture, int width, int height);

private:
    const GlApi* gl_ = nullptr;
    GlProgram program_;
    GpuTarget target_;
    GLuint emptyVao_ = 0;
    GLint source_ = -1, texel_ = -1;
};

}  // namespace engine
