#pragma once

#include <string_view>

#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class Animator;
class DumpWriter;
class GameObject;
class HoverControlButton;
class HoverVehicle;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game::rider {

using ObjectRef = engine::Ref<engine::GameObject>;

// The small moves the three riders share. Each takes the scene's references as they are and
// does nothing for one that is not set.

// Puts `self` at the marker's position and rotation.
void PlaceAt(engine::Transform& self, const ObjectRef& marker);
void SetActive(const ObjectRef& object, bool active);
// A panel is shown at its full size (the HUD may have scaled it to nothing).
void Show(const ObjectRef& panel);
void SetBool(const engine::Ref<engine::Animator>& animator, std::string_view name, bool value);
// Brings the animated body back to the rider's own place when it is a child of the rider
// that was moved on its own (the director shows the get-in at the door by moving the body).
void BodyHome(const engine::Ref<engine::Animator>& animator, const engine::Transform& rider);
bool Pressed(const engine::Ref<engine::HoverControlButton>& button);

// The physics body and the hover kit of the vehicle that a part (a seat, a marker) belongs to.
engine::Rigidbody* BodyOf(const ObjectRef& part);
engine::HoverVehicle* KitOf(const ObjectRef& part);
// The HUD's hold buttons stop reaching the vehicle: a riderless vehicle stays where it is
// whatever the buttons do.
void Unlend(engine::HoverVehicle* kit);
// Holds the vehicle still where it is (kinematic), or lets it go again. A body held still
// loses its speed, so it does not shoot off when released.
void Hold(engine::Rigidbody* body, bool still);

// One step of the easing the riders use to step on and off: the position moves `factor` of
// the way to `target`; true once it is within 0.01 of it.
bool EaseTowards(engine::Transform& self, const engine::Vector3& target, float factor);

// Plays a clip of the run's sound library once from the object's audio source, if it has one.
void PlayClip(engine::GameObject& source, std::string_view clip);

// The vehicle's place and motion for the state dump: "x", "y", "z", "heading", "speed" (along
// its facing), "hovering", "kinematic".
void DumpVehicle(engine::DumpWriter& out, const engine::Rigidbody* body);

// A marker of the rider's own, in the world, for the spot it steps off to; made on first use
// under the scene root and named after the rider.
engine::GameObject* ExitMarker(ObjectRef& marker, engine::GameObject& rider);

}  // namespace game::rider
