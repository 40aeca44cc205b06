/*
 * Builds the ground, boxes and hero that the kit tests share. Objects are put together between
 * BeginBuild and EndBuild, so their components wake with the fields already set.
 */
#include "tests/platform/kits/KitsFixture.h"

#include "platform/anim/Animator.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace engine::test {

KitsTest::KitsTest() {
    // Centred at -0.5 and 1 high, its top lies at y = 0. The member initialisers have run by now,
    // so the physics service exists before the first collider.
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
}

GameObject* KitsTest::Box(const std::string& name, const Vector3& position, const Vector3& size,
                          const std::string& tag) {
    runtime.BeginBuild();
    GameObject* o = runtime.CreateObject(name);
    o->tag = tag;
    o->transform()->SetPosition(position);
    o->AddComponent<BoxCollider>()->size = size;
    runtime.EndBuild();
    return o;
}

GameObject* KitsTest::Hero(const Vector3& position, bool withBody) {
    runtime.BeginBuild();
    GameObject* o = runtime.CreateObject("Hero");
    o->transform()->SetPosition(position);
    auto* capsule = o->AddComponent<CharacterController>();
    capsule->center = {0, 1, 0};
    o->AddComponent<Animator>();
    if (withBody) {
        o->AddComponent<Rigidbody>();
    }
    // Added last, after the components it works with.
    o->AddComponent<ThirdPersonController>();
    runtime.EndBuild();
    return o;
}

}  // namespace engine::test
