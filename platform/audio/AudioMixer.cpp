/*
 * Keeps a tree of volume groups under one master and lets callers set their levels through named
 * parameters. ExposeParameter ties a name to a group, SetFloat and GetFloat reach that group's
 * decibels through it, and GroupGain multiplies the gains from a group up to the root. Groups must
 * therefore exist before they are exposed or used as a parent.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"

namespace engine {

AudioMixer::AudioMixer() {
    auto master = std::make_unique<AudioMixerGroup>();
    master->name = kMasterGroup;
    master->audioMixer = this;
    groups_.push_back(std::move(master));
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, std::string_view parent) {
    // A known name returns the group as it stands; the parent passed in is then ignored and does
    // not move it.
    if (AudioMixerGroup* existing = FindGroup(name)) {
        return existing;
    }
    AudioMixerGroup* parentGroup = FindGroup(parent);
    if (parentGroup == nullptr) {
        Log::Error("AUDIO", "mixer group '" + name + "' refused: no parent group '" +
                                std::string(parent) + "'");
        return nullptr;
    }
    auto group = std::make_unique<AudioMixerGroup>();
    group->name = std::move(name);
    group->audioMixer = this;
    group->parent = parentGroup;
    // Groups are held by unique_ptr, so the pointers kept by children, parameters and callers stay
    // valid when this vector grows.
    groups_.push_back(std::move(group));
    return groups_.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_) {
        if (g->name == name) {
            return g.get();
        }
    }
    return nullptr;
}

bool AudioMixer::ExposeParameter(std::string name, std::string_view group) {
    AudioMixerGroup* target = FindGroup(group);
    if (target == nullptr) {
        Log::Error("AUDIO",
                   "mixer parameter '" + name + "' refused: no group '" + std::string(group) + "'");
        return false;
    }
    for (Parameter& p : parameters_) {
        if (p.name == name) {
            // Exposing a name again points it at the new group, so names stay unique.
            p.group = target;
            return true;
        }
    }
    parameters_.push_back({std::move(name), target});
    return true;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const Parameter* p = FindParameter(name);
    if (p == nullptr) {
        Log::Warning("AUDIO", "mixer has no exposed parameter '" + std::string(name) + "'");
        return false;
    }
    // Checked before the clamp, which would let NaN through because its comparisons are all false.
    if (std::isnan(decibels)) {
        Log::Warning("AUDIO", "mixer parameter '" + std::string(name) + "' refused NaN");
        return false;
    }
    p->group->volumeDecibels = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const Parameter* p = FindParameter(name);
    if (p == nullptr) {
        return false;
    }
    decibels = p->group->volumeDecibels;
    return true;
}

float AudioMixer::GroupGain(std::string_view group) const {
    // An empty or unknown name falls back to the master's level.
    const AudioMixerGroup* g = group.empty() ? nullptr : FindGroup(group);
    if (g == nullptr) {
        g = master();
    }
    float gain = 1.0f;
    for (; g != nullptr; g = g->parent) {
        // Gains multiply where decibels would add: a group at -20 dB under a master at -20 dB
        // comes to 0.1 * 0.1 = 0.01.
        gain *= DecibelsToGain(g->volumeDecibels);
    }
    return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // At the floor the gain is exactly 0, not merely small; the negated test sends NaN here too.
    if (!(decibels > kMinDecibels)) {
        return 0.0f;
    }
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
