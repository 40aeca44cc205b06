#include "vehicles/HoverCar.h"

#include "city/WayPointsMovement.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

constexpr float kRamDamage = 0.2f;  // of the kidnapper's health bar, per ram
constexpr float kSmokeBelow = 0.6f;

// The kidnapper's car when that is what hit: the collider's object by its name, or the car
// it is a part of (a solid box of its own on a child, the body it rides with).
engine::GameObject* Kidnapper(const engine::Collision& collision) {
    for (engine::GameObject* o = collision.gameObject; o != nullptr; o = o->parentObject()) {
        if (o->name == "KidnapperCar") {
            return o;
        }
    }
    if (collision.rigidbody != nullptr &&
        collision.rigidbody->gameObject()->name == "KidnapperCar") {
        return collision.rigidbody->gameObject();
    }
    return nullptr;
}

}  // namespace

void HoverCar::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* kidnapper = Kidnapper(collision);
    engine::Image* bar = KidnapperCarHealth.get();
    if (kidnapper == nullptr || bar == nullptr) {
        return;
    }
    // 1. A ram takes a fifth of the bar (the bar keeps its fill within 0 and 1).
    if (bar->fillAmount() > 0.0f) {
        bar->SetFillAmount(bar->fillAmount() - kRamDamage);
    }
    // 2. Badly hurt, it smokes.
    const float fill = bar->fillAmount();
    if (fill < kSmokeBelow) {
        if (engine::GameObject* smoke = Smoke.get()) {
            smoke->SetActive(true);
        }
    }
    // 3. Empty: the car stops and the chase is won.
    if (fill == 0.0f) {
        if (auto* capsule = kidnapper->GetComponent<engine::CharacterController>()) {
            capsule->SetEnabled(false);
        }
        if (auto* sound = kidnapper->GetComponent<engine::AudioSource>()) {
            sound->SetEnabled(false);
        }
        if (auto* route = kidnapper->GetComponent<WayPointsMovement>()) {
            if (engine::GameObject* boosters = route->Boosters.get()) {
                boosters->SetActive(false);
            }
            route->SetEnabled(false);
        }
        if (PlayUI* hud = PlayUI::Instance) {
            hud->SetLevelCompleteNow();
        }
    }
}

}  // namespace game
