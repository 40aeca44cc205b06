#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"

namespace engine {

// The engine's audio mixer: a tree of groups under "Master", and exposed parameters that
// reach a group's volume by name, in decibels. 0 dB is full level; -80 dB is silent, exactly.
// Main thread only; the audio system hands the resulting gains to the audio thread.
class AudioMixer {
public:
    static constexpr float kMinDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;
    static constexpr const char* kMasterGroup = "Master";

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // A new group under `parent` (the master group by default). Adding a name twice gives the
    // existing group; an unknown parent is refused with a log line.
    AudioMixerGroup* AddGroup(std::string name, std::string_view parent = kMasterGroup);
    AudioMixerGroup* FindGroup(std::string_view name) const;
    AudioMixerGroup* master() const { return groups_.front().get(); }

    // Makes the volume of `group` reachable as the parameter `name`.
    bool ExposeParameter(std::string name, std::string_view group);

    // Sets an exposed parameter, clamped to [-80, 20] dB. False (state unchanged) for an
    // unknown name or a value that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    // Linear gain of a group: its volume times its parents'. An unknown or empty name is
    // the master group.
    float GroupGain(std::string_view group) const;

    // 10^(dB/20), with -80 dB and below giving exactly 0.
    static float DecibelsToGain(float decibels);

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    const Parameter* FindParameter(std::string_view name) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // stable addresses
    std::vector<Parameter> parameters_;
};

}  // namespace engine
