/*
 * Draws the picture held in the pass's own target into another framebuffer through the blur
 * shader, with the settings of a RadialBlur. Init comes first, since Apply sets its values through
 * the uniform locations found there.
 */
#include "platform/render/gl/BlurPass.h"

#include <algorithm>

#include "platform/render/RadialBlur.h"
#include "platform/render/gl/Shaders.h"

namespace engine {

bool BlurPass::Init(const GlApi& gl) {
    if (!Build(gl, "blur", shaders::kBlurFragment)) {
        return false;
    }
    source_ = program_.Uniform("uSource");
    center_ = program_.Uniform("uCenter");
    strength_ = program_.Uniform("uStrength");
    clearRadius_ = program_.Uniform("uClearRadius");
    samples_ = program_.Uniform("uSamples");
    aspect_ = program_.Uniform("uAspect");
    return true;
}

void BlurPass::Apply(GLuint destinationFbo, int width, int height, const RadialBlur& blur,
                     int samples) {
    Begin(destinationFbo, width, height, target_.color, source_);
    const GlApi& gl = *gl_;
    gl.Uniform2f(center_, blur.center.x, blur.center.y);
    gl.Uniform1f(strength_, std::max(0.0f, blur.strength));
    gl.Uniform1f(clearRadius_, std::max(0.0f, blur.clearRadius));
    // The sample count is held to 2 to 32 whatever the caller asks for.
    gl.Uniform1i(samples_, std::clamp(samples, 2, 32));
    // 1920 by 1080 gives about 1.78; a height of 0 counts as 1 to avoid dividing by zero.
    gl.Uniform1f(aspect_, static_cast<float>(width) / static_cast<float>(std::max(1, height)));
    Draw();
}

}  // namespace engine
