#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// A person that punches, shots and contact damage can knock out. Damage lowers health; at 0
// the person is knocked out: the "KnockOut" animation plays, its navigation agent stops and
// onKnockOut runs once (mission scripts hook it).
class KnockOutTarget : public Component {
public:
    float maxHealth = 100.0f;
    UiEvent<> onKnockOut;

    float health() const { return health_; }
    bool isKnockedOut() const { return knockedOut_; }
    void TakeDamage(float amount);

    void Start() override;

private:
    void KnockOut();

    float health_ = 100.0f;
    bool healthSet_ = false;
    bool knockedOut_ = false;
};

}  // namespace engine
