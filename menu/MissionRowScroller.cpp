/*
 * Slides the mission row sideways by one step per call. The two bound methods work out a wished x
 * from the row's present position, and SlideTo limits it and moves the row.
 */
#include "menu/MissionRowScroller.h"

#include <algorithm>

#include "menu/MainView.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenService.h"

namespace game {

MissionRowScroller::MissionRowScroller() {
    Bind("ScrollLeft", &MissionRowScroller::ScrollLeft);
    Bind("ScrollRight", &MissionRowScroller::ScrollRight);
}

void MissionRowScroller::ScrollLeft() {
    if (Row) {
        SlideTo(Row->transform()->localPosition().x + Step);
    }
}

void MissionRowScroller::ScrollRight() {
    if (Row) {
        SlideTo(Row->transform()->localPosition().x - Step);
    }
}

// Row must be set here; both callers check it first.
void MissionRowScroller::SlideTo(float x) {
    if (MainView::Instance != nullptr) {
        MainView::Instance->OnScrollRectClick();
    }
    // MinX must not exceed MaxX, or std::clamp is undefined. With MaxX at 0 and the row at -1000,
    // ScrollLeft asks for 386 and gets 0.
    const float target = std::clamp(x, MinX, MaxX);
    engine::Transform* row = Row->transform();
    if (auto* tweens = runtime().FindService<engine::TweenService>()) {
        tweens->DOLocalMoveX(row, target, SlideSeconds);
    } else {
        engine::Vector3 p = row->localPosition();
        p.x = target;
        row->SetLocalPosition(p);
    }
}

}  // namespace game
