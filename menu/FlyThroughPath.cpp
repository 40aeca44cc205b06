#include "menu/FlyThroughPath.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace game {

void FlyThroughPath::Play(engine::GameObject* carried) {
    carried_ = engine::Ref<engine::GameObject>(carried);
    elapsed_ = 0.0f;
    playing_ = carried != nullptr && !Points.empty();
    if (playing_) {
        carried->transform()->SetPosition(Points.front());
    }
}

void FlyThroughPath::Update() {
    engine::GameObject* carried = carried_.get();
    if (!playing_ || carried == nullptr || Points.size() < 2) {
        playing_ = false;
        return;
    }
    elapsed_ += runtime().time().deltaTime;
    const float t = Duration > 0.0f ? std::clamp(elapsed_ / Duration, 0.0f, 1.0f) : 1.0f;
    const float along = t * static_cast<float>(Points.size() - 1);
    const size_t segment = std::min(static_cast<size_t>(along), Points.size() - 2);
    const float local = along - static_cast<float>(segment);
    const engine::Vector3& from = Points[segment];
    const engine::Vector3& to = Points[segment + 1];
    carried->transform()->SetPosition(from + (to - from) * local);
    if ((to - from).magnitude() > 0.0001f) {
        carried->transform()->LookAt(to);
    }
    playing_ = t < 1.0f;
}

}  // namespace game
