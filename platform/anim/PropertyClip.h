#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationEvent.h"

namespace engine {

// What a property track animates on its target object.
enum class AnimatedProperty : uint8_t {
    LocalPosition,     // x, y, z
    LocalEulerAngles,  // x, y, z in degrees
    LocalScale,        // x, y, z
    GroupAlpha,        // x: the opacity of the object's CanvasGroup
    GraphicColor,      // x, y, z, w: the colour (r, g, b, a) of the object's Graphic
    Active,            // x: the object is active while x >= 0.5 (keys step, they do not blend)
};

struct PropertyKey {
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

// One property of one object over time: keys in rising time order, blended linearly in
// between; before the first key and after the last the end keys hold.
struct PropertyTrack {
    std::string path;  // from the animated object, "" for the object itself ("Panel/Title")
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<PropertyKey> keys;

    // The value at `time`.
    PropertyKey Evaluate(float time) const;
};

enum class ClipWrap : uint8_t { Once, Loop };

// A keyed clip of object properties (a panel's fade, a blinking light, a small move), played
// by the Animation component.
class PropertyClip {
public:
    std::string name;
    float length = 1.0f;
    ClipWrap wrapMode = ClipWrap::Once;
    std::vector<PropertyTrack> tracks;
    std::vector<AnimationEvent> events;

    // Adds a track of keys (time, value) for a one-value property.
    PropertyTrack& AddFloatTrack(std::string path, AnimatedProperty property,
                                 std::vector<std::pair<float, float>> keys);

    // The opacity of the object's own CanvasGroup from `from` to `to` over `seconds`, once:
    // a full-screen fade ("BlackIn" to black, "BlackOut" back).
    static std::shared_ptr<PropertyClip> GroupFade(std::string name, float from, float to,
                                                   float seconds);
};

}  // namespace engine
