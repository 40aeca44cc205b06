#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The arrows beside the mission row: each press slides the row by a page of buttons,
// between the first and the last mission, and counts as touching the list (the pointing
// hand goes away).
class MissionRowScroller : public engine::Component {
public:
    engine::Ref<engine::GameObject> Row;
    float Step = 1386.0f;  // four buttons
    float MinX = 0.0f;     // the last missions in view
    float MaxX = 0.0f;     // the first missions in view
    float SlideSeconds = 0.25f;

    MissionRowScroller();

    void ScrollLeft();   // towards the first missions
    void ScrollRight();  // towards the last missions

private:
    void SlideTo(float x);
};

}  // namespace game
