#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

// The 3D guidance arrow over the hero (or the vehicle ridden): it points at the mission's
// current target and walks the descriptor's ordered arrow targets as they are done.
class ArrowFollowTarget : public engine::Component {
public:
    static ArrowFollowTarget* Instance;  // the arrow of the open gameplay scene

    engine::Ref<engine::GameObject> Target;            // what the arrow points at
    engine::Ref<engine::GameObject> PositionToFollow;  // what the arrow hovers over
    int TargetIndex = 0;           // next entry of the descriptor's ArrowTargets to use
    int TotalTargets = 0;          // number of entries in ArrowTargets
    bool CanLookAtPlayer = false;  // the arrow moves and turns only while this is set

    ArrowFollowTarget();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetTotalTargets();
    void UpdateArrowTarget();

    const char* StateName() const override { return "ArrowFollowTarget"; }
    void DumpState(engine::DumpWriter& out) const override;

private:
    // How far above a followed object at `height` the arrow hovers.
    float HoverHeight(float height) const;
    void Present();
    static int TargetCount();

    engine::Ref<engine::GameObject> model_;  // the child "Arrow" that bobs, when there is one
    engine::Vector3 modelRest_;
    engine::Vector3 modelScale_ = engine::Vector3::one();
    engine::Quaternion modelRotation_ = engine::Quaternion::identity();
};

}  // namespace game
