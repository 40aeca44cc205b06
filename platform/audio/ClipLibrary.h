#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

// The sound assets of a run, by name.
class ClipLibrary {
public:
    // Adds a clip under its name, replacing one of the same name. Null is ignored.
    void Add(AudioClipPtr clip);
    // Null when there is none.
    AudioClipPtr Find(std::string_view name) const;
    const std::vector<AudioClipPtr>& clips() const { return clips_; }

private:
    std::vector<AudioClipPtr> clips_;
};

}  // namespace engine
