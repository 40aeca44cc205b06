#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
class Material;
class MeleeCombat;
class Renderer;
class ShooterCombat;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

// Makes an armed person freezable: the ice attack stops the person's fighting and moving,
// paints the body with ice, shatters and removes it, and counts one person for the mission.
class CharacterIce : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    float frozenWaitTime = 0.0f;  // seconds from freezing to the shatter (scene value)
    std::shared_ptr<engine::Material> freezeMaterial;
    ObjectRef freezeFX;
    ObjectRef shatterFX;
    bool canFreezeNow = false;
    float fadeTime = 1.0f;   // not read
    float fadeStart = 4.0f;  // not read
    engine::Ref<engine::SkinnedMeshRenderer> bodySkinMesh;
    std::vector<engine::Ref<engine::Renderer>> childMeshes;
    bool isShooter = false;  // a shooter rather than a brawler

    // What the freeze switches off besides the body, the agent and the animator. The state
    // machine, the two AIs and the head tracking belong to the AI kit for armed people.
    engine::Ref<engine::Component> aiStateMachine;            // the AI state machine
    engine::Ref<engine::Component> shooterAI;                 // the shooter AI
    engine::Ref<engine::ShooterCombat> shooterWeaponManager;  // the shooter's weapon
    engine::Ref<engine::Component> meleeAI;                   // the melee AI
    engine::Ref<engine::MeleeCombat> meleeManager;            // the melee fighting
    engine::Ref<engine::Component> headTracking;              // the head tracking

    CharacterIce();

    void Start() override;

    void FreezeThis();
    void CheckLevel();
    void FadeOut();

    engine::Routine FreezeWait();
};

}  // namespace game
