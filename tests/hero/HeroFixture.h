/*
 * Builds a small playable world for the hero tests and offers helpers to step time, add boxes, aim
 * the camera and choose a mission. The constructor registers the services, then creates managers,
 * camera and hero within one build, since later parts take pointers to earlier ones. It switches
 * off the HUD and the director and runs a few frames, so a test body starts with the rope already
 * connected. Tests then change positions or fields, call Frames or Seconds, and read the results
 * through the protected pointers.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "core/LevelItem.h"
#include "hero/GlacivarPlayer.h"
#include "hero/Player.h"
#include "missions/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/kits/FreeClimb.h"
#include "platform/kits/MeleeCombat.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RadialBlur.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/FrameDriver.h"
#include "ui/PlayUI.h"

namespace game::testing {

using engine::GameObject;
using engine::Vector3;

// The hero on foot as the gameplay scene wires it, in a small world: a ground at y = 0, the
// aiming camera with the rope, the hero with the controller kit and its borrowed parts, and
// the game's managers the powers report to (the HUD and the director switched off before
// their first frame, so only their fields and operations are in play).
class HeroFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // one frame is one physics step

    HeroFixture() {
        // Preferences kept in memory leave no saved values behind for another test to read.
        runtime.AddService<engine::PlayerPrefs>(engine::PlayerPrefs::InMemory());
        input.SetScreenSize(1920, 1080);
        runtime.BeginBuild();
        // Centre -0.5 and height 1 put the top of the ground at y = 0. Box opens a build of its
        // own inside this one, so the calls nest and must stay paired.
        Box("Ground", {0, -0.5f, 0}, {400, 1, 400}, "Untagged", layers::Default);
        // The order matters: BuildCamera hands the rope the joystick made here, and BuildHero
        // takes both the camera and the drag area.
        BuildManagers();
        BuildCamera();
        BuildHero();
        runtime.EndBuild();
        hud->SetEnabled(false);
        director->SetEnabled(false);
        // 15 frames of 0.02 s make 0.3 s, which leaves a margin over the 0.2 s.
        Frames(15);  // the rope takes the hero's parts 0.2 s after it wakes
    }
    // Instance is static and outlives the fixture. It is cleared here, before the runtime member
    // is destroyed, so the next test does not find a pointer to a dead hero.
    ~HeroFixture() override { GlacivarPlayer::Instance = nullptr; }

    void Frames(int n) { engine::testing::RunFrameSteps(runtime, n, kStep); }
    void Seconds(double s) { engine::testing::RunSeconds(runtime, s, kStep); }

    // `at` is the centre and `size` the full extent. With `body` set the box also gets a kinematic
    // Rigidbody, which code moves and forces do not.
    GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size,
                    const std::string& tag, int layer, bool body = false) {
        runtime.BeginBuild();
        GameObject* o = runtime.CreateObject(name);
        o->tag = tag;
        o->layer = layer;
        o->transform()->SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->size = size;
        if (body) {
            o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        }
        runtime.EndBuild();
        return o;
    }

    // Turns the camera at `eye` to look at `target` (the rope and the attacks aim with it).
    void Aim(const Vector3& eye, const Vector3& target) {
        // The position comes first, because the direction to the target depends on where the
        // camera stands.
        camera->transform()->SetPosition(eye);
        camera->transform()->LookAt(target);
    }
    // The hero standing at `at`, the camera 4 m behind and 2 m above it, looking at `target`.
    void StandAndAim(const Vector3& at, const Vector3& target) {
        heroObject->transform()->SetPosition(at);
        Frames(3);
        // Points from the target to the hero, flattened so that the target's height does not
        // change the 4 m. For a hero at the origin and a target at {0, 5, 20} it becomes {0, 0,
        // -1}, and the eye is at {0.6, 2, -4}. The 0.6 is along the world's x axis, whichever way
        // the camera looks. A target straight above the hero leaves no direction to step back in.
        Vector3 back = at - target;
        back.y = 0.0f;
        Aim(at + back.normalized() * 4.0f + Vector3(0.6f, 2.0f, 0.0f), target);
    }

    game::GameManager& game() { return *gameManager; }
    // Sets the level in the game manager and the number in the director together, so that the two
    // agree. The remaining level values are fixed.
    void SelectMission(int id, int cars, int people) {
        game().SelectedLevel =
            std::make_shared<LevelItem>(id, "Level" + std::to_string(id), false, cars, people, 0,
                                        120, 0, 100, "MISSION " + std::to_string(id));
        director->SelectedMission = id;
    }

    // Must stay above the two services: members are initialised in the order they are declared,
    // and both references come from this runtime. They are therefore registered before the
    // constructor body builds anything.
    engine::Runtime runtime;
    engine::PhysicsWorld& world = runtime.AddService<engine::PhysicsWorld>();
    engine::Input& input = runtime.AddService<engine::Input>();

    // This pointer and those below refer to objects created through the runtime; the fixture does
    // not delete them. They are null until the Build functions fill them in.
    GameManager* gameManager = nullptr;
    PlayUI* hud = nullptr;
    engine::Image* ropeBar = nullptr;
    LevelManager* director = nullptr;
    engine::Joystick* stick = nullptr;

    GameObject* camera = nullptr;
    Player* rope = nullptr;
    engine::RadialBlur* blur = nullptr;
    GameObject* speedEffect = nullptr;
    engine::LineRenderer* ropeLine = nullptr;

    GameObject* heroObject = nullptr;
    GlacivarPlayer* hero = nullptr;
    engine::ThirdPersonController* kit = nullptr;
    engine::FreeClimb* climb = nullptr;
    engine::MeleeCombat* melee = nullptr;
    engine::Animator* animator = nullptr;
    GameObject* dragArea = nullptr;

private:
    void BuildManagers() {
        gameManager = runtime.CreateObject("GameManager")->AddComponent<GameManager>();
        GameObject* canvas = runtime.CreateObject("Canvas");
        hud = canvas->AddComponent<PlayUI>();
        GameObject* bar = runtime.CreateObject("RopeFillBar", canvas->transform());
        bar->AddComponent<engine::RectTransform>();
        ropeBar = bar->AddComponent<engine::Image>();
        ropeBar->type = engine::ImageType::Filled;
        hud->RopeFillBar = ropeBar;
        GameObject* joystick = runtime.CreateObject("Joystick", canvas->transform());
        joystick->AddComponent<engine::RectTransform>();
        stick = joystick->AddComponent<engine::Joystick>();
        hud->JoyStick = stick;
        dragArea = runtime.CreateObject("DragCamera", canvas->transform());
        director = runtime.CreateObject("LevelManager")->AddComponent<LevelManager>();
    }

    void BuildCamera() {
        camera = runtime.CreateObject("ThirdPersonCamera");
        blur = camera->AddComponent<engine::RadialBlur>();
        // The blur and the speed effect start switched off, so a test can tell when a power turns
        // them on.
        blur->SetEnabled(false);
        speedEffect = runtime.CreateObject("SpeedEffect", camera->transform());
        speedEffect->SetActive(false);
        rope = camera->AddComponent<Player>();
        rope->SpeedEffect = speedEffect;
        rope->joyStick = stick;
        rope->Force = 60.0f;
        rope->MaximumDistanceToSetRope = 140.0f;
        // The rope can catch on these four layers. The ground is on layers::Default, which is not
        // among them, so a rope aimed at bare ground finds no hold.
        rope->ropeLayerMask = engine::LayerMask::Layer(layers::RopeInteraction) |
                              engine::LayerMask::Layer(layers::Car) |
                              engine::LayerMask::Layer(layers::Enemy) |
                              engine::LayerMask::Layer(layers::Helicopter);
        ropeLine =
            runtime.CreateObject("Rope", camera->transform())->AddComponent<engine::LineRenderer>();
        rope->Rope = ropeLine;
    }

    void BuildHero() {
        heroObject = runtime.CreateObject("GlacivarPlayer1");
        heroObject->tag = "Player";
        heroObject->layer = layers::Player;
        auto* capsule = heroObject->AddComponent<engine::CharacterController>();
        // Half of 1.9 is 0.95, so with this centre the capsule's bottom is at the object's origin:
        // a hero placed at y = 0 stands on the ground.
        capsule->height = 1.9f;
        capsule->radius = 0.35f;
        capsule->center = {0.0f, 0.95f, 0.0f};
        // With gravity off, the body itself adds no fall to the hero's movement.
        heroObject->AddComponent<engine::Rigidbody>()->useGravity = false;
        GameObject* model = runtime.CreateObject("Model", heroObject->transform());
        animator = model->AddComponent<engine::Animator>();
        kit = heroObject->AddComponent<engine::ThirdPersonController>();
        kit->cameraObject = camera;
        climb = heroObject->AddComponent<engine::FreeClimb>();
        melee = heroObject->AddComponent<engine::MeleeCombat>();
        hero = heroObject->AddComponent<GlacivarPlayer>();
        // Ties the climbing kit to the hero by operation name, so that grabbing or leaving a wall
        // updates IsInclimb. The names are plain strings: renaming an operation would not be
        // caught when compiling.
        climb->onEnterClimb.AddOperation(hero, "PlayerEnterClimb");
        climb->onExitClimb.AddOperation(hero, "PlayerExitClimb");

        hero->PlayerAnimator = animator;
        hero->LineStartPoint = Part("LineStartPoint", {0.3f, 1.3f, 0.2f});
        GameObject* wrist = Part("SpiralParent", {0.3f, 1.25f, 0.1f});
        hero->SpiralParent = wrist;
        // A child of the wrist, so the spiral follows the hand; it starts hidden.
        GameObject* spiral = runtime.CreateObject("RopeSpiral", wrist->transform());
        spiral->SetActive(false);
        hero->RopeSpiral = spiral;
        hero->EyeFireStartPoint = Part("EyeFireStartPoint", {0.0f, 1.7f, 0.1f});
        // The beam's far end lies 30 m ahead at eye height and, as a child of the hero, turns with
        // him.
        hero->EyeFireEndPoint = Part("EyeFireEndPoint", {0.0f, 1.7f, 30.0f});
        GameObject* beam = Part("EyeFire", {});
        hero->EyeFireLine = beam->AddComponent<engine::LineRenderer>();
        beam->SetActive(false);
        hero->EyeFire = beam;
        // Made without a parent, unlike the parts around it, so it does not move along with the
        // hero.
        GameObject* flare = runtime.CreateObject("RedFlare");
        flare->SetActive(false);
        hero->RedFlare = flare;
        GameObject* burst = Part("Effect", {0.2f, 1.35f, 0.5f});
        burst->SetActive(false);
        hero->Effect = burst;
        hero->MainCamera = camera;
        hero->ThirdPersonCamera = camera;
        hero->DragCamera = dragArea;
    }

    // The offset is in the hero's own space, so the part keeps its place on the body as he moves
    // and turns.
    GameObject* Part(const char* name, const Vector3& local) {
        GameObject* o = runtime.CreateObject(name, heroObject->transform());
        o->transform()->SetLocalPosition(local);
        return o;
    }
};

}  // namespace game::testing
