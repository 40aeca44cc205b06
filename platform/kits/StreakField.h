#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {

class GameObject;

// Speed lines: every child of the object (a thin glowing streak) slides along the object's
// local -z at `speed` and, once behind `nearZ`, starts again at `farZ`, so a camera carrying
// the field sees streaks rush past on every side. Children are taken once, on Start; the
// slide allocates nothing. Runs on game time.
class StreakField : public Component {
public:
    float speed = 40.0f;
    float nearZ = -2.0f;
    float farZ = 14.0f;

    void Start() override;
    void Update() override;

private:
    std::vector<Ref<GameObject>> streaks_;
};

}  // namespace engine
