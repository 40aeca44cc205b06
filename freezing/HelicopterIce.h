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
}  // namespace engine

namespace game {

// Makes a helicopter freezable: the ice attack stops its flight, paints it with ice, shatters
// and removes it; in the helicopter missions a frozen or roped helicopter wins the mission.
class HelicopterIce : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    float frozenWaitTime = 0.0f;  // seconds from freezing to the shatter (scene value)
    std::shared_ptr<engine::Material> freezeMaterial;
    ObjectRef freezeFX;
    ObjectRef shatterFX;
    bool canFreezeNow = false;
    float fadeTime = 1.0f;   // not read
    float fadeStart = 4.0f;  // not read
    engine::Ref<engine::MeshRenderer> heliMesh;
    std::vector<engine::Ref<engine::Renderer>> childMeshes;
    // A mission's helicopter wins the helicopter missions; the police helicopter over the
    // city freezes the same way but is no mission's target.
    bool countsForMission = true;

    HelicopterIce();

    void Start() override;

    void FreezeThis();
    void CheckLevel();
    void FadeOut();

    engine::Routine FreezeWait();
};

}  // namespace game
