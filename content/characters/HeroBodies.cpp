/*
 * Builds a hero as a plain humanoid in the suit's materials, then hangs the gear, cape and marker
 * objects on its joints. DressHeroModel drives this: it picks a row of kLooks, a pair of material
 * sets and a controller, lets DressHumanoid create the joints, and only then runs HeroDresser and
 * Marker, which need those joints. In-game bodies of one hero share the sets that PeopleKit keeps
 * under the hero's name, while a display body gets sets of its own. Materials are picked by
 * position, so Slot and the lists in MakeSets must keep the same order.
 */
#include "content/characters/HeroBodies.h"

#include <string>

#include "content/characters/BodyMaterialLink.h"
#include "content/characters/PeopleKit.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Vector3;

// The five looks, after the heroes of the menu's stage.
struct HeroLook {
    Color suit;
    // Besides boots, cuffs, emblem and belt, this also decides the visor's colour, which MakeSets
    // derives from it.
    Color trim;
    Color cape;
    bool mask;  // an eye mask; otherwise a visor
    bool shoulderPlates;
    bool crest;
    bool horns;
    bool crown;
    // Becomes BodyLook::height, the uniform scale of the whole model, so gear placed in model
    // units grows with it.
    float size;
};

// Indexed by hero, in the order of kHeroNames. The rows are filled by position, so a new field or
// a swapped flag in HeroLook shifts the gear of every row without an error from the compiler.
constexpr HeroLook kLooks[kHeroCount] = {
    {{0.25f, 0.62f, 0.95f, 1.0f},
     {0.92f, 0.97f, 1.0f, 1.0f},
     {0.08f, 0.16f, 0.4f, 1.0f},
     false,
     false,
     false,
     false,
     false,
     1.0f},
    {{0.1f, 0.6f, 0.6f, 1.0f},
     {0.8f, 0.85f, 0.9f, 1.0f},
     {0.05f, 0.3f, 0.32f, 1.0f},
     true,
     true,
     false,
     false,
     false,
     1.02f},
    {{0.42f, 0.22f, 0.7f, 1.0f},
     {0.6f, 0.9f, 1.0f, 1.0f},
     {0.18f, 0.08f, 0.35f, 1.0f},
     false,
     true,
     true,
     false,
     false,
     1.04f},
    {{0.75f, 0.12f, 0.16f, 1.0f},
     {0.95f, 0.95f, 1.0f, 1.0f},
     {0.35f, 0.04f, 0.08f, 1.0f},
     true,
     true,
     false,
     true,
     false,
     1.06f},
    {{0.12f, 0.12f, 0.14f, 1.0f},
     {1.0f, 0.78f, 0.2f, 1.0f},
     {0.5f, 0.36f, 0.05f, 1.0f},
     false,
     true,
     false,
     false,
     true,
     1.08f},
};

constexpr Color kHeroSkin{0.93f, 0.78f, 0.66f, 1.0f};
// The base body and the gear both multiply their widths and depths by this, which keeps belt,
// emblem and cape fitted to the torso when it changes.
constexpr float kBuild = 1.12f;

// Positions in MaterialSets::high and low. The suit must stay at 0, the entry that the body
// renderer shows.
enum Slot { kSuitMaterial, kTrimMaterial, kCapeMaterial, kSkinMaterial, kVisorMaterial };

std::shared_ptr<Material> Lit(const char* name, Color c, float smoothness, float glow) {
    auto m = Material::Lit(c, name);
    m->smoothness = smoothness;
    m->emission = {c.r * glow, c.g * glow, c.b * glow, 1.0f};
    return m;
}

// Makes new materials on each call, so whoever needs shared ones must go through HeroMaterialSet.
// Both lists hold the same colours in Slot order and differ in smoothness and glow.
MaterialSets MakeSets(const HeroLook& look) {
    // Darkens the trim and tints it towards blue, since red is cut the most: trim 0.92, 0.97, 1.0
    // becomes about 0.51, 0.68, 0.85.
    const Color visor{look.trim.r * 0.55f, look.trim.g * 0.7f, look.trim.b * 0.85f, 1.0f};
    MaterialSets sets;
    sets.high = {Lit("HeroSuit", look.suit, 0.55f, 0.0f), Lit("HeroTrim", look.trim, 0.6f, 0.55f),
                 Lit("HeroCape", look.cape, 0.3f, 0.0f), Lit("HeroSkin", kHeroSkin, 0.3f, 0.0f),
                 Lit("HeroVisor", visor, 0.85f, 0.8f)};
    sets.low = {Lit("HeroSuit", look.suit, 0.1f, 0.0f), Lit("HeroTrim", look.trim, 0.2f, 0.2f),
                Lit("HeroCape", look.cape, 0.1f, 0.0f), Lit("HeroSkin", kHeroSkin, 0.2f, 0.0f),
                Lit("HeroVisor", visor, 0.3f, 0.5f)};
    return sets;
}

// An object without a mesh, placed in the space of `on`, so it follows that joint or marker group
// as it moves.
GameObject* Marker(engine::Runtime& rt, GameObject* on, const char* name, Vector3 at,
                   Vector3 euler = {}) {
    GameObject* o = rt.CreateObject(name, on->transform());
    o->transform()->SetLocalPosition(at);
    o->transform()->SetLocalEulerAngles(euler);
    return o;
}

// The rescued man or girl, riding on the hero's back; hidden until picked up.
GameObject* Passenger(engine::Runtime& rt, const HumanoidModel& hero, bool girl) {
    BodyLook look;
    look.eyes = true;
    if (girl) {
        look.height = 0.62f;
        look.child = true;
        look.female = true;
        look.build = 0.95f;
        look.garment = Garment::Dress;
        look.top = {0.95f, 0.45f, 0.6f, 1.0f};
        look.hair = Hair::Ponytail;
        look.hairColor = {0.45f, 0.25f, 0.1f, 1.0f};
        look.shoes = {0.9f, 0.9f, 0.95f, 1.0f};
    } else {
        look.height = 0.9f;
        look.garment = Garment::LongSleeve;
        look.top = {0.95f, 0.7f, 0.2f, 1.0f};
        look.bottom = {0.2f, 0.3f, 0.5f, 1.0f};
        look.skin = {0.78f, 0.57f, 0.42f, 1.0f};
        look.hair = Hair::Short;
    }
    // The passenger's origin is at its feet, with the hips joint 1.0 above in model units, which
    // the root's scale turns into look.height. Lowering the root by that height cancels it: the
    // girl's root sits at -0.27 - 0.62 = -0.89, so her hips rest at -0.27 below the chest joint,
    // and the man's come out at the same spot.
    HumanoidModel p = BuildHumanoid(rt, hero.joint(kChest), look,
                                    PeopleKit::Of(rt).Person(Mood::Carried), girl ? "Girl" : "Man");
    // Its hips against the small of the hero's back.
    p.root->transform()->SetLocalPosition({0.0f, -0.27f - look.height, -0.3f * kBuild});
    p.root->SetActive(false);
    return p.root;
}

// Adds the hero's gear to a body that DressHumanoid has already built. It holds only references,
// to the kit, look, materials and model, so it must not outlive them; it is made and used within a
// single statement.
class HeroDresser {
public:
    HeroDresser(PeopleKit& kit, const HeroLook& look, const MaterialSets& sets, HumanoidModel& m)
        : kit_(kit), look_(look), m_(sets.high), body_(m) {}

    void Dress() {
        Head();
        Trunk();
        for (const bool left : {true, false}) {
            Limbs(left);
        }
    }

private:
    GameObject* Part(HumanoidJoint j, const char* name, PrimitiveType type, Vector3 at,
                     Vector3 size, Slot slot, Vector3 euler = {}) {
        return AddPart(kit_, body_.joints[static_cast<size_t>(j)], name, type, at, size,
                       m_[static_cast<size_t>(slot)], euler);
    }

    void Head() {
        // The head is drawn a tenth larger than its joint's rest size (HumanoidBody).
        const auto H = [](Vector3 v) { return v * 1.1f; };
        Part(kHead, "Jaw", PrimitiveType::Sphere, H({0.0f, 0.075f, 0.05f}), H({0.2f, 0.15f, 0.19f}),
             kSkinMaterial);
        if (look_.mask) {
            Part(kHead, "Mask", PrimitiveType::Box, H({0.0f, 0.165f, 0.105f}),
                 H({0.27f, 0.08f, 0.08f}), kTrimMaterial);
            for (const float side : {-1.0f, 1.0f}) {
                Part(kHead, "Eye", PrimitiveType::Box, H({0.052f * side, 0.168f, 0.147f}),
                     H({0.05f, 0.025f, 0.01f}), kVisorMaterial);
            }
        } else {
            Part(kHead, "Visor", PrimitiveType::Box, H({0.0f, 0.165f, 0.11f}),
                 H({0.25f, 0.065f, 0.07f}), kVisorMaterial);
        }
        // The tilt takes its sign from the side, so the two horns lean outwards as mirror images.
        if (look_.horns) {
            for (const float side : {-1.0f, 1.0f}) {
                Part(kHead, "Horn", PrimitiveType::Cone, H({0.09f * side, 0.285f, 0.0f}),
                     H({0.06f, 0.19f, 0.06f}), kTrimMaterial, {0.0f, 0.0f, -22.0f * side});
            }
        }
        if (look_.crown) {
            Part(kHead, "Crown", PrimitiveType::Cylinder, H({0.0f, 0.265f, 0.0f}),
                 H({0.255f, 0.035f, 0.265f}), kTrimMaterial);
            // The middle point is the tall one, 0.1 against 0.07. Comparing x with 0.0f exactly is
            // fine here because x comes straight from the list of literals.
            for (const float x : {-0.08f, 0.0f, 0.08f}) {
                Part(kHead, "CrownPoint", PrimitiveType::Cone, H({x, 0.32f, 0.08f}),
                     H({0.04f, x == 0.0f ? 0.1f : 0.07f, 0.04f}), kTrimMaterial);
            }
        }
        if (look_.crest) {
            Part(kHead, "Crest", PrimitiveType::Box, H({0.0f, 0.29f, -0.02f}),
                 H({0.03f, 0.09f, 0.24f}), kVisorMaterial, {-10.0f, 0.0f, 0.0f});
        }
    }

    void Trunk() {
        // Half the torso's depth of 0.25 * kBuild, plus a little: 0.14 + 0.008 = 0.148. The emblem
        // is 0.02 thick, so its back sinks 0.002 into the chest and leaves no gap.
        const float front = 0.125f * kBuild + 0.008f;
        Part(kChest, "Emblem", PrimitiveType::Box, {0.0f, 0.19f, front}, {0.12f, 0.12f, 0.02f},
             kTrimMaterial, {0.0f, 0.0f, 45.0f});
        Part(kSpine, "Belt", PrimitiveType::Box, {0.0f, 0.0f, 0.0f},
             {0.33f * kBuild, 0.06f, 0.215f * kBuild}, kTrimMaterial);
        // The cape hangs from a hinge across the shoulders, just off the back.
        GameObject* hinge = body_.joints[kCape];
        // Replaces the joint's general place at z -0.13. The back of this broader torso lies at
        // -0.14, so a cape left there would start inside it; -0.142 * 1.12 gives about -0.159.
        hinge->transform()->SetLocalPosition({0.0f, 0.31f, -0.142f * kBuild});
        // Gathered at the shoulders, flaring towards the hem; the lower half hangs from a fold
        // a little further back, so the cloth drapes rather than stands like a board.
        AddPart(body_.joints[kCape], "Cape", kit_.Taper(1.2f, 1.0f), {0.0f, -0.26f, 0.0f},
                {0.34f * kBuild, 0.52f, 0.03f}, m_[kCapeMaterial]);
        // The fold hangs from the joint and not from the "Cape" part, whose scale would squash the
        // hem. It sits at -0.51, just above the upper panel's lower edge at -0.52, so the panels
        // overlap. The hem's width of 0.41 carries on from the upper panel's flared edge, 0.34 *
        // 1.2 = 0.408.
        GameObject* fold = runtime().CreateObject("CapeFold", body_.joints[kCape]->transform());
        fold->transform()->SetLocalPosition({0.0f, -0.51f, 0.0f});
        fold->transform()->SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
        AddPart(fold, "CapeHem", kit_.Taper(1.2f, 1.0f), {0.0f, -0.26f, 0.0f},
                {0.41f * kBuild, 0.53f, 0.03f}, m_[kCapeMaterial]);
        Part(kChest, "Collar", PrimitiveType::Box, {0.0f, 0.325f, -0.1f},
             {0.4f * kBuild, 0.05f, 0.08f}, kCapeMaterial);
    }

    void Limbs(bool left) {
        const HumanoidJoint upper = left ? kLeftUpperArm : kRightUpperArm;
        const HumanoidJoint fore = left ? kLeftForearm : kRightForearm;
        const HumanoidJoint shin = left ? kLeftShin : kRightShin;
        Part(fore, "Cuff", PrimitiveType::Cylinder, {0.0f, -0.22f, 0.0f}, {0.125f, 0.04f, 0.125f},
             kTrimMaterial);
        Part(shin, "BootTop", PrimitiveType::Cylinder, {0.0f, -0.3f, 0.0f}, {0.155f, 0.05f, 0.155f},
             kTrimMaterial);
        Part(shin, "Boot", PrimitiveType::Capsule, {0.0f, -0.37f, 0.0f}, {0.14f, 0.08f, 0.14f},
             kTrimMaterial);
        // At 0.2 wide the plate encloses the body's own shoulder sphere, which is 0.15 * 1.12 =
        // 0.168.
        if (look_.shoulderPlates) {
            Part(upper, "ShoulderPlate", PrimitiveType::Sphere, {0.0f, -0.02f, 0.0f},
                 {0.2f, 0.15f, 0.2f}, kTrimMaterial);
        }
    }

    engine::Runtime& runtime() const { return body_.root->runtime(); }

    PeopleKit& kit_;
    const HeroLook& look_;
    const std::vector<std::shared_ptr<Material>>& m_;
    HumanoidModel& body_;
};

}  // namespace

// An index outside 0..4 falls back to hero 0. The kit hands out its stored sets by reference, and
// an empty high list means that they have not been made yet, so the first call fills them in place
// and later calls return the same materials.
const HeroMaterials& HeroMaterialSet(engine::Runtime& runtime, int index) {
    const int hero = index < 0 || index >= kHeroCount ? 0 : index;
    MaterialSets& sets = PeopleKit::Of(runtime).Sets(kHeroNames[static_cast<size_t>(hero)]);
    if (sets.high.empty()) {
        sets = MakeSets(kLooks[hero]);
    }
    return sets;
}

HeroModel BuildHeroModel(engine::Runtime& runtime, engine::Transform* parent, int index,
                         HeroUse use) {
    return DressHeroModel(*runtime.CreateObject("Model", parent), index, use);
}

HeroModel DressHeroModel(engine::GameObject& root, int index, HeroUse use) {
    engine::Runtime& runtime = root.runtime();
    const int hero = index < 0 || index >= kHeroCount ? 0 : index;
    const HeroLook& look = kLooks[hero];
    PeopleKit& kit = PeopleKit::Of(runtime);
    // A display body gets materials of its own: the menu's quality switch retunes them in
    // place, which must not reach the heroes of the game.
    MaterialSets own;
    if (use == HeroUse::Display) {
        own = MakeSets(look);
    }
    // Both choices are lvalues, so this refers to the chosen sets without copying them. `own` is
    // declared outside the branch because it must live as long as this reference.
    const MaterialSets& sets = use == HeroUse::Display ? own : HeroMaterialSet(runtime, hero);

    std::shared_ptr<const engine::AnimatorController> controller;
    switch (use) {
        case HeroUse::OnFoot:
            controller = kit.Person(Mood::Calm);
            break;
        case HeroUse::HoverBoard:
            controller = kit.Rider(RiderVehicle::HoverBoard, false);
            break;
        case HeroUse::HoverBike:
            controller = kit.Rider(RiderVehicle::HoverBike, false);
            break;
        case HeroUse::HoverCar:
            controller = kit.Rider(RiderVehicle::HoverCar, false);
            break;
        case HeroUse::Display:
            controller = kit.MenuHero();
            break;
    }

    // Only the shape matters here, as the palette below supplies the body's materials. LongSleeve
    // takes the suit down to the wrists and adds no shirt, badge or collar, and Hair::None leaves
    // room for crown, crest and horns.
    BodyLook body;
    body.height = look.size;
    body.build = kBuild;
    body.shoulders = 1.1f;
    body.hair = Hair::None;
    body.eyes = false;
    body.garment = Garment::LongSleeve;
    const BodyPalette palette{sets.high[kSkinMaterial], sets.high[kSuitMaterial],
                              sets.high[kSuitMaterial], sets.high[kTrimMaterial],
                              sets.high[kTrimMaterial]};
    HeroModel m;
    // Creates every joint used from here on. The controller is moved away and is empty afterwards.
    m.body = DressHumanoid(root, body, std::move(controller), &palette);
    // The head is a cowl of the suit, the face shows below the visor.
    if (engine::Transform* face = m.body.joint(kHead)->Find("Face")) {
        face->gameObject()->GetComponent<engine::MeshRenderer>()->SetMaterial(
            sets.high[kSuitMaterial]);
    }
    HeroDresser(kit, look, sets, m.body).Dress();

    m.lineStartPoint =
        Marker(runtime, m.body.joints[kRightHand], "LineStartPoint", {0.0f, -0.09f, 0.02f});
    m.spiralParent =
        Marker(runtime, m.body.joints[kRightForearm], "SpiralParent", {0.0f, -0.22f, 0.0f});
    // The arm hangs along -y at rest, so a turn of 90 degrees about x lays the holder's +z along
    // it.
    m.gunHolder = Marker(runtime, m.body.joints[kRightHand], "GunHolder", {0.0f, -0.07f, 0.02f},
                         {90.0f, 0.0f, 0.0f});
    m.eyeFireStartPoint =
        Marker(runtime, m.body.joints[kHead], "EyeFireStartPoint", {0.0f, 0.18f, 0.18f});
    // Dividing by the size cancels the root's scale: at 1.08 the local distance is about 27.8,
    // which comes out as 30 again. The height is left to scale, so that it stays level with the
    // eyes.
    m.eyeFireEndPoint =
        Marker(runtime, m.body.markers, "EyeFireEndPoint", {0.0f, 1.875f, 30.0f / look.size});
    // For the other uses both pointers stay null, so callers must check them.
    if (use == HeroUse::OnFoot) {
        m.man = Passenger(runtime, m.body, false);
        m.girl = Passenger(runtime, m.body, true);
    }

    // The link gets the renderer that DressHumanoid puts on the hips joint itself, together with
    // both sets, so that the body can be switched between them.
    auto* link = m.body.root->AddComponent<BodyMaterialLink>();
    link->body = m.body.joints[kHips]->GetComponent<engine::SkinnedMeshRenderer>();
    link->high = sets.high;
    link->low = sets.low;
    return m;
}

}  // namespace content
