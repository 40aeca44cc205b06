#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector2.h"

namespace engine {
class GameObject;
}

namespace game {

// Keeps a window that shares the screen with a partner window beside it; once the partner
// is closed the window glides to `Centre` (its anchored position), so it does not sit alone
// in one half of the screen. A partner already closed when the window starts puts it there
// at once.
class CentreWhenAlone : public engine::Component {
public:
    engine::Ref<engine::GameObject> Partner;
    engine::Vector2 Centre;
    float Seconds = 0.35f;

    void Start() override;
    void Update() override;

private:
    bool PartnerOpen() const;

    engine::Vector2 from_;
    float elapsed_ = -1.0f;  // below 0 while the partner is open
};

}  // namespace game
