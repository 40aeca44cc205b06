/*
 * Sets up the chase of a kidnapper's car: a health bar on the canvas, smoke on the car, and the
 * references through which the target component and the hover cars reach them. BuildKidnapperChase
 * creates the panel hidden, then passes each matching car to ArmKidnapperCar. That function finds
 * the panel by name, so the bar must exist before a car is armed. Armed cars share the one panel,
 * and a HoverCar refers to a single car, so the last one armed wins.
 */
#include "content/gameplay/VehicleChase.h"

#include "city/WayPointsMovement.h"
#include "content/UiFactory.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/models/ModelKit.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "vehicles/HoverCar.h"
#include "vehicles/KidnapperTarget.h"

namespace content {
namespace {

using engine::GameObject;

constexpr const char* kPanel = "KidnapperHealth";

// Under the countdown at the top of the screen: who is being chased and how hurt the car is.
GameObject* BuildBar(GamePlayBuild& b) {
    GameObject* panel = b.runtime.CreateObject(kPanel, b.canvas->transform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    // Both anchors sit at the top centre, so the offset of -170 keeps the panel equally far below
    // the top edge at any screen height.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetSizeDelta({560, 74});
    rect->SetAnchoredPosition({0, -170});
    auto* back = panel->AddComponent<engine::Image>();
    back->color = {0.0f, 0.02f, 0.06f, 0.62f};
    back->raycastTarget = false;
    engine::Text* caption =
        b.ui.Label(panel->transform(), "Caption", {0, 18}, {520, 30}, 24, "KIDNAPPERS' CAR");
    caption->fontStyle = engine::FontStyle::Bold;
    caption->color = {1.0f, 0.85f, 0.8f, 1.0f};
    engine::Image* track = b.ui.Rectangle(panel->transform(), "Track", {0, -14}, {520, 22},
                                          {0.2f, 0.05f, 0.05f, 0.9f});
    track->raycastTarget = false;
    // Centred on the track and 4 units smaller each way (516 by 18 in 520 by 22), which leaves a
    // rim of 2 all round. ArmKidnapperCar looks the fill up by this name.
    engine::Image* fill = b.ui.FillBar(panel->transform(), "KidnapperCarHealth", {0, -14},
                                       {516, 18}, {0.95f, 0.22f, 0.18f, 1.0f});
    fill->SetFillAmount(1.0f);
    panel->SetActive(false);
    return panel;
}

// Dark smoke out of the bonnet of a car that has been rammed too often.
GameObject* AddSmoke(GameObject& car) {
    // Arming the same car again reuses its smoke instead of adding a second emitter.
    if (engine::Transform* had = car.transform()->Find("Smoke")) {
        return had->gameObject();
    }
    ModelKit& kit = ModelKit::Of(car.runtime());
    engine::ParticleSystem* puffs = AddParticles(car.transform(), "Smoke", {0.0f, 1.1f, 1.2f});
    puffs->shapeAngle = 12.0f;
    puffs->shapeRadius = 0.4f;
    puffs->startSpeed = 2.2f;
    puffs->startLifetime = 1.8f;
    puffs->startSize = 0.8f;
    puffs->endSizeMultiplier = 3.2f;
    puffs->startRotationRange = 180.0f;
    puffs->rateOverTime = 16.0f;
    puffs->startColor = {0.12f, 0.12f, 0.13f, 0.8f};
    puffs->endColor = {0.4f, 0.4f, 0.42f, 0.0f};
    // At 16 puffs a second, each living 1.8 seconds, about 29 are alive at once, so the cap of 40
    // leaves some room.
    puffs->maxParticles = 40;
    puffs->material = kit.Material("KidnapperSmoke", [&kit] {
        auto m = engine::Material::Unlit(engine::Color::white(), "KidnapperSmoke");
        m->blendMode = engine::BlendMode::Transparent;
        m->mainTexture = kit.Puff();
        return m;
    });
    puffs->gameObject()->SetActive(false);
    return puffs->gameObject();
}

}  // namespace

void ArmKidnapperCar(engine::Transform& canvas, GameObject& car) {
    engine::Transform* panel = canvas.Find(kPanel);
    // Checked before anything is changed: without the bar the car gets neither smoke nor a target
    // component.
    if (panel == nullptr) {
        engine::Log::Warning("VEHICLES", "no kidnapper health bar to arm " + car.path());
        return;
    }
    engine::Transform* fill = panel->Find("KidnapperCarHealth");
    GameObject* smoke = AddSmoke(car);
    auto* target = car.GetComponent<game::KidnapperTarget>();
    if (target == nullptr) {
        target = car.AddComponent<game::KidnapperTarget>();
    }
    target->healthBar = panel->gameObject();
    target->smoke = smoke;
    // A car that is out of play leaves the panel as it is, so arming it in advance does not bring
    // the bar up.
    if (car.activeInHierarchy()) {
        panel->gameObject()->SetActive(true);
    }
    // Links the hover cars that exist now; one created later stays unlinked until a car is armed
    // again.
    for (engine::Component* c : car.runtime().allComponents()) {
        if (auto* hover = dynamic_cast<game::HoverCar*>(c)) {
            hover->KidnapperCar = &car;
            hover->KidnapperCarHealth = fill->gameObject()->GetComponent<engine::Image>();
            hover->Smoke = smoke;
        }
    }
}

void BuildKidnapperChase(GamePlayBuild& b) {
    BuildBar(b);
    // Arming adds components and smoke objects, so the cars are gathered first rather than armed
    // while the component list is being walked.
    std::vector<GameObject*> cars;
    for (engine::Component* c : b.runtime.allComponents()) {
        auto* route = dynamic_cast<game::WayPointsMovement*>(c);
        if (route != nullptr && route->gameObject()->name == "KidnapperCar") {
            cars.push_back(route->gameObject());
        }
    }
    for (GameObject* car : cars) {
        ArmKidnapperCar(*b.canvas->transform(), *car);
    }
}

}  // namespace content
