#include "missions/ArrowFollowTarget.h"

namespace game {

ArrowFollowTarget* ArrowFollowTarget::Instance = nullptr;

ArrowFollowTarget::ArrowFollowTarget() {
    Bind("SetTotalTargets", &ArrowFollowTarget::SetTotalTargets);
    Bind("UpdateArrowTarget", &ArrowFollowTarget::UpdateArrowTarget);
}

void ArrowFollowTarget::Awake() {
    Instance = this;
}

// Cleared only while it still names this arrow, so nothing dangles once the scene is
// unloaded.
void ArrowFollowTarget::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Built with the mission flow.
void ArrowFollowTarget::Start() {}
void ArrowFollowTarget::Update() {}
void ArrowFollowTarget::SetTotalTargets() {}
void ArrowFollowTarget::UpdateArrowTarget() {}

}  // namespace game
