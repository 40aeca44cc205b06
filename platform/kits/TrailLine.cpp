#include "platform/kits/TrailLine.h"

#include <algorithm>

#include "platform/render/LineRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {

void TrailLine::Awake() {
    line_ = GetComponent<LineRenderer>();
    ring_.resize(static_cast<size_t>(std::max(1, maxPoints)));
    if (line_ != nullptr) {
        line_->useWorldSpace = true;
    }
}

void TrailLine::OnEnable() {
    count_ = 0;
    Draw(transform()->position());
}

const TrailLine::Place& TrailLine::At(int age) const {
    const int size = static_cast<int>(ring_.size());
    return ring_[static_cast<size_t>((newest_ - age + size) % size)];
}

void TrailLine::LateUpdate() {
    const double now = runtime().time().time;
    const Vector3 head = transform()->position();
    // 1. Forget the places older than the trail's time (the oldest sit at the end).
    while (count_ > 0 && now - At(count_ - 1).time > static_cast<double>(time)) {
        --count_;
    }
    // 2. Keep the head as a new place once it has moved far enough from the last one.
    if (count_ == 0 || Vector3::Distance(head, At(0).position) >= minDistance) {
        newest_ = (newest_ + 1) % static_cast<int>(ring_.size());
        ring_[static_cast<size_t>(newest_)] = {head, now};
        count_ = std::min(count_ + 1, static_cast<int>(ring_.size()));
    }
    Draw(head);
}

void TrailLine::Draw(const Vector3& head) {
    if (line_ == nullptr) {
        return;
    }
    // A line of one place has no length and draws nothing.
    line_->SetPositionCount(std::max(2, count_ + 1));
    line_->SetPosition(0, head);
    line_->SetPosition(1, head);
    for (int i = 0; i < count_; ++i) {
        line_->SetPosition(i + 1, At(i).position);
    }
}

}  // namespace engine
