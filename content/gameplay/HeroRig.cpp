/*
 * Builds the playable heroes and hands them to the rest of the scene. BuildHeroes calls BuildHero
 * for each index, then puts the result into b.heroes, the director's list and the shared
 * CharctersMaterials in the same order, so index i means the same hero in all of them. b.director
 * and b.hud are used unchecked and must exist beforehand, while the attack and shooting buttons
 * may be absent. BuildHeroPowers runs at the end because it reads the finished heroes and their
 * GlacivarPlayer fields.
 */
#include "content/gameplay/HeroRig.h"

#include <string>

#include "content/characters/HeroBodies.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HeroPowers.h"
#include "core/GameLayers.h"
#include "hero/CharctersMaterials.h"
#include "hero/GlacivarPlayer.h"
#include "missions/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/kits/FreeClimb.h"
#include "platform/kits/MeleeCombat.h"
#include "platform/kits/ShooterCombat.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

using engine::GameObject;

// Makes one hero under `parent` and returns it switched off. `index` counts from 0 but the object
// names count from 1, so index 0 becomes "GlacivarPlayer1".
GameObject* BuildHero(GamePlayBuild& b, engine::Transform* parent, int index) {
    engine::Runtime& rt = b.runtime;
    GameObject* hero = rt.CreateObject("GlacivarPlayer" + std::to_string(index + 1), parent);
    hero->tag = "Player";
    hero->layer = game::layers::Player;
    hero->transform()->SetPositionAndRotation(b.startPosition, b.startRotation);

    auto* capsule = hero->AddComponent<engine::CharacterController>();
    capsule->height = 1.9f;
    capsule->radius = 0.35f;
    // Half of the 1.9 height, so the capsule's bottom sits at y = 0, the hero's origin. Change
    // height and center together, or the feet float or sink.
    capsule->center = {0.0f, 0.95f, 0.0f};
    capsule->stepOffset = 0.4f;
    auto* body = hero->AddComponent<engine::Rigidbody>();
    body->useGravity = false;

    const HeroModel model = BuildHeroModel(rt, hero->transform(), index, HeroUse::OnFoot);
    model.body.root->layer = game::layers::Player;

    auto* walker = hero->AddComponent<engine::ThirdPersonController>();
    walker->cameraObject = b.gameplayCamera;
    walker->walkSpeed = 3.2f;
    walker->sprintSpeed = 7.5f;
    walker->jumpHeight = 1.3f;
    auto* climb = hero->AddComponent<engine::FreeClimb>();
    auto* melee = hero->AddComponent<engine::MeleeCombat>();
    melee->attackButton = "Punch";
    auto* shooter = hero->AddComponent<engine::ShooterCombat>();
    shooter->gunHolder = model.gunHolder;
    shooter->aimCamera = b.gameplayCamera;

    auto* glacivar = hero->AddComponent<game::GlacivarPlayer>();
    glacivar->PlayerAnimator = model.body.animator;
    glacivar->LineStartPoint = model.lineStartPoint;
    glacivar->SpiralParent = model.spiralParent;
    glacivar->EyeFireStartPoint = model.eyeFireStartPoint;
    // A starting value: with a gameplay camera present, RigBeamEnd later replaces it with a point
    // 30 m ahead of that camera.
    glacivar->EyeFireEndPoint = model.eyeFireEndPoint;
    glacivar->Man = model.man;
    glacivar->Girl = model.girl;
    glacivar->MainCamera = b.gameplayCamera;
    glacivar->ThirdPersonCamera = b.gameplayCamera;
    glacivar->DragCamera = b.dragCamera;
    climb->onEnterClimb.AddOperation(glacivar, "PlayerEnterClimb");
    climb->onExitClimb.AddOperation(glacivar, "PlayerExitClimb");

    // The attack button punches with the hero in use; the shooting button fires its gun.
    if (auto* attack =
            b.hud->AttackButton ? b.hud->AttackButton->GetComponent<engine::Button>() : nullptr) {
        // This runs once per hero on the same button, so the button collects one listener for each
        // hero's own MeleeCombat.
        attack->onClick.AddOperation(melee, "Attack");
    }
    if (auto* shoot = b.hud->ShootingButton ? b.hud->ShootingButton->GetComponent<engine::Button>()
                                            : nullptr) {
        shoot->onClick.AddOperation(shooter, "Shoot");
    }
    hero->SetActive(false);
    return hero;
}

}  // namespace

void BuildHeroes(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    GameObject* root = rt.CreateObject("Heroes");
    game::LevelManager& director = *b.director;
    GameObject* switcher = rt.CreateObject("HeroMaterials", root->transform());
    auto* materials = switcher->AddComponent<game::CharctersMaterials>();
    for (int i = 0; i < kHeroCount; ++i) {
        GameObject* hero = BuildHero(b, root->transform(), i);
        b.heroes[static_cast<size_t>(i)] = hero;
        director.GlacivarPlayers.push_back(hero);
        // A hero without a "Model" child still gets a null entry below, which keeps HerosModel in
        // step with the hero indices.
        GameObject* model = hero->transform()->Find("Model") != nullptr
                                ? hero->transform()->Find("Model")->gameObject()
                                : nullptr;
        materials->HerosModel.push_back(model);
        const HeroMaterials& set = HeroMaterialSet(rt, i);
        // Row i holds hero i's high and low lists, so the index picks the member to fill: i = 1
        // fills secondGlacivarHigh and secondGlacivarLow. Another hero needs another row here.
        std::vector<std::shared_ptr<engine::Material>>* arrays[5][2] = {
            {&materials->firstGlacivarHigh, &materials->firstGlacivarLow},
            {&materials->secondGlacivarHigh, &materials->secondGlacivarLow},
            {&materials->thirdGlacivarHigh, &materials->thirdGlacivarLow},
            {&materials->forthGlacivarHigh, &materials->forthGlacivarLow},
            {&materials->fifthGlacivarHigh, &materials->fifthGlacivarLow},
        };
        // The first material of each set is taken, so neither set may be empty.
        arrays[i][0]->push_back(set.high.front());
        arrays[i][1]->push_back(set.low.front());
    }
    // The kit's body of the hero in use: the shop holds it still through it.
    director.ThirdPersonHeroCombatAndShooter = b.heroes[0];
    b.hud->cM = materials;
    // Must follow the loop: it hangs the powers on the parts wired in BuildHero, and lends the
    // rope those of b.heroes[0].
    BuildHeroPowers(b);
}

}  // namespace content
