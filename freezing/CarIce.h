#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Renderer;
class Slider;
}  // namespace engine

namespace game {

// Makes a car freezable: the ice attack stops its driving, paints it with ice, shatters and
// removes it, and counts it in the missions about cars. Rams by the hover car wear its health
// down, and snow can drain it.
class CarIce : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    float frozenWaitTime = 0.0f;  // seconds from freezing to the shatter (scene value)
    std::shared_ptr<engine::Material> freezeMaterial;  // the ice painted over the car
    ObjectRef freezeFX;         // freeze effect child, inactive until the freeze
    ObjectRef shatterFX;        // shatter effect child, inactive until the shatter
    bool canFreezeNow = false;  // set once frozen; a second freeze does nothing
    float fadeTime = 1.0f;      // not read
    float fadeStart = 4.0f;     // not read
    engine::Ref<engine::MeshRenderer> carMesh;
    std::vector<engine::Ref<engine::Renderer>> childMeshes;

    // Health under hover-car rams and snow.
    float carHealth = 100.0f;
    engine::Ref<engine::Slider> healthslider;  // shows carHealth
    bool hitByCar = false;                     // rams by the hover car hurt this car
    bool decreaseHealth = false;               // with hitBySnow, health drains every frame
    bool hitBySnow = false;
    bool coolDown = false;       // a ram was taken less than coolDownValue seconds ago
    float coolDownValue = 3.0f;  // seconds left of the ram cool-down
    bool levelComplete = false;  // the car has already reported its health running out

    CarIce();

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void FreezeThis();
    void CheckLevel();
    void CheckCarStatus();
    void SetLevelComplete();
    void FadeOut();

    engine::Routine FreezeWait();
};

}  // namespace game
