#include "missions/ArrowFollowTarget.h"

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "platform/render/Camera.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Over a tall object (a roof, a flying vehicle) the arrow keeps well clear of it; near the
// ground it comes lower, lowest over a vehicle, so that it stays in the follow camera's view.
constexpr float kHighAbove = 3.8f;
constexpr float kGroundLevel = 3.0f;
constexpr float kOnFootAbove = 3.2f;
constexpr float kDrivingAbove = 2.2f;

// The model under the arrow's object bobs and breathes a little so the eye finds it; the
// object itself stays where the rules put it.
constexpr float kBobHeight = 0.14f;
constexpr float kBobPeriod = 1.6f;
constexpr float kPulse = 0.06f;

bool Active(const engine::Ref<GameObject>& object) {
    const GameObject* o = object.get();
    return o != nullptr && o->activeInHierarchy();
}

}  // namespace

ArrowFollowTarget* ArrowFollowTarget::Instance = nullptr;

ArrowFollowTarget::ArrowFollowTarget() {
    Bind("SetTotalTargets", &ArrowFollowTarget::SetTotalTargets);
    Bind("UpdateArrowTarget", &ArrowFollowTarget::UpdateArrowTarget);
}

void ArrowFollowTarget::Awake() {
    Instance = this;
    if (engine::Transform* model = transform()->Find("Arrow")) {
        model_ = model->gameObject();
        modelRest_ = model->localPosition();
        modelScale_ = model->localScale();
        modelRotation_ = model->localRotation();
    }
}

// Cleared only while it still names this arrow, so nothing dangles once the scene is
// unloaded.
void ArrowFollowTarget::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void ArrowFollowTarget::DumpState(engine::DumpWriter& out) const {
    const GameObject* target = Target.get();
    const GameObject* followed = PositionToFollow.get();
    out.Field("Target", target != nullptr ? target->path() : std::string());
    out.Field("PositionToFollow", followed != nullptr ? followed->path() : std::string());
    out.Field("TargetIndex", TargetIndex);
    out.Field("TotalTargets", TotalTargets);
    out.Field("CanLookAtPlayer", CanLookAtPlayer);
}

void ArrowFollowTarget::Start() {
    const GameManager* gm = GameManager::Instance();
    const bool career = gm != nullptr && !gm->IsFreeMode && !gm->IsTutorialMode;
    if (career) {
        TotalTargets = TargetCount();
    }
}

void ArrowFollowTarget::SetTotalTargets() {
    TargetIndex = 0;
    TotalTargets = TargetCount();
}

void ArrowFollowTarget::UpdateArrowTarget() {
    // 1. The arrow is live from now on.
    CanLookAtPlayer = true;
    // 2. Past the last target it keeps pointing at that one.
    if (TargetIndex >= TotalTargets) {
        return;
    }
    // 3. The next target comes on and is pointed at.
    const LevelsData* mission = LevelsData::Instance;
    const size_t index = static_cast<size_t>(TargetIndex);
    engine::Ref<GameObject> next;
    if (mission != nullptr && TargetIndex >= 0 && index < mission->ArrowTargets.size()) {
        next = mission->ArrowTargets[index];
    }
    if (GameObject* o = next.get()) {
        o->SetActive(true);
    }
    Target = next;
    TargetIndex += 1;
}

void ArrowFollowTarget::Update() {
    if (!CanLookAtPlayer) {
        return;
    }
    engine::Transform* self = transform();
    // 1. Face the target.
    if (const GameObject* target = Target.get()) {
        const Vector3 towards = target->transform()->position() - self->position();
        if (towards.sqrMagnitude() > 1e-6f) {
            self->LookAt(target->transform()->position());
        }
    }
    // 2 and 3. Hover over what is followed.
    if (const GameObject* followed = PositionToFollow.get()) {
        const Vector3 at = followed->transform()->position();
        self->SetPosition(at + Vector3(0.0f, HoverHeight(at.y), 0.0f));
    }
    Present();
}

float ArrowFollowTarget::HoverHeight(float height) const {
    if (height >= kGroundLevel) {
        return kHighAbove;
    }
    const GameManager* gm = GameManager::Instance();
    const LevelManager* director = LevelManager::Instance;
    if (gm != nullptr && gm->IsTutorialMode && director != nullptr &&
        Active(director->TutorialModeParkingPoint)) {
        return kOnFootAbove;
    }
    const PlayUI* hud = PlayUI::Instance;
    return hud != nullptr && hud->IsDriving ? kDrivingAbove : kOnFootAbove;
}

// The flat arrow turns its face to the camera about the way it points (so it reads as an
// arrow, not a sliver, whichever way it points), and bobs and breathes a little.
void ArrowFollowTarget::Present() {
    GameObject* model = model_.get();
    if (model == nullptr) {
        return;
    }
    engine::Transform* t = model->transform();
    float roll = 0.0f;
    if (const engine::Camera* camera = engine::Camera::main(runtime())) {
        const Vector3 seen = transform()->InverseTransformPoint(camera->transform()->position());
        if (seen.x * seen.x + seen.y * seen.y > 1e-6f) {
            roll = std::atan2(-seen.x, seen.y) * engine::Mathf::Rad2Deg;
            // Both faces look the same: the smaller turn will do.
            if (roll > 90.0f) {
                roll -= 180.0f;
            } else if (roll < -90.0f) {
                roll += 180.0f;
            }
        }
    }
    t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, roll) * modelRotation_);
    const float phase = static_cast<float>(
        std::fmod(runtime().time().time, static_cast<double>(kBobPeriod)) / kBobPeriod);
    const float wave = std::sin(phase * 2.0f * engine::Mathf::PI);
    t->SetLocalPosition(modelRest_ + Vector3(0.0f, kBobHeight * wave, 0.0f));
    t->SetLocalScale(modelScale_ * (1.0f + kPulse * wave));
}

int ArrowFollowTarget::TargetCount() {
    const LevelsData* mission = LevelsData::Instance;
    return mission != nullptr ? static_cast<int>(mission->ArrowTargets.size()) : 0;
}

}  // namespace game
