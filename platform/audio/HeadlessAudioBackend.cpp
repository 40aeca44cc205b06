/*
 * Keeps a borrowed renderer from Open until Close, and on each Pump has it skip a frame and counts
 * it; otherwise Pump does nothing.
 */
#include "platform/audio/HeadlessAudioBackend.h"

#include "platform/audio/AudioRenderer.h"

namespace engine {

bool HeadlessAudioBackend::Open(AudioRenderer& renderer, std::string& /*error*/) {
    renderer_ = &renderer;
    return true;
}

void HeadlessAudioBackend::Close() {
    renderer_ = nullptr;
}

void HeadlessAudioBackend::Pump(double /*realSeconds*/) {
    if (renderer_ != nullptr) {
        renderer_->Skip();
        ++framesTaken_;
    }
}

}  // namespace engine
