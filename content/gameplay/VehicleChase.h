#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

struct GamePlayBuild;

// The kidnapper chase: the HUD's health bar of the kidnapper's car ("Canvas/KidnapperHealth",
// its fill "KidnapperHealth/KidnapperCarHealth"), shown while that car is in play, and the
// smoke it trails once badly hurt. Arms every car named "KidnapperCar" built so far.
void BuildKidnapperChase(GamePlayBuild& b);

// Makes `car` (a WayPointsMovement car named "KidnapperCar") the one the hover cars ram: it
// gets its "Smoke" and shows the health bar (under `canvas`, the interface canvas) while
// active, and every HoverCar of the scene is pointed at it. For mission content built after
// BuildKidnapperChase.
void ArmKidnapperCar(engine::Transform& canvas, engine::GameObject& car);

}  // namespace content
