#pragma once

#include <string>

namespace engine {

class AudioMixer;

// A bus of the mixer. Sources name the group they play into; its volume (decibels) and
// those of its parents scale them.
struct AudioMixerGroup {
    std::string name;
    AudioMixer* audioMixer = nullptr;
    AudioMixerGroup* parent = nullptr;  // null for the master group
    float volumeDecibels = 0.0f;
};

}  // namespace engine
