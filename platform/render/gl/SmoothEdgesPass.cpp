/*
 * Looks up the smoothing program's uniforms once, then runs it over a drawn picture into the
 * pass's own target.
 */
#include "platform/render/gl/SmoothEdgesPass.h"

#include <algorithm>

#include "platform/render/gl/Shaders.h"

namespace engine {

bool SmoothEdgesPass::Init(const GlApi& gl) {
    if (!Build(gl, "smooth edges", shaders::kSmoothEdgesFragment)) {
        return false;
    }
    source_ = program_.Uniform("uSource");
    texel_ = program_.Uniform("uTexel");
    return true;
}

void SmoothEdgesPass::Apply(GLuint sourceTexture, int width, int height) {
    Begin(target_.fbo, width, height, sourceTexture, source_);
    // One texel's step in texture coordinates; the lower bound of 1 prevents a division by zero.
    gl_->Uniform2f(texel_, 1.0f / static_cast<float>(std::max(1, width)),
                   1.0f / static_cast<float>(std::max(1, height)));
    Draw();
}

}  // namespace engine
