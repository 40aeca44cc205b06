/*
 * Names the frame's phases and reads out the time added up for each.
 */
#include "platform/runtime/FrameTimers.h"

namespace engine {

const char* FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Components:
            return "components";
        case FramePhase::Physics:
            return "physics";
        case FramePhase::Navigation:
            return "navigation";
        case FramePhase::Interface:
            return "interface";
        case FramePhase::Animation:
            return "animation";
        case FramePhase::Audio:
            return "audio";
        case FramePhase::Rendering:
            return "rendering";
        // With no default label, a compiler that warns about unhandled enum values can point out a
        // newly added phase.
        case FramePhase::Other:
        case FramePhase::Count:
            break;
    }
    return "other";
}

// Leaves enabled_ as it was, so measuring goes on from zero.
void FrameTimers::Reset() {
    frames_ = 0;
    spent_.fill(Clock::duration::zero());
}

// A total over all counted frames, not a mean; phase is an array index and must be below Count.
double FrameTimers::Seconds(FramePhase phase) const {
    return std::chrono::duration<double>(spent_[static_cast<size_t>(phase)]).count();
}

}  // namespace engine
