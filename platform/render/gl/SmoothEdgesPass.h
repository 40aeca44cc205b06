#pragma once

#include "platform/render/gl/FullScreenPass.h"

namespace engine {

// Softens the stair steps of polygon edges in the screen picture: one full-screen pass
// from the drawn picture into a second one (cheap enough for a software rasteriser, where
// multisampling would double the frame's cost). The interface is drawn afterwards, so
// texts stay sharp.
class SmoothEdgesPass : public FullScreenPass {
public:
    bool Init(const GlApi& gl);
    // Writes the smoothed picture into Target().
    void Apply(GLuint sourceTexture, int width, int height);

private:
    GLint source_ = -1, texel_ = -1;
};

}  // namespace engine
