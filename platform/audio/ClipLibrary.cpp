/*
 * Keeps clips in a vector in the order they were added and searches it by name from the front.
 */
#include "platform/audio/ClipLibrary.h"

namespace engine {

void ClipLibrary::Add(AudioClipPtr clip) {
    if (clip == nullptr) {
        return;
    }
    for (AudioClipPtr& existing : clips_) {
        if (existing->name() == clip->name()) {
            // Replacing in place keeps names unique and the order unchanged.
            existing = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

AudioClipPtr ClipLibrary::Find(std::string_view name) const {
    for (const AudioClipPtr& c : clips_) {
        if (c->name() == name) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace engine
