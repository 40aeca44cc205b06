#pragma once

#include <memory>
#include <vector>

#include "platform/anim/PropertyClip.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;

// Plays a property clip on its object: with playAutomatically it starts from the beginning
// each time the object is activated (a fade overlay shown, a blinking light switched on).
// It advances in its frame tick, in game time or real time, and calls the clip's events on
// the components of its object. A clip played once stops on its last keys.
class Animation : public Component {
public:
    Animation();

    std::shared_ptr<const PropertyClip> clip;
    bool playAutomatically = true;
    bool useUnscaledTime = false;  // keeps playing while the game is paused
    float speed = 1.0f;

    // Starts the clip from its beginning and shows its first keys at once.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

    void OnEnable() override;
    FramePhase framePhase() const override { return FramePhase::Animation; }
    void Update() override;

private:
    struct Target {
        const PropertyTrack* track = nullptr;
        Ref<GameObject> object;
        Ref<CanvasGroup> group;
        Ref<Graphic> graphic;
    };

    void BindTargets();
    void Apply(float clipTime);

    std::vector<Target> targets_;
    float time_ = 0.0f;
    bool playing_ = false;
};

}  // namespace engine
