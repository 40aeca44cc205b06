#pragma once

#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

// What the hero's attacks do to what their rays hit, by the tags and names the scene gives
// its objects. The components are looked for on the hit collider's object and then up its
// parents, so a collider on a child part still reaches the car or person it belongs to.

// The ice ray: a fire tagged "Enemy" and named "Fire" is put out, anyone else tagged "Enemy"
// freezes; helicopters, props, signboards and cars ("Car", "GangsterCar") freeze. Anything
// else is left alone.
void FreezeStruck(engine::GameObject& struck);

// Blows up an object: DestroyCar() of the first DestroyGameObject on it or its parents.
// Nothing when it has none.
void Wreck(engine::GameObject& object);

// One frame of the eye-fire beam on what it hit at `point` (`body` is the hit collider's
// physics body, or null). Every rule that matches acts: cars, gangster cars, anything named
// "Helicopter" and the street furniture of known names are wrecked; copies made at run time
// ("Bench(Clone)") are left alone; other props are thrown by an explosion impulse; people
// tagged "Enemy" burn. Returns whether the hit was a traffic car named "Bomb" (the caller
// sets the hero's death in motion).
bool BurnStruck(engine::GameObject& struck, engine::Rigidbody* body, const engine::Vector3& point);

}  // namespace game
