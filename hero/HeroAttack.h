#pragma once

#include "platform/runtime/Object.h"

namespace engine {
class Animator;
class GameObject;
class Runtime;
class ThirdPersonController;
struct RaycastHit;
}  // namespace engine

namespace game {

// The eye fire and the ice throw as both heroes perform them. Each hero keeps the attack's
// fields under the same names (IsInclimb, CanThrowFire, ThirdPersonCamera, CameraTargetRotation,
// EyeFire, RedFlare, IsSetEyeFire, IsEyeFiring, Effect, CanThrowIce, DragCamera), so one routine
// serves either; a hero adds only what is its own (the beam, the movement lock, what the ice
// ray does to what it hits). Built for GlacivarPlayer and TethrinPlayer.
class HeroAttack {
public:
    // The eye fire comes on facing the third-person camera's view (pitch dropped): its visual,
    // the glow, the sound, the hero's input cleared and the drag area shrunk. Refused while
    // climbing, off the ground, out of stamina, or while the rope flies or is not ready.
    template <class Hero>
    static void StartEyeFire(Hero& hero);
    template <class Hero>
    static void StopEyeFire(Hero& hero);
    // CanThrowFire follows the stamina `kit` has left; with none left a beam that is on goes off.
    template <class Hero>
    static void CheckStamina(Hero& hero, const engine::ThirdPersonController* kit);

    // The part of an ice throw both heroes share, once the hero has taken the throw: the aim
    // from `camera`, the hero turned to its yaw and roll (keeping its pitch), the burst turned
    // to the aim, "ThrowIce" on, the burst in 0.5 s and the animation's end under way.
    template <class Hero>
    static void ThrowIce(Hero& hero, const engine::Ref<engine::GameObject>& camera,
                         engine::Animator* animator);
    // The burst shows; its ray goes out 0.4 s later and the burst ends after 2 s.
    template <class Hero>
    static void ShowIceBurst(Hero& hero);
    // The burst goes and a new throw is allowed.
    template <class Hero>
    static void EndIceBurst(Hero& hero);

    // The ice ray along `camera`'s view, past the hero's own body; false without a camera.
    static bool CastIceRay(engine::Runtime& runtime, const engine::GameObject* camera,
                           engine::RaycastHit& hit);
    // The camera-drag area is scaled to nothing while an attack aims, and back to 1 after.
    static void ScaleDragArea(const engine::Ref<engine::GameObject>& area, float scale);
};

}  // namespace game
