/*
 * Mixes sound without a device: Pump turns elapsed seconds into whole stereo frames, has the
 * renderer fill a fixed block with them and keeps only counts and the peak. Open must come first;
 * after Close, Pump does nothing.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool SilentAudioBackend::Open(AudioRenderer& renderer, std::string& /*error*/) {
    renderer_ = &renderer;
    renderer_->SetOutputRate(kRate);
    return true;
}

void SilentAudioBackend::Close() {
    renderer_ = nullptr;
}

void SilentAudioBackend::Pump(double realSeconds) {
    // Written as a negated comparison so that NaN is turned away too; it would otherwise stay in
    // pendingFrames_ for good.
    if (renderer_ == nullptr || !(realSeconds > 0.0)) {
        return;
    }
    // The fraction of a frame left over carries to the next, so no time is lost to rounding.
    pendingFrames_ += realSeconds * kRate;
    // For example 0.0201 s is 886.41 frames: 886 are mixed now, as blocks of 512 and 374, and 0.41
    // waits.
    auto due = static_cast<uint64_t>(pendingFrames_);
    pendingFrames_ -= static_cast<double>(due);
    while (due > 0) {
        const int n = static_cast<int>(std::min<uint64_t>(due, kBlockFrames));
        renderer_->Render(block_.data(), n);
        for (int i = 0; i < n; ++i) {
            const float l = block_[static_cast<size_t>(2 * i)];
            const float r = block_[static_cast<size_t>(2 * i + 1)];
            if (l != 0.0f || r != 0.0f) {
                ++framesAudible_;
            }
            peak_ = std::max({peak_, std::fabs(l), std::fabs(r)});
        }
        framesMixed_ += static_cast<uint64_t>(n);
        due -= static_cast<uint64_t>(n);
    }
}

}  // namespace engine
