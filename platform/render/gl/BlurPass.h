#pragma once

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GpuTextureCache.h"

namespace engine {

class RadialBlur;

// The radial blur of a camera: the camera draws into an offscreen picture of the screen's
// size, then this pass smears it into the real target.
class BlurPass {
public:
    bool Init(const GlApi& gl);
    void Release();
    // The offscreen picture, sized to width x height.
    const GpuTarget* Target(int width, int height);
    void Apply(GLuint destinationFbo, int width, int height, const RadialBlur& blur, int samples);

private:
    const GlApi* gl_ = nullptr;
    GlProgram program_;
    GpuTarget target_;
    GLuint emptyVao_ = 0;
    GLint source_ = -1, center_ = -1, strength_ = -1, clearRadius_ = -1, samples_ = -1,
          aspect_ = -1;
};

}  // namespace engine
