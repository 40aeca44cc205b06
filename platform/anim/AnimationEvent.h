#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A point of a clip at which an operation of the animated object's components is called by
// name ("EnableRopeThrow", "DisableAnimatedCamera"), once each time playback passes it.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
};

// Calls the events of a clip that playback passed when it went from `from` to `to` seconds
// of unwrapped time (cycles add up: 2.5 is half way through the third pass of a looping clip
// of length 1). An event at 0 is passed when playback starts from before 0. Each event is
// called once per pass, however many passes one step covers (up to a few, so a hitch cannot
// flood the object with calls). The receivers are the components of `receiver` that have
// the operation; an event nobody takes is skipped.
void FireAnimationEvents(const std::vector<AnimationEvent>& events, float length, bool loop,
                         float from, float to, GameObject& receiver);

}  // namespace engine
