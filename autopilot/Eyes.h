#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Vector3.h"

namespace content {
struct CityLayout;
}
namespace engine {
class GameObject;
class NavMesh;
class Runtime;
class ThirdPersonCamera;
class Transform;
}  // namespace engine
namespace game {
class GlacivarPlayer;
class LevelsData;
class PlayUI;
}  // namespace game

namespace autopilot {

// What a player sees on the screen, read from the scene without touching it: where the hero
// or the vehicle ridden is, where the view looks, what the guidance arrow points at, the
// HUD's panels and texts, the mission's objects, the city's map and its walkable ground.
class Eyes {
public:
    explicit Eyes(engine::Runtime& runtime) : runtime_(runtime) {}

    engine::Runtime& runtime() const { return runtime_; }
    // The scene on screen: "FirstScene", "MainMenu", "GamePlay".
    std::string SceneName() const;
    bool InGamePlay() const { return SceneName() == "GamePlay"; }

    // The hero on foot in play, or null (riding, or no gameplay scene).
    game::GlacivarPlayer* Hero() const;
    // The vehicle body being ridden (board, bike or car, a ready one included), or null.
    engine::GameObject* Ridden() const;
    // Where the player is: the hero, or the vehicle ridden.
    engine::Vector3 PlayerPosition() const;
    // The way the player faces on the ground (unit, y = 0).
    engine::Vector3 PlayerFacing() const;

    // The orbit camera behind the hero on foot (its middle is the crosshair), or null.
    engine::ThirdPersonCamera* AimCamera() const;
    // The camera that draws the screen: the highest screen camera in play, or null.
    engine::Transform* View() const;

    // What the guidance arrow points at while it shows, or null.
    engine::GameObject* ArrowTarget() const;
    // The mission's group (its descriptor), or null outside a mission.
    game::LevelsData* Mission() const;
    game::PlayUI* Hud() const;

    // The active object at this scene path (or name), or null.
    engine::GameObject* Find(std::string_view path) const;
    // Whether the object at this path is in play (active in the hierarchy).
    bool Shows(std::string_view path) const;
    // The text shown at an object or below it ("" when none).
    std::string TextOf(const engine::GameObject* object) const;

    const content::CityLayout* City() const;
    engine::NavMesh* Nav() const;

private:
    engine::Runtime& runtime_;
};

}  // namespace autopilot
