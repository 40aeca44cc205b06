/*
 * Names the renderer's passes for reports and turns the time added up per pass into an average
 * over the counted frames.
 */
#include "platform/render/gl/PassTimes.h"

namespace engine {

const char* RenderPassName(RenderPass pass) {
    switch (pass) {
        case RenderPass::Gather:
            return "gather";
        case RenderPass::MapCameras:
            return "map cameras";
        case RenderPass::InterfaceBuild:
            return "interface build";
        case RenderPass::ScreenCameras:
            return "screen cameras";
        case RenderPass::InterfaceDraw:
            return "interface draw";
        case RenderPass::SmoothEdges:
            return "smooth edges";
        case RenderPass::Present:
            return "present";
        case RenderPass::Count:
            break;
    }
    return "?";
}

void PassTimes::Reset() {
    frames_ = 0;
    spent_ = {};
}

double PassTimes::MsPerFrame(RenderPass pass) const {
    // Right after a reset no frame is counted, so the answer is zero rather than a division by
    // zero.
    if (frames_ == 0) {
        return 0.0;
    }
    const double seconds = std::chrono::duration<double>(spent_[static_cast<size_t>(pass)]).count();
    // Half a second over 100 frames gives 5 ms.
    return seconds * 1000.0 / static_cast<double>(frames_);
}

}  // namespace engine
