#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class EnemyBrain;
class MeleeCombat;
class NavMeshAgent;

// The fists of a brawler, driven by the EnemyBrain on its object. Engaged, it runs at its
// target with its navigation agent; within reach it stops, faces the target and swings
// through its MeleeCombat (the "Punch" animation and its cool-down). The blow lands windUp
// seconds after the swing starts (the telegraph) and only if the target is still within
// reach and in front: then the target's third-person controller loses `damage` health and
// onHitTarget runs. Calm again, it gives its agent back to the patrol.
class MeleeAI : public Component {
public:
    Ref<MeleeCombat> melee;
    float damage = 8.0f;
    float reach = 1.6f;  // from the body's centre to the target's
    float windUp = 0.45f;
    float swingInterval = 1.4f;  // from one swing to the next
    float chaseSpeed = 3.6f;
    float repathInterval = 0.3f;
    float frontAngle = 60.0f;  // degrees either side a blow still lands
    UiEvent<> onHitTarget;

    int swings() const { return swings_; }
    int hits() const { return hits_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Land();
    void StopChasing();

    EnemyBrain* brain_ = nullptr;
    NavMeshAgent* agent_ = nullptr;
    float walkSpeed_ = 0.0f;  // the agent's own speed, given back when calm
    bool chasing_ = false;
    float repathTimer_ = 0.0f;
    float swingTimer_ = 0.0f;
    float windUpTimer_ = 0.0f;
    int swings_ = 0;
    int hits_ = 0;
};

}  // namespace engine
