#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class LineRenderer;

// A light trail behind a moving object: the LineRenderer on the same object is drawn from
// where the object is now back through the places it passed in the last `time` seconds of
// game time, a new place every `minDistance`. The places live in a ring sized on Awake, so
// moving allocates nothing. Standing still, the trail shrinks away; it starts afresh each
// time the object is shown.
class TrailLine : public Component {
public:
    float time = 0.35f;
    float minDistance = 0.2f;
    int maxPoints = 24;

    // Places kept behind the head, newest first.
    int pointCount() const { return count_; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Place {
        Vector3 position;
        double time;
    };
    const Place& At(int age) const;
    void Draw(const Vector3& head);

    LineRenderer* line_ = nullptr;
    std::vector<Place> ring_;
    int newest_ = 0;
    int count_ = 0;
};

}  // namespace engine
