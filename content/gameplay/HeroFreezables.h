#pragma once

namespace engine {
class GameObject;
}

namespace game {
class BigSignboardsIce;
class CarIce;
class CharacterIce;
class HelicopterIce;
class PropsIce;
}  // namespace game

namespace content {

struct GamePlayBuild;

// What the ice attacks freeze. Each Make* adds the object's freezable component with the
// shared ice look and wait, the meshes it paints, and a freeze effect and a shatter effect as
// inactive children (each with its sound, played when it comes on). Calling one again on an
// object that already has the component only returns it. Builders that make cars, people and
// helicopters (the traffic, the walkers, the missions, their templates) call these on the
// objects they make; MakeSceneFreezable catches what they did not.

// A road vehicle of content/models/CarModels.h: its "Body" is the car mesh, every other
// renderer under it a child mesh.
game::CarIce* MakeCarFreezable(engine::GameObject& car);
// A person of content/characters: the hips' body renderer and every part under it.
// `shooter`: a gunman rather than a brawler.
game::CharacterIce* MakePersonFreezable(engine::GameObject& person, bool shooter);
// A helicopter of content/models/HelicopterModels.h: its "Body" and every part under it.
game::HelicopterIce* MakeHelicopterFreezable(engine::GameObject& helicopter);
// A street prop of the city (tag "Props") and a signboard (tag "BigBoards").
game::PropsIce* MakePropFreezable(engine::GameObject& prop);
game::BigSignboardsIce* MakeSignboardFreezable(engine::GameObject& board);

// Gives freezables to the city's props and signboards, and to every object of the scene
// (switched on or not) that the ice looks for by its tag and that has none yet: cars
// ("Car", "GangsterCar"), people ("Enemy", except fires) and helicopters ("Helicopter").
// Also gives the street furniture the beam blows up ("Bench", "Sign", "BusStop", "MepTree",
// "PalmTree") its debris. Runs after every other builder of the scene.
void MakeSceneFreezable(GamePlayBuild& b);

}  // namespace content
