/*
 * Creates, for each hero, a rider for the board, the bike and the car, and files them in the
 * director's three lists. The shared helper makes the object, body and voice; the loop then adds
 * the component for that vehicle and wires it to the HUD. They stand under one root of their own
 * rather than under a vehicle, so nothing that belongs to a particular vehicle is set here.
 */
#include "content/gameplay/VehicleRiders.h"

#include <string>

#include "content/characters/HeroBodies.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/VehicleRigs.h"
#include "core/GameLayers.h"
#include "missions/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "ui/PlayUI.h"
#include "vehicles/HoverBikePlayer.h"
#include "vehicles/HoverBoardPlayer.h"
#include "vehicles/HoverCarPlayer.h"

namespace content {
namespace {

using engine::GameObject;

// How fast the deck tips into a lean and back, per second.
constexpr float kBoardLeanRate = 6.0f;

// Returns the rider still active and without its riding component, which the caller adds. The hero
// number counts from 0 but the name from 1, so hero 0 on a board is "HoverBoardPlayer1".
GameObject* Rider(GamePlayBuild& b, engine::Transform* parent, const char* kind, int hero,
                  HeroUse use, engine::Animator** animator) {
    GameObject* rider = b.runtime.CreateObject(kind + std::to_string(hero + 1), parent);
    rider->layer = game::layers::Player;
    const HeroModel model = BuildHeroModel(b.runtime, rider->transform(), hero, use);
    model.body.root->layer = game::layers::Player;
    *animator = model.body.animator;
    auto* voice = rider->AddComponent<engine::AudioSource>();  // the ice throw's sound
    voice->playOnAwake = false;
    voice->outputAudioMixerGroup = "GameSound";
    return rider;
}

}  // namespace

// Each list grows by one per pass, so the same index means the same hero in all three. The lists
// are appended to and not cleared, so a second call would add a second set.
void BuildRiders(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    game::LevelManager& director = *b.director;
    game::PlayUI& hud = *b.hud;
    const HoverControls controls = FindHoverControls(hud.CarControls.get());
    GameObject* root = rt.CreateObject("Riders");
    for (int i = 0; i < kHeroCount; ++i) {
        // Reused for all three riders: each Rider call overwrites it, so it must be stored in the
        // component before the next call.
        engine::Animator* animator = nullptr;

        GameObject* boardRider =
            Rider(b, root->transform(), "HoverBoardPlayer", i, HeroUse::HoverBoard, &animator);
        auto* board = boardRider->AddComponent<game::HoverBoardPlayer>();
        board->HoverControls = hud.CarControls;
        board->PlayerControls = hud.PlayerControls;
        board->PlayerAnimator = animator;
        board->HoverBodyRotationSpeed = kBoardLeanRate;
        board->Gas = controls.gas;
        board->Reverse = controls.reverse;
        board->Left = controls.left;
        board->Right = controls.right;
        boardRider->SetActive(false);
        director.HoverBoardPlayers.push_back(boardRider);

        GameObject* bikeRider =
            Rider(b, root->transform(), "HoverBikePlayer", i, HeroUse::HoverBike, &animator);
        auto* bike = bikeRider->AddComponent<game::HoverBikePlayer>();
        bike->HoverControls = hud.CarControls;
        bike->PlayerControls = hud.PlayerControls;
        bike->PlayerAnimator = animator;
        // Steering and reverse only, since the bike drives on by its own cruise setting.
        bike->Left = controls.left;
        bike->Right = controls.right;
        bike->Reverse = controls.reverse;
        bikeRider->SetActive(false);
        director.HoverBikePlayers.push_back(bikeRider);

        GameObject* driver =
            Rider(b, root->transform(), "HoverCarPlayer", i, HeroUse::HoverCar, &animator);
        auto* car = driver->AddComponent<game::HoverCarPlayer>();
        car->HoverControls = hud.CarControls;
        car->PlayerControls = hud.PlayerControls;
        car->PlayerAnimator = animator;
        car->Gas = controls.gas;
        car->Reverse = controls.reverse;
        car->Left = controls.left;
        car->Right = controls.right;
        driver->SetActive(false);
        director.HoverCarPlayers.push_back(driver);
    }
}

}  // namespace content
