#pragma once

#include <array>

#include "content/characters/HeroBodies.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace game {
class LevelManager;
class PlayUI;
}  // namespace game

namespace content {

class UiFactory;
struct CityLayout;

// What the builders of the gameplay scene share while they put it together, the way a scene
// editor has the whole scene at hand: the runtime, the widget factory, the city, and the
// objects and components that later builders wire their fields to. Each builder fills in
// what it makes; content/gameplay/GamePlayScene.cpp runs them in order.
struct GamePlayBuild {
    engine::Runtime& runtime;
    UiFactory& ui;
    const CityLayout* city = nullptr;

    engine::GameObject* world = nullptr;   // the city's root
    engine::GameObject* canvas = nullptr;  // the interface canvas; PlayUI sits on it
    game::LevelManager* director = nullptr;
    game::PlayUI* hud = nullptr;

    // Where free roaming and the tutorial put the hero.
    engine::Vector3 startPosition;
    engine::Quaternion startRotation;

    std::array<engine::GameObject*, kHeroCount> heroes{};  // on foot, index = hero Id - 1
    engine::GameObject* gameplayCamera = nullptr;  // the orbit camera; the rope aims from it
    engine::GameObject* dragCamera = nullptr;      // the drag-to-look area of the interface
};

}  // namespace content
