/*
 * Shared steps for getting a rider on and off a vehicle: placing the rider, switching panels and
 * animations, finding the vehicle's body and kit from one of its parts, and holding the body
 * still. The functions keep no state of their own and work on what the caller passes in. Unset
 * references are skipped, so a vehicle that lacks an optional part still goes through the rest of
 * the sequence.
 */
#include "vehicles/RiderParts.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/kits/HoverVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/HoverControlButton.h"

namespace game::rider {

void PlaceAt(engine::Transform& self, const ObjectRef& marker) {
    if (const engine::GameObject* m = marker.get()) {
        self.SetPositionAndRotation(m->transform()->position(), m->transform()->rotation());
    }
}

void SetActive(const ObjectRef& object, bool active) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(active);
    }
}

// Works through the scale alone: a panel whose object is inactive is not activated here.
void Show(const ObjectRef& panel) {
    if (engine::GameObject* p = panel.get()) {
        p->transform()->SetLocalScale(engine::Vector3::one());
    }
}

void SetBool(const engine::Ref<engine::Animator>& animator, std::string_view name, bool value) {
    if (engine::Animator* a = animator.get()) {
        a->SetBool(name, value);
    }
}

void BodyHome(const engine::Ref<engine::Animator>& animator, const engine::Transform& rider) {
    if (engine::Animator* a = animator.get()) {
        engine::Transform* body = a->transform();
        // Only a model that is a direct child of the rider is moved back to the rider's origin.
        // When the animator sits on the rider itself, zeroing its local position would move the
        // whole rider.
        if (body != &rider && body->parent() == &rider) {
            body->SetLocalPosition(engine::Vector3::zero());
        }
    }
}

bool Pressed(const engine::Ref<engine::HoverControlButton>& button) {
    const engine::HoverControlButton* b = button.get();
    return b != nullptr && b->pressed;
}

// Searches from the part upwards, so a seat marker below the vehicle's body is enough to find it.
engine::Rigidbody* BodyOf(const ObjectRef& part) {
    const engine::GameObject* p = part.get();
    return p != nullptr ? p->GetComponentInParent<engine::Rigidbody>() : nullptr;
}

engine::HoverVehicle* KitOf(const ObjectRef& part) {
    const engine::GameObject* p = part.get();
    return p != nullptr ? p->GetComponentInParent<engine::HoverVehicle>() : nullptr;
}

void Unlend(engine::HoverVehicle* kit) {
    if (kit != nullptr) {
        kit->forwardButton = nullptr;
        kit->reverseButton = nullptr;
        kit->leftButton = nullptr;
        kit->rightButton = nullptr;
    }
}

void Hold(engine::Rigidbody* body, bool still) {
    if (body == nullptr) {
        return;
    }
    // The speeds are cleared before the body turns kinematic, so the motion from before the hold
    // does not come back on release. Releasing changes only the flag.
    if (still) {
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    }
    body->isKinematic = still;
}

// Covers a share of the remaining gap per call and returns true once less than 0.01 is left. With
// factor 0.12 a gap of 1 shrinks to 0.88, then to about 0.77, so the caller has to repeat the call
// each frame until it reports arrival.
bool EaseTowards(engine::Transform& self, const engine::Vector3& target, float factor) {
    const engine::Vector3 now = engine::Vector3::Lerp(self.position(), target, factor);
    self.SetPosition(now);
    return (target - now).magnitude() < 0.01f;
}

void PlayClip(engine::GameObject& source, std::string_view clip) {
    auto* speaker = source.GetComponent<engine::AudioSource>();
    const auto* library = source.runtime().FindService<engine::ClipLibrary>();
    if (speaker != nullptr && library != nullptr) {
        if (engine::AudioClipPtr sound = library->Find(clip)) {
            speaker->PlayOneShot(sound);
        }
    }
}

void DumpVehicle(engine::DumpWriter& out, const engine::Rigidbody* body) {
    if (body == nullptr) {
        return;
    }
    const engine::Vector3 p = body->transform()->position();
    out.Field("x", p.x);
    out.Field("y", p.y);
    out.Field("z", p.z);
    out.Field("heading", body->transform()->eulerAngles().y);
    const auto* kit = body->GetComponent<engine::HoverVehicle>();
    out.Field("speed", kit != nullptr ? kit->forwardSpeed() : 0.0f);
    out.Field("hovering", kit != nullptr && kit->isHovering());
    out.Field("kinematic", body->isKinematic);
}

// Creates the marker on first use and stores it in the caller's reference, so later exits move the
// same object instead of adding another.
engine::GameObject* ExitMarker(ObjectRef& marker, engine::GameObject& rider) {
    if (engine::GameObject* m = marker.get()) {
        return m;
    }
    engine::GameObject* made = rider.runtime().CreateObject(rider.name + "ExitSpot");
    marker = made;
    return made;
}

}  // namespace game::rider
