#pragma once

#include "platform/render/gl/FullScreenPass.h"

namespace engine {

class RadialBlur;

// The radial blur of a camera: the finished picture is copied into the pass's own picture
// (Target()), then this pass smears it back into the real target.
class BlurPass : public FullScreenPass {
public:
    bool Init(const GlApi& gl);
    void Apply(GLuint destinationFbo, int width, int height, const RadialBlur& blur, int samples);

private:
    GLint source_ = -1, center_ = -1, strength_ = -1, clearRadius_ = -1, samples_ = -1,
          aspect_ = -1;
};

}  // namespace engine
