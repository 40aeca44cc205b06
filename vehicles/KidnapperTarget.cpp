#include "vehicles/KidnapperTarget.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "vehicles/HoverCar.h"

namespace game {

void KidnapperTarget::OnEnable() {
    if (engine::GameObject* bar = healthBar.get()) {
        bar->SetActive(true);
    }
    // The hover cars smoke this car, not another mission's armed before or after it.
    if (smoke) {
        for (engine::Component* c : runtime().allComponents()) {
            if (auto* hover = dynamic_cast<HoverCar*>(c)) {
                hover->KidnapperCar = gameObject();
                hover->Smoke = smoke;
            }
        }
    }
}

void KidnapperTarget::OnDisable() {
    if (engine::GameObject* bar = healthBar.get()) {
        bar->SetActive(false);
    }
}

}  // namespace game
