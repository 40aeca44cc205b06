/*
 * Builds props from primitive parts and hangs them on a person's joints. Each builder makes a
 * holder under a joint, adds pieces placed in the holder's own space, and returns the holder, so
 * the whole prop follows the joint and can be handled as one object. Materials and meshes come
 * from the runtime's shared kit, so props with equal colours and finish use the same material. The
 * person's root and the joint used must already exist.
 */
#include "content/characters/PeopleProps.h"

#include <memory>

#include "content/characters/HumanoidBody.h"
#include "content/characters/PeopleKit.h"
#include "platform/anim/Animation.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// Position and angles are local to the joint, so the offsets hold whatever pose the person is in.
GameObject* Holder(const HumanoidModel& person, HumanoidJoint joint, const char* name, Vector3 at,
                   Vector3 euler) {
    GameObject* o = person.root->runtime().CreateObject(name, person.joint(joint));
    o->transform()->SetLocalPosition(at);
    o->transform()->SetLocalEulerAngles(euler);
    return o;
}

// The runtime is reached through the person's root, so callers need not pass the kit along.
std::shared_ptr<engine::Material> Cloth(const HumanoidModel& person, Color c, float shine = 0.3f,
                                        float glow = 0.0f) {
    return PeopleKit::Of(person.root->runtime()).Cloth(c, shine, glow);
}

GameObject* Piece(const HumanoidModel& person, GameObject* on, const char* name, PrimitiveType type,
                  Vector3 at, Vector3 size, std::shared_ptr<engine::Material> m,
                  Vector3 euler = {}) {
    return AddPart(PeopleKit::Of(person.root->runtime()), on, name, type, at, size, std::move(m),
                   euler);
}

constexpr Color kGunMetal{0.16f, 0.17f, 0.19f, 1.0f};

}  // namespace

// The holder's turn of 90 about x swings its z axis to the hand's -y, so pieces laid out along z
// run on down the arm.
GameObject* AddPistol(const HumanoidModel& person) {
    // Held in the fist, pointing where the hand points (down the arm).
    GameObject* gun = Holder(person, kRightHand, "Pistol", {0.0f, -0.07f, 0.02f}, {90.0f, 0, 0});
    auto metal = Cloth(person, kGunMetal, 0.7f);
    Piece(person, gun, "Slide", PrimitiveType::Box, {0.0f, 0.04f, 0.07f}, {0.045f, 0.055f, 0.2f},
          metal);
    Piece(person, gun, "Grip", PrimitiveType::Box, {0.0f, -0.02f, 0.0f}, {0.04f, 0.1f, 0.05f},
          metal, {-15.0f, 0.0f, 0.0f});
    return gun;
}

GameObject* AddRifle(const HumanoidModel& person) {
    // Same offset and turn as the pistol, so both weapons sit in the fist alike.
    GameObject* gun = Holder(person, kRightHand, "Rifle", {0.0f, -0.07f, 0.02f}, {90.0f, 0, 0});
    auto metal = Cloth(person, kGunMetal, 0.7f);
    auto wood = Cloth(person, {0.45f, 0.28f, 0.14f, 1.0f}, 0.3f);
    Piece(person, gun, "Body", PrimitiveType::Box, {0.0f, 0.03f, 0.12f}, {0.06f, 0.08f, 0.42f},
          metal);
    // The cylinder's length is given on y, and the turn of 90 about x lays it along the gun's z
    // axis. The scope is treated the same way.
    Piece(person, gun, "Barrel", PrimitiveType::Cylinder, {0.0f, 0.04f, 0.58f},
          {0.025f, 0.26f, 0.025f}, metal, {90.0f, 0.0f, 0.0f});
    // Reaches from z -0.34 to -0.06, while the body starts at -0.09, so the two overlap slightly
    // and leave no gap.
    Piece(person, gun, "Stock", PrimitiveType::Box, {0.0f, 0.0f, -0.2f}, {0.05f, 0.1f, 0.28f},
          wood);
    Piece(person, gun, "Scope", PrimitiveType::Cylinder, {0.0f, 0.11f, 0.14f}, {0.04f, 0.1f, 0.04f},
          metal, {90.0f, 0.0f, 0.0f});
    return gun;
}

GameObject* AddDocumentCase(const HumanoidModel& person) {
    GameObject* bag = Holder(person, kLeftHand, "DocumentCase", {0.0f, -0.1f, 0.0f}, {});
    auto leather = Cloth(person, {0.1f, 0.08f, 0.07f, 1.0f}, 0.5f);
    // Half the height is 0.14, so the top edge comes level with the holder's origin, where the
    // handle sits.
    Piece(person, bag, "Case", PrimitiveType::Box, {0.0f, -0.14f, 0.0f}, {0.09f, 0.28f, 0.38f},
          leather);
    Piece(person, bag, "Handle", PrimitiveType::Box, {0.0f, 0.0f, 0.0f}, {0.03f, 0.04f, 0.12f},
          leather);
    // The case is 0.045 deep on each side of x 0, and the clasp spans 0.045 to 0.055, so it lies
    // on the outer face instead of inside it.
    Piece(person, bag, "Clasp", PrimitiveType::Box, {0.05f, -0.05f, 0.0f}, {0.01f, 0.03f, 0.06f},
          Cloth(person, {0.85f, 0.7f, 0.3f, 1.0f}, 0.8f));
    return bag;
}

GameObject* AddExplosiveVest(const HumanoidModel& person) {
    GameObject* vest = Holder(person, kChest, "ExplosiveVest", {0.0f, 0.14f, 0.0f}, {});
    auto khaki = Cloth(person, {0.33f, 0.36f, 0.22f, 1.0f}, 0.15f);
    auto charge = Cloth(person, {0.7f, 0.25f, 0.12f, 1.0f}, 0.25f);
    auto wire = Cloth(person, {0.9f, 0.8f, 0.15f, 1.0f}, 0.3f);
    // The front face lies at z 0.145. The charges, wire, box and light are centred at 0.155,
    // 0.175, 0.18 and 0.205, each further out so that none is buried.
    Piece(person, vest, "Vest", PrimitiveType::Box, {0.0f, 0.0f, 0.0f}, {0.47f, 0.34f, 0.29f},
          khaki);
    for (int i = 0; i < 4; ++i) {
        // Gives -0.15, -0.05, 0.05 and 0.15, a row centred on the chest.
        const float x = -0.15f + 0.1f * static_cast<float>(i);
        Piece(person, vest, "Charge", PrimitiveType::Cylinder, {x, -0.02f, 0.155f},
              {0.07f, 0.11f, 0.07f}, charge);
    }
    Piece(person, vest, "Wire", PrimitiveType::Box, {0.0f, 0.08f, 0.175f}, {0.34f, 0.015f, 0.015f},
          wire);
    Piece(person, vest, "Box", PrimitiveType::Box, {0.0f, 0.1f, 0.18f}, {0.1f, 0.07f, 0.04f},
          Cloth(person, {0.1f, 0.1f, 0.1f, 1.0f}, 0.5f));
    // The blink track below finds this piece by its name, so the two strings must stay the same.
    GameObject* light =
        Piece(person, vest, "BombLight", PrimitiveType::Sphere, {0.0f, 0.1f, 0.205f},
              {0.045f, 0.045f, 0.045f}, Cloth(person, {1.0f, 0.1f, 0.05f, 1.0f}, 0.8f, 1.6f));
    (void)light;
    // The light blinks: on for a quarter second, off for a quarter.
    auto blink = std::make_shared<engine::PropertyClip>();
    blink->name = "Blink";
    blink->length = 0.5f;
    blink->wrapMode = engine::ClipWrap::Loop;
    // The last key repeats the 0 so that the off state lasts until the clip loops at 0.5.
    blink->AddFloatTrack("BombLight", engine::AnimatedProperty::Active,
                         {{0.0f, 1.0f}, {0.25f, 0.0f}, {0.5f, 0.0f}});
    // The component sits on the vest, not on the light, because the light is the object being
    // switched off.
    vest->AddComponent<engine::Animation>()->clip = blink;
    return vest;
}

GameObject* AddBackpack(const HumanoidModel& person) {
    // Negative z is the wearer's back, the opposite side from the vest's charges.
    GameObject* pack = Holder(person, kChest, "Backpack", {0.0f, 0.14f, -0.19f}, {});
    auto red = Cloth(person, {0.85f, 0.2f, 0.18f, 1.0f}, 0.2f);
    Piece(person, pack, "Bag", PrimitiveType::Box, {0.0f, 0.0f, 0.0f}, {0.3f, 0.34f, 0.14f}, red);
    // Its outer face is at z -0.1 and the bag's at -0.07, so the pocket stands out by 0.03.
    Piece(person, pack, "Pocket", PrimitiveType::Box, {0.0f, -0.07f, -0.08f}, {0.22f, 0.14f, 0.04f},
          Cloth(person, {0.95f, 0.8f, 0.2f, 1.0f}, 0.2f));
    return pack;
}

GameObject* AddSunglasses(const HumanoidModel& person) {
    GameObject* glasses = Holder(person, kHead, "Sunglasses", {0.0f, 0.16f, 0.125f}, {});
    // One wide box serves for both lenses.
    Piece(person, glasses, "Lenses", PrimitiveType::Box, {0.0f, 0.0f, 0.0f}, {0.2f, 0.05f, 0.02f},
          Cloth(person, {0.05f, 0.05f, 0.06f, 1.0f}, 0.9f));
    return glasses;
}

}  // namespace content
