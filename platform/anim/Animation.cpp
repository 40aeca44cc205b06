/*
 * Plays a property clip by resolving its track paths to objects once per Play, then evaluating the
 * tracks at each update and writing the values to those objects. Update keeps time_ unwrapped,
 * folds it into the clip for Apply and hands the unwrapped span to FireAnimationEvents. Targets
 * point into the clip's own track list, so a newly assigned clip needs another Play before the
 * next update.
 */
#include "platform/anim/Animation.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

Animation::Animation() {
    Bind("Play", &Animation::Play);
    Bind("Stop", &Animation::Stop);
}

void Animation::OnEnable() {
    if (playAutomatically && clip != nullptr) {
        Play();
    }
}

void Animation::BindTargets() {
    targets_.clear();
    if (clip == nullptr) {
        return;
    }
    targets_.reserve(clip->tracks.size());
    for (const PropertyTrack& track : clip->tracks) {
        // An empty path means the track animates this object itself.
        Transform* t = track.path.empty() ? transform() : transform()->Find(track.path);
        if (t == nullptr) {
            Log::Warning("ANIM", gameObject()->name + ": clip " + clip->name + " animates '" +
                                     track.path + "', which is not there");
            continue;
        }
        Target& target = targets_.emplace_back();
        target.track = &track;
        target.object = t->gameObject();
        // Looked up once here so that Apply needs no component search per frame; a target without
        // the component holds an empty reference, which Apply skips.
        target.group = t->gameObject()->GetComponent<CanvasGroup>();
        target.graphic = t->gameObject()->GetComponent<Graphic>();
    }
}

void Animation::Play() {
    BindTargets();
    time_ = 0.0f;
    playing_ = clip != nullptr;
    if (playing_) {
        Apply(0.0f);
        // Starting at -1 lets an event at time 0 fire, since an event counts as passed when from <
        // time <= to.
        FireAnimationEvents(clip->events, clip->length, clip->wrapMode == ClipWrap::Loop, -1.0f,
                            0.0f, *gameObject());
    }
}

void Animation::Stop() {
    playing_ = false;
}

void Animation::Apply(float clipTime) {
    for (const Target& target : targets_) {
        GameObject* o = target.object.get();
        if (o == nullptr) {
            continue;
        }
        const PropertyKey v = target.track->Evaluate(clipTime);
        Transform* t = o->transform();
        switch (target.track->property) {
            case AnimatedProperty::LocalPosition:
                t->SetLocalPosition({v.x, v.y, v.z});
                break;
            case AnimatedProperty::LocalEulerAngles:
                t->SetLocalEulerAngles({v.x, v.y, v.z});
                break;
            case AnimatedProperty::LocalScale:
                t->SetLocalScale({v.x, v.y, v.z});
                break;
            case AnimatedProperty::GroupAlpha:
                if (CanvasGroup* group = target.group.get()) {
                    group->alpha = v.x;
                }
                break;
            case AnimatedProperty::GraphicColor:
                if (Graphic* graphic = target.graphic.get()) {
                    graphic->color = {v.x, v.y, v.z, v.w};
                }
                break;
            case AnimatedProperty::Active:
                // The animated object itself stays on: switching it off would stop the clip.
                if (o != gameObject() && o->activeSelf() != (v.x >= 0.5f)) {
                    // A value of 0.5 or more means on, and only a change reaches SetActive.
                    o->SetActive(v.x >= 0.5f);
                }
                break;
        }
    }
}

void Animation::Update() {
    if (!playing_ || clip == nullptr) {
        return;
    }
    const Clock& clock = runtime().time();
    const float step = (useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime) * speed;
    const float before = time_;
    time_ += step;
    const bool loop = clip->wrapMode == ClipWrap::Loop;
    float clipTime = time_;
    if (loop && clip->length > 0.0f) {
        // With length 2 and time_ 5, floor(2.5) * 2 = 4 is taken off, leaving 1 second into the
        // third pass.
        clipTime = time_ - std::floor(time_ / clip->length) * clip->length;
    } else if (time_ >= clip->length) {
        // Playback ends here, yet the Apply below still runs, so the last keys are shown however
        // far the step overshot. A looping clip of zero length ends here too.
        clipTime = clip->length;
        playing_ = false;
    }
    Apply(clipTime);
    // Unwrapped times keep the span growing across the loop seam: from 1.9 to 2.1 with length 2
    // passes the event at 0 of the second pass, while a wrapped 0.1 would lie before 1.9.
    FireAnimationEvents(clip->events, clip->length, loop, before, time_, *gameObject());
}

}  // namespace engine
