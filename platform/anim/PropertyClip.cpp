/*
 * Evaluates keyed property tracks at a given time and builds one-value tracks, such as the two-key
 * opacity fade of GroupFade.
 */
#include "platform/anim/PropertyClip.h"

namespace engine {

PropertyKey PropertyTrack::Evaluate(float time) const {
    if (keys.empty()) {
        return {};
    }
    if (time <= keys.front().time) {
        return keys.front();
    }
    if (time >= keys.back().time) {
        return keys.back();
    }
    // The tests above leave time strictly between the first and last key, so both a and b exist.
    size_t i = 1;
    while (i + 1 < keys.size() && keys[i].time < time) {
        ++i;
    }
    const PropertyKey& a = keys[i - 1];
    const PropertyKey& b = keys[i];
    if (property == AnimatedProperty::Active) {
        // A step holds the earlier key until the later one's exact time.
        return time < b.time ? a : b;
    }
    const float span = b.time - a.time;
    // Keys of 1 at 0 seconds and 0 at 2 seconds give, at 0.5, t = 0.25 and a value of 0.75.
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return {time, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
}

PropertyTrack& PropertyClip::AddFloatTrack(std::string path, AnimatedProperty property,
                                           std::vector<std::pair<float, float>> keys) {
    PropertyTrack& track = tracks.emplace_back();
    track.path = std::move(path);
    track.property = property;
    for (const auto& [time, value] : keys) {
        track.keys.push_back({time, value, 0.0f, 0.0f, 0.0f});
    }
    // The reference points into the tracks vector, so adding another track may invalidate it.
    return track;
}

std::shared_ptr<PropertyClip> PropertyClip::GroupFade(std::string name, float from, float to,
                                                      float seconds) {
    auto clip = std::make_shared<PropertyClip>();
    clip->name = std::move(name);
    clip->length = seconds;
    clip->AddFloatTrack("", AnimatedProperty::GroupAlpha, {{0.0f, from}, {seconds, to}});
    return clip;
}

}  // namespace engine
