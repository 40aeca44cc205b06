/*
 * Builds a jointed figure out of simple meshes. DressHumanoid scales the root, creates the marker
 * groups and then the joints from kPlaces, parents first; Dresser hangs the visible parts on those
 * joints, and the animator goes on last. Joints keep a scale of 1 and parts carry their size as
 * their own scale, so moving a joint carries its parts along without distorting them. The figure
 * is laid out in fixed model units, with BodyLook's height applied once at the root and its build
 * applied to widths and depths. Both AddPart overloads also serve code that adds gear to a
 * finished body.
 */
#include "content/characters/HumanoidBody.h"

#include "content/characters/PeopleKit.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// Where each joint sits on its parent, at a build and shoulder width of 1.
struct JointPlace {
    // Also picks the joint's name from kHumanoidJointNames and its slot in HumanoidModel::joints.
    HumanoidJoint joint;
    HumanoidJoint parent;  // kHumanoidJointCount: the model itself
    Vector3 position;
};

// A parent must come before its children, because DressHumanoid looks it up among the joints
// already made. The leg lengths put the soles on the ground: the foot joint rests at 1.0 - 0.05 -
// 0.45 - 0.43 = 0.07, and the foot's box, centred 0.03 lower and 0.08 high, ends at 0. A change to
// one of these heights must be made up elsewhere.
constexpr JointPlace kPlaces[] = {
    {kHips, kHumanoidJointCount, {0.0f, 1.0f, 0.0f}},
    {kSpine, kHips, {0.0f, 0.1f, 0.0f}},
    {kChest, kSpine, {0.0f, 0.2f, 0.0f}},
    {kNeck, kChest, {0.0f, 0.32f, 0.0f}},
    {kHead, kNeck, {0.0f, 0.06f, 0.0f}},
    {kLeftShoulder, kChest, {-0.1f, 0.27f, 0.0f}},
    {kLeftUpperArm, kLeftShoulder, {-0.115f, 0.0f, 0.0f}},
    {kLeftForearm, kLeftUpperArm, {0.0f, -0.31f, 0.0f}},
    {kLeftHand, kLeftForearm, {0.0f, -0.27f, 0.0f}},
    {kRightShoulder, kChest, {0.1f, 0.27f, 0.0f}},
    {kRightUpperArm, kRightShoulder, {0.115f, 0.0f, 0.0f}},
    {kRightForearm, kRightUpperArm, {0.0f, -0.31f, 0.0f}},
    {kRightHand, kRightForearm, {0.0f, -0.27f, 0.0f}},
    {kCape, kChest, {0.0f, 0.3f, -0.13f}},
    {kLeftThigh, kHips, {-0.095f, -0.05f, 0.0f}},
    {kLeftShin, kLeftThigh, {0.0f, -0.45f, 0.0f}},
    {kLeftFoot, kLeftShin, {0.0f, -0.43f, 0.0f}},
    {kRightThigh, kHips, {0.095f, -0.05f, 0.0f}},
    {kRightShin, kRightThigh, {0.0f, -0.45f, 0.0f}},
    {kRightFoot, kRightShin, {0.0f, -0.43f, 0.0f}},
};

// Garments not listed here, such as a T-shirt, tank top or dress, leave the forearm in the skin
// material.
bool SleevesToWrist(Garment g) {
    return g == Garment::LongSleeve || g == Garment::Jacket || g == Garment::Suit ||
           g == Garment::Uniform;
}

// Gives a set of finished joints their visible parts. It keeps references to the look and the
// model, so both must outlive it.
class Dresser {
public:
    Dresser(PeopleKit& kit, const BodyLook& look, HumanoidModel& model, const BodyPalette* palette)
        : kit_(kit), look_(look), model_(model) {
        // A palette replaces the look's skin, top, bottom and shoe colours altogether, and hands
        // without a material of their own take the skin's. Details such as eyes, hair, shirt and
        // badge still come from the kit's cloth.
        if (palette != nullptr) {
            skin_ = palette->skin;
            top_ = palette->top;
            bottom_ = palette->bottom;
            shoes_ = palette->shoes;
            hands_ = palette->hands != nullptr ? palette->hands : skin_;
            return;
        }
        skin_ = kit_.Cloth(look_.skin, 0.3f);
        top_ = kit_.Cloth(look_.top, look_.garment == Garment::Suit ? 0.35f : 0.15f);
        bottom_ = kit_.Cloth(look_.bottom, 0.15f);
        shoes_ = kit_.Cloth(look_.shoes, 0.4f);
        hands_ = skin_;
    }

    // All joints must exist by now. The head is left out of the build, so a broad figure does not
    // get a broad head.
    void Dress() {
        const float b = look_.build;
        Trunk(b);
        Head();
        for (const bool left : {true, false}) {
            Arm(left, b);
            Leg(left, b);
        }
    }

private:
    GameObject* J(HumanoidJoint j) const { return model_.joints[static_cast<size_t>(j)]; }

    GameObject* Part(HumanoidJoint j, const char* name, PrimitiveType type, Vector3 position,
                     Vector3 size, std::shared_ptr<engine::Material> material, Vector3 euler = {}) {
        return AddPart(kit_, J(j), name, type, position, size, std::move(material), euler);
    }

    void Trunk(float b) {
        const bool dress = look_.garment == Garment::Dress;
        const float hipWidth = look_.female ? 0.37f : 0.34f;
        // The pelvis is drawn by the joint object itself and not by a child part, because the
        // material switch looks for its renderer on "Hips". Its size therefore goes into the mesh:
        // a scale on this joint would stretch the whole skeleton hanging from it.
        auto* pelvis = J(kHips)->AddComponent<engine::SkinnedMeshRenderer>();
        pelvis->sharedMesh = kit_.SizedBox({hipWidth * b, 0.2f, 0.22f * b}, {0.0f, -0.03f, 0.0f});
        pelvis->SetMaterial(dress ? top_ : bottom_);
        // A dress continues in the top's material, while a separate skirt takes the bottom's. Leg
        // bares the legs in both cases.
        if (dress || look_.skirt) {
            Part(kHips, "Skirt", PrimitiveType::Cone, {0.0f, -0.2f, 0.0f},
                 {0.52f * b, 0.56f, 0.44f * b}, dress ? top_ : bottom_);
        }
        // Shoulder width counts here as well as in the joint places, so the arms stay at the
        // torso's edge. A hero gets 0.43 * 1.12 * 1.1, about 0.53.
        const float chestWidth = (look_.female ? 0.37f : 0.43f) * b * look_.shoulders;
        Part(kSpine, "Belly", PrimitiveType::Box, {0.0f, 0.09f, 0.0f}, {0.31f * b, 0.22f, 0.2f * b},
             top_);
        // Broad at the shoulders, narrowing to the waist.
        AddPart(J(kChest), "Torso", kit_.Taper(look_.female ? 0.86f : 0.74f, 0.86f),
                {0.0f, 0.16f, 0.0f}, {chestWidth, 0.36f, 0.25f * b}, top_);
        // Half the torso's depth plus half the thickness of a 0.012 panel, so the panel's back
        // lies flush with the chest. At build 1 the shirt spans 0.125 to 0.137; the tie, set 0.006
        // further out, reaches 0.143 and so stays visible in front of it.
        const float front = 0.125f * b + 0.006f;
        switch (look_.garment) {
            case Garment::Jacket:
                Part(kChest, "Shirt", PrimitiveType::Box, {0.0f, 0.15f, front},
                     {0.13f, 0.32f, 0.012f}, kit_.Cloth(look_.inner));
                break;
            case Garment::Suit:
                Part(kChest, "Shirt", PrimitiveType::Box, {0.0f, 0.2f, front},
                     {0.12f, 0.22f, 0.012f}, kit_.Cloth({0.96f, 0.96f, 0.96f, 1.0f}));
                Part(kChest, "Tie", PrimitiveType::Box, {0.0f, 0.17f, front + 0.006f},
                     {0.05f, 0.22f, 0.012f}, kit_.Cloth(look_.inner, 0.5f));
                break;
            case Garment::Uniform:
                Part(kChest, "Badge", PrimitiveType::Box, {-0.11f * b, 0.24f, front},
                     {0.06f, 0.07f, 0.012f}, kit_.Cloth({1.0f, 0.82f, 0.25f, 1.0f}, 0.7f, 0.3f));
                Part(kSpine, "Belt", PrimitiveType::Box, {0.0f, 0.0f, 0.0f},
                     {0.33f * b, 0.06f, 0.22f * b}, kit_.Cloth({0.08f, 0.08f, 0.1f, 1.0f}, 0.5f));
                break;
            default:
                break;
        }
        // These necklines are open, so a disc of skin covers the top of the torso around the neck.
        if (look_.garment == Garment::Tank || look_.garment == Garment::TShirt ||
            look_.garment == Garment::Dress) {
            Part(kChest, "Collar", PrimitiveType::Cylinder, {0.0f, 0.33f, 0.0f},
                 {0.13f, 0.02f, 0.13f}, skin_);
        }
        Part(kNeck, "Neck", PrimitiveType::Cylinder, {0.0f, 0.03f, 0.0f}, {0.1f, 0.05f, 0.1f},
             skin_);
    }

    void Head() {
        // Each position and size on the head goes through this one factor, so the features keep
        // their places as it grows. The larger value keeps a child's head big on a small body: at
        // height 0.62 it comes to about 0.81 of the rest size, against 0.99 for an adult at 0.9.
        // HeroDresser::Head repeats the 1.1, so the two must change together.
        const float h = look_.child ? 1.3f : 1.1f;
        const auto S = [h](Vector3 v) { return v * h; };
        Part(kHead, "Face", PrimitiveType::Sphere, S({0.0f, 0.13f, 0.01f}),
             S({0.25f, 0.28f, 0.26f}), skin_);
        Part(kHead, "Nose", PrimitiveType::Box, S({0.0f, 0.12f, 0.135f}), S({0.035f, 0.05f, 0.04f}),
             skin_);
        if (look_.eyes) {
            auto dark = kit_.Cloth({0.08f, 0.07f, 0.09f, 1.0f}, 0.8f);
            for (const float side : {-1.0f, 1.0f}) {
                Part(kHead, "Eye", PrimitiveType::Sphere, S({0.05f * side, 0.155f, 0.118f}),
                     S({0.036f, 0.042f, 0.03f}), dark);
            }
        }
        auto hair = kit_.Cloth(look_.hairColor, 0.3f);
        auto hat = kit_.Cloth(look_.hatColor, 0.2f);
        // The hair is laid in two steps. This one gives every style but None a cap of hair, fuller
        // for Curly, and the chain below adds what hangs or sits behind for Long, Bun and
        // Ponytail.
        switch (look_.hair) {
            case Hair::None:
                break;
            case Hair::Curly:
                Part(kHead, "Hair", PrimitiveType::Sphere, S({0.0f, 0.2f, -0.015f}),
                     S({0.3f, 0.23f, 0.31f}), hair);
                break;
            default:
                Part(kHead, "Hair", PrimitiveType::Sphere, S({0.0f, 0.195f, -0.012f}),
                     S({0.272f, 0.2f, 0.285f}), hair);
                break;
        }
        if (look_.hair == Hair::Long) {
            // Down to the shoulders, framing the face.
            Part(kHead, "HairBack", PrimitiveType::Box, S({0.0f, 0.07f, -0.06f}),
                 S({0.31f, 0.32f, 0.16f}), hair);
        } else if (look_.hair == Hair::Bun) {
            Part(kHead, "Bun", PrimitiveType::Sphere, S({0.0f, 0.28f, -0.09f}),
                 S({0.13f, 0.13f, 0.13f}), hair);
        } else if (look_.hair == Hair::Ponytail) {
            Part(kHead, "Ponytail", PrimitiveType::Capsule, S({0.0f, 0.1f, -0.16f}),
                 S({0.08f, 0.12f, 0.08f}), hair, {-25.0f, 0.0f, 0.0f});
            for (const float side : {-1.0f, 1.0f}) {
                Part(kHead, "Sidelock", PrimitiveType::Box, S({0.125f * side, 0.12f, 0.02f}),
                     S({0.04f, 0.16f, 0.12f}), hair);
            }
        }
        // Headwear goes over the hair and does not replace it, so each piece must be a little
        // larger than the ordinary cap of hair, 0.272 by 0.285: the Cap is 0.28 by 0.29. Smaller
        // sizes would let the hair show through.
        switch (look_.headwear) {
            case Headwear::None:
                break;
            case Headwear::Cap:
                Part(kHead, "Cap", PrimitiveType::Sphere, S({0.0f, 0.21f, -0.005f}),
                     S({0.28f, 0.19f, 0.29f}), hat);
                Part(kHead, "Brim", PrimitiveType::Box, S({0.0f, 0.225f, 0.15f}),
                     S({0.2f, 0.02f, 0.13f}), hat, {-8.0f, 0.0f, 0.0f});
                break;
            case Headwear::Bandana:
                Part(kHead, "Bandana", PrimitiveType::Sphere, S({0.0f, 0.205f, -0.008f}),
                     S({0.278f, 0.18f, 0.29f}), hat);
                Part(kHead, "Knot", PrimitiveType::Sphere, S({0.0f, 0.19f, -0.15f}),
                     S({0.07f, 0.05f, 0.05f}), hat);
                break;
            case Headwear::PoliceCap: {
                Part(kHead, "Cap", PrimitiveType::Cylinder, S({0.0f, 0.27f, 0.0f}),
                     S({0.3f, 0.05f, 0.31f}), hat);
                Part(kHead, "Brim", PrimitiveType::Box, S({0.0f, 0.23f, 0.14f}),
                     S({0.22f, 0.02f, 0.1f}), kit_.Cloth({0.05f, 0.05f, 0.06f, 1.0f}, 0.7f),
                     {-10.0f, 0.0f, 0.0f});
                Part(kHead, "CapBadge", PrimitiveType::Box, S({0.0f, 0.27f, 0.155f}),
                     S({0.05f, 0.05f, 0.01f}), kit_.Cloth({1.0f, 0.82f, 0.25f, 1.0f}, 0.7f, 0.3f));
                break;
            }
            case Headwear::Beanie:
                Part(kHead, "Beanie", PrimitiveType::Sphere, S({0.0f, 0.22f, -0.005f}),
                     S({0.285f, 0.22f, 0.295f}), hat);
                break;
            case Headwear::Hood:
                Part(kHead, "Hood", PrimitiveType::Sphere, S({0.0f, 0.15f, -0.03f}),
                     S({0.31f, 0.33f, 0.31f}), hat);
                break;
        }
    }

    // The offsets run down the middle of the arm, with x at 0, so the same numbers serve both
    // sides and only the joints differ. A tank top bares the whole arm; other garments cover the
    // upper arm at least.
    void Arm(bool left, float b) {
        const HumanoidJoint upper = left ? kLeftUpperArm : kRightUpperArm;
        const HumanoidJoint fore = left ? kLeftForearm : kRightForearm;
        const HumanoidJoint hand = left ? kLeftHand : kRightHand;
        const auto sleeve = look_.garment == Garment::Tank ? skin_ : top_;
        Part(upper, "Shoulder", PrimitiveType::Sphere, {0.0f, -0.02f, 0.0f},
             {0.15f * b, 0.15f * b, 0.15f * b}, sleeve);
        Part(upper, "UpperArm", PrimitiveType::Capsule, {0.0f, -0.15f, 0.0f},
             {0.12f * b, 0.18f, 0.12f * b}, sleeve);
        Part(fore, "Forearm", PrimitiveType::Capsule, {0.0f, -0.13f, 0.0f},
             {0.1f * b, 0.155f, 0.1f * b}, SleevesToWrist(look_.garment) ? top_ : skin_);
        Part(hand, "Hand", PrimitiveType::Sphere, {0.0f, -0.05f, 0.0f}, {0.095f, 0.115f, 0.1f},
             hands_);
    }

    // Shorts and skirts differ at the thigh: shorts keep it in the bottom's material and bare only
    // the shin, a skirt or dress bares both, and otherwise both are covered.
    void Leg(bool left, float b) {
        const HumanoidJoint thigh = left ? kLeftThigh : kRightThigh;
        const HumanoidJoint shin = left ? kLeftShin : kRightShin;
        const HumanoidJoint foot = left ? kLeftFoot : kRightFoot;
        const bool skirted = look_.skirt || look_.garment == Garment::Dress;
        const bool bare = look_.shorts || skirted;
        Part(thigh, "Thigh", PrimitiveType::Capsule, {0.0f, -0.22f, 0.0f},
             {0.16f * b, 0.25f, 0.16f * b}, skirted ? skin_ : bottom_);
        Part(shin, "Shin", PrimitiveType::Capsule, {0.0f, -0.21f, 0.0f},
             {0.125f * b, 0.23f, 0.125f * b}, bare ? skin_ : bottom_);
        Part(foot, "Foot", PrimitiveType::Box, {0.0f, -0.03f, 0.05f}, {0.11f, 0.08f, 0.24f},
             shoes_);
    }

    PeopleKit& kit_;
    const BodyLook& look_;
    HumanoidModel& model_;
    std::shared_ptr<engine::Material> skin_, top_, bottom_, shoes_, hands_;
};

}  // namespace

// Null for a joint that has not been created, as in a model that was not built yet, so the result
// needs a check unless the model came from DressHumanoid.
engine::Transform* HumanoidModel::joint(HumanoidJoint j) const {
    GameObject* o = joints[static_cast<size_t>(j)];
    return o != nullptr ? o->transform() : nullptr;
}

// Looks up the kit's mesh for the primitive and leaves the rest to the overload below.
engine::GameObject* AddPart(PeopleKit& kit, engine::GameObject* joint, const std::string& name,
                            engine::PrimitiveType type, const engine::Vector3& position,
                            const engine::Vector3& size, std::shared_ptr<engine::Material> material,
                            const engine::Vector3& euler) {
    return AddPart(joint, name, kit.Mesh(type), position, size, std::move(material), euler);
}

// The size becomes the new object's scale, which its children would inherit. Hang further objects
// on the joint and not on a part, or they will be stretched too.
engine::GameObject* AddPart(engine::GameObject* joint, const std::string& name,
                            std::shared_ptr<engine::Mesh> mesh, const engine::Vector3& position,
                            const engine::Vector3& size, std::shared_ptr<engine::Material> material,
                            const engine::Vector3& euler) {
    GameObject* o = joint->runtime().CreateObject(name, joint->transform());
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalScale(size);
    o->transform()->SetLocalEulerAngles(euler);
    o->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    o->AddComponent<engine::MeshRenderer>()->SetMaterial(std::move(material));
    return o;
}

// The root must not have been dressed before: each call creates a new set of children and adds
// another animator.
HumanoidModel DressHumanoid(engine::GameObject& root, const BodyLook& look,
                            std::shared_ptr<const engine::AnimatorController> controller,
                            const BodyPalette* palette) {
    engine::Runtime& runtime = root.runtime();
    PeopleKit& kit = PeopleKit::Of(runtime);
    HumanoidModel model;
    model.root = &root;
    root.transform()->SetLocalScale(Vector3::one() * look.height);
    // On a root without children, these two and then the hips, first in kPlaces, make "Hips" the
    // third child, where the material switch expects it. Keep this order.
    model.markers = runtime.CreateObject("Markers", root.transform());
    model.effects = runtime.CreateObject("Effects", root.transform());
    GameObject* headTop = runtime.CreateObject("HeadTop", model.markers->transform());
    // About 0.1 above the crown of the head. An adult's face tops out near 1.68 + 0.143 + 0.154 =
    // 1.98, and a child's larger head near 2.03, hence the higher mark.
    headTop->transform()->SetLocalPosition({0.0f, look.child ? 2.15f : 2.08f, 0.0f});

    for (const JointPlace& place : kPlaces) {
        engine::Transform* up = place.parent == kHumanoidJointCount
                                    ? root.transform()
                                    : model.joints[static_cast<size_t>(place.parent)]->transform();
        GameObject* j = runtime.CreateObject(std::string(kHumanoidJointNames[place.joint]), up);
        Vector3 at = place.position;
        // Only x is stretched, so build and shoulder width change how far apart the limbs are but
        // not the figure's height. For a hero the upper arm ends up at (0.1 + 0.115) * 1.12 * 1.1,
        // about 0.265 from the middle, and the thigh at 0.095 * 1.12, about 0.106.
        if (place.joint == kLeftShoulder || place.joint == kRightShoulder ||
            place.joint == kLeftUpperArm || place.joint == kRightUpperArm) {
            at.x *= look.build * look.shoulders * (look.female ? 0.88f : 1.0f);
        } else if (place.joint == kLeftThigh || place.joint == kRightThigh) {
            at.x *= look.build * (look.female ? 1.06f : 1.0f);
        }
        j->transform()->SetLocalPosition(at);
        model.joints[static_cast<size_t>(place.joint)] = j;
    }
    Dresser(kit, look, model, palette).Dress();

    // Comes after the joints and parts, so the hierarchy is complete when the controller is set.
    model.animator = root.AddComponent<engine::Animator>();
    model.animator->SetController(std::move(controller));
    return model;
}

// For callers without an object of their own: it creates the root under `parent` and dresses that.
// The root's position is left to the caller, but its scale is already taken by the look's height.
HumanoidModel BuildHumanoid(engine::Runtime& runtime, engine::Transform* parent,
                            const BodyLook& look,
                            std::shared_ptr<const engine::AnimatorController> controller,
                            const std::string& name, const BodyPalette* palette) {
    GameObject* root = runtime.CreateObject(name, parent);
    return DressHumanoid(*root, look, std::move(controller), palette);
}

}  // namespace content
