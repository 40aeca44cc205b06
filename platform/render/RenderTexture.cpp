#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace engine {

namespace {
// Larger sizes are a mistake in a scene file, not something to allocate.
constexpr int kMaxSize = 4096;
}  // namespace

RenderTexture::RenderTexture(int width, int height) {
    SetSize(width, height);
}

void RenderTexture::SetSize(int width, int height) {
    width_ = std::clamp(width, 1, kMaxSize);
    height_ = std::clamp(height, 1, kMaxSize);
}

}  // namespace engine
