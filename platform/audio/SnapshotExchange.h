#pragma once

#include <array>
#include <atomic>

#include "platform/audio/VoiceSnapshot.h"

namespace engine {

// A lock-free triple buffer between the main thread (writes whole frames of voices) and
// the audio thread (reads the newest one). Neither side ever waits or allocates.
class SnapshotExchange {
public:
    // Main thread: the frame to fill, then Publish() hands it over.
    VoiceFrame& back() { return buffers_[back_]; }
    void Publish() {
        back_ = middle_.exchange(back_ | kFresh, std::memory_order_acq_rel) & kIndexMask;
    }

    // Audio thread: the newest published frame (the same one again when nothing is new).
    const VoiceFrame& TakeLatest() {
        if ((middle_.load(std::memory_order_acquire) & kFresh) != 0) {
            front_ = middle_.exchange(front_, std::memory_order_acq_rel) & kIndexMask;
        }
        return buffers_[front_];
    }

private:
    static constexpr int kFresh = 4;
    static constexpr int kIndexMask = 3;

    std::array<VoiceFrame, 3> buffers_{};
    int back_ = 0;                // main thread only
    std::atomic<int> middle_{1};  // shared
    int front_ = 2;               // audio thread only
};

}  // namespace engine
