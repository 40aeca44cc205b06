/*
 * Turns a description of looks into a finished person on a given object. The functions fill a
 * BodyLook from seeded draws or fixed values, pass it to DressHumanoid with what the kit gives for
 * the person's state, and then add props, an idle offset, physics and the enemy mark where they
 * apply. Props and the offset work on the returned model, so they can't come before it. Draws are
 * taken in code order from a generator built from the seed and a constant, so adding, removing or
 * moving one changes the people that existing seeds produce.
 */
#include "content/characters/CityPeople.h"

#include "content/characters/PeopleKit.h"
#include "content/characters/PeopleProps.h"
#include "content/characters/PersonRandom.h"
#include "core/GameLayers.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSpeedDriver.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

// Order matters in these tables: some people use fixed entries, such as kSkins[1] to kSkins[3],
// kHairs[1], kShoes[0] and kGangColours[0], so inserting a colour in front of those changes them.
constexpr Color kSkins[] = {
    {0.98f, 0.85f, 0.74f, 1.0f}, {0.93f, 0.76f, 0.62f, 1.0f}, {0.83f, 0.63f, 0.48f, 1.0f},
    {0.68f, 0.48f, 0.33f, 1.0f}, {0.52f, 0.36f, 0.25f, 1.0f}, {0.38f, 0.26f, 0.18f, 1.0f},
};
constexpr Color kHairs[] = {
    {0.07f, 0.06f, 0.06f, 1.0f}, {0.25f, 0.15f, 0.08f, 1.0f}, {0.45f, 0.28f, 0.14f, 1.0f},
    {0.88f, 0.74f, 0.45f, 1.0f}, {0.62f, 0.25f, 0.1f, 1.0f},  {0.72f, 0.72f, 0.74f, 1.0f},
};
constexpr Color kTops[] = {
    {0.88f, 0.22f, 0.2f, 1.0f},  {0.98f, 0.55f, 0.15f, 1.0f}, {0.98f, 0.85f, 0.25f, 1.0f},
    {0.55f, 0.8f, 0.25f, 1.0f},  {0.2f, 0.62f, 0.35f, 1.0f},  {0.15f, 0.65f, 0.68f, 1.0f},
    {0.45f, 0.75f, 0.95f, 1.0f}, {0.22f, 0.38f, 0.82f, 1.0f}, {0.52f, 0.32f, 0.75f, 1.0f},
    {0.95f, 0.5f, 0.7f, 1.0f},   {0.95f, 0.95f, 0.93f, 1.0f}, {0.5f, 0.52f, 0.55f, 1.0f},
};
constexpr Color kBottoms[] = {
    {0.25f, 0.38f, 0.62f, 1.0f}, {0.14f, 0.2f, 0.34f, 1.0f},  {0.1f, 0.1f, 0.12f, 1.0f},
    {0.72f, 0.62f, 0.42f, 1.0f}, {0.42f, 0.43f, 0.46f, 1.0f}, {0.4f, 0.27f, 0.17f, 1.0f},
    {0.9f, 0.88f, 0.84f, 1.0f},  {0.3f, 0.42f, 0.28f, 1.0f},
};
constexpr Color kShoes[] = {
    {0.1f, 0.08f, 0.07f, 1.0f}, {0.92f, 0.92f, 0.92f, 1.0f}, {0.4f, 0.25f, 0.14f, 1.0f},
    {0.2f, 0.3f, 0.6f, 1.0f},   {0.75f, 0.2f, 0.2f, 1.0f},
};
constexpr Color kDark[] = {
    {0.1f, 0.1f, 0.12f, 1.0f},
    {0.16f, 0.16f, 0.2f, 1.0f},
    {0.22f, 0.2f, 0.2f, 1.0f},
    {0.12f, 0.14f, 0.12f, 1.0f},
};
constexpr Color kGangColours[] = {
    {0.8f, 0.12f, 0.12f, 1.0f},
    {0.15f, 0.3f, 0.75f, 1.0f},
    {0.1f, 0.1f, 0.1f, 1.0f},
    {0.85f, 0.6f, 0.1f, 1.0f},
};

template <class T, size_t N>
const T& Pick(PersonRandom& r, const T (&options)[N]) {
    // N comes from the array itself, so a longer palette is picked up without other edits, though
    // it also shifts which colour a given seed lands on. The reference points into the table,
    // which lives as long as the program.
    return options[r.Below(static_cast<uint32_t>(N))];
}

// The body of every city person: capsule, kinematic body, and the feed of its ground speed.
void Physical(GameObject& root, bool walks) {
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.9f;
    // Half the height, which puts the bottom of the capsule at the root's origin, where the feet
    // stand.
    capsule->center = {0.0f, 0.95f, 0.0f};
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    // Only people who are moved about need their ground speed fed to the Animator; those who
    // stand, aim or cower are built with false.
    if (walks) {
        root.AddComponent<engine::AnimatorSpeedDriver>();
    }
}

void Enemy(GameObject& root) {
    root.tag = "Enemy";
    root.layer = game::layers::Enemy;
}

// Each person's idles start at their own point of the cycle.
void OwnRhythm(HumanoidModel& m, PersonRandom& r) {
    // Without this, people created together would breathe and shift in unison. It needs the
    // model's animator, so it runs after DressHumanoid.
    m.animator->SetFloat("CycleOffset", r.Unit());
}

PeopleKit& Kit(GameObject& root) {
    return PeopleKit::Of(root.runtime());
}

}  // namespace

BodyLook WalkerLook(uint32_t seed) {
    // The second number is this function's own, so other code using the same seed, such as
    // DressWalker's idle offset, draws from a generator set up differently.
    PersonRandom r(seed, 0x57a1c3u);
    BodyLook look;
    // Half the looks are women's: every odd seed.
    look.female = (seed & 1u) == 1u;
    look.skin = Pick(r, kSkins);
    look.hairColor = Pick(r, kHairs);
    look.top = Pick(r, kTops);
    look.bottom = Pick(r, kBottoms);
    look.shoes = Pick(r, kShoes);
    look.inner = Pick(r, kTops);
    look.hatColor = Pick(r, kTops);
    // The two ranges overlap between 0.92 and 0.95, so a tall woman can stand above a short man.
    look.height = look.female ? r.Range(0.86f, 0.95f) : r.Range(0.92f, 1.02f);
    look.build = r.Range(0.9f, 1.15f);
    // One draw out of ten sets the odds through the thresholds below. For women, 0 to 3 is a dress
    // and the other three garments get two values each; for men, 0 to 3 is a T-shirt, 8 a tank top
    // and 9 a suit.
    const uint32_t garment = r.Below(10);
    if (look.female) {
        look.garment = garment < 4   ? Garment::Dress
                       : garment < 6 ? Garment::TShirt
                       : garment < 8 ? Garment::Jacket
                                     : Garment::LongSleeve;
        // Repeated entries are weights: Long fills two of the five places here, and Short three of
        // five in the men's list.
        const Hair hairs[] = {Hair::Long, Hair::Bun, Hair::Ponytail, Hair::Curly, Hair::Long};
        look.hair = hairs[r.Below(5)];
        // The chance is drawn only when the garment isn't a dress, so the number of draws taken
        // before the later choices differs from seed to seed.
        look.skirt = look.garment != Garment::Dress && r.Chance(0.4f);
    } else {
        look.garment = garment < 4   ? Garment::TShirt
                       : garment < 6 ? Garment::Jacket
                       : garment < 8 ? Garment::LongSleeve
                       : garment < 9 ? Garment::Tank
                                     : Garment::Suit;
        const Hair hairs[] = {Hair::Short, Hair::Short, Hair::Curly, Hair::None, Hair::Short};
        look.hair = hairs[r.Below(5)];
        look.shoulders = r.Range(1.0f, 1.12f);
    }
    // Shorts go only with a T-shirt and never with a skirt, since both would dress the same legs.
    look.shorts = look.garment == Garment::TShirt && !look.skirt && r.Chance(0.3f);
    if (r.Chance(0.2f)) {
        look.headwear = r.Chance(0.6f) ? Headwear::Cap : Headwear::Beanie;
    }
    // A suit replaces the colours drawn earlier: one dark shade for jacket and trousers, a fresh
    // shirt colour and the first pair of shoes. It comes last so that nothing overwrites the
    // match.
    if (look.garment == Garment::Suit) {
        look.top = Pick(r, kDark);
        look.bottom = look.top;
        look.inner = Pick(r, kTops);
        look.shoes = kShoes[0];
    }
    return look;
}

HumanoidModel DressWalker(GameObject& root, uint32_t seed) {
    PersonRandom r(seed, 0x9d2bu);
    // The look has its own generator inside WalkerLook, so r serves only the idle offset here, and
    // WalkerLook(seed) called elsewhere describes this same walker.
    HumanoidModel m = DressHumanoid(root, WalkerLook(seed), Kit(root).Person(Mood::Calm));
    OwnRhythm(m, r);
    Physical(root, true);
    return m;
}

HumanoidModel DressGangster(GameObject& root, uint32_t seed, bool armed) {
    PersonRandom r(seed, 0x6a9u);
    BodyLook look;
    look.skin = Pick(r, kSkins);
    look.hairColor = Pick(r, kHairs);
    look.top = Pick(r, kDark);
    look.bottom = Pick(r, kDark);
    look.inner = Pick(r, kGangColours);
    look.hatColor = Pick(r, kGangColours);
    // Only the first two entries, black or white, can come up.
    look.shoes = kShoes[r.Below(2)];
    look.garment = r.Chance(0.5f) ? Garment::Jacket : Garment::Tank;
    look.headwear = r.Chance(0.5f) ? Headwear::Bandana : Headwear::Cap;
    look.height = r.Range(0.95f, 1.04f);
    look.build = r.Range(1.05f, 1.25f);
    look.shoulders = r.Range(1.05f, 1.18f);
    HumanoidModel m =
        DressHumanoid(root, look, Kit(root).Person(armed ? Mood::Aiming : Mood::Calm));
    if (armed) {
        AddPistol(m);
    }
    OwnRhythm(m, r);
    Physical(root, true);
    Enemy(root);
    return m;
}

HumanoidModel DressSniper(GameObject& root) {
    // There is no seed, so snipers all look alike, and they get neither an idle offset nor a speed
    // driver.
    BodyLook look;
    look.skin = kSkins[2];
    look.top = {0.22f, 0.26f, 0.18f, 1.0f};
    look.bottom = {0.16f, 0.18f, 0.14f, 1.0f};
    look.shoes = kShoes[0];
    look.garment = Garment::LongSleeve;
    look.headwear = Headwear::Beanie;
    look.hatColor = {0.1f, 0.1f, 0.1f, 1.0f};
    look.build = 1.1f;
    HumanoidModel m = DressHumanoid(root, look, Kit(root).Person(Mood::Aiming));
    AddRifle(m);
    AddSunglasses(m);
    Physical(root, false);
    Enemy(root);
    return m;
}

HumanoidModel DressBomber(GameObject& root, bool terrorist) {
    BodyLook look;
    look.skin = terrorist ? kSkins[3] : kSkins[1];
    look.top = terrorist ? Color{0.12f, 0.12f, 0.12f, 1.0f} : Color{0.45f, 0.42f, 0.38f, 1.0f};
    look.bottom = terrorist ? Color{0.2f, 0.22f, 0.18f, 1.0f} : Color{0.25f, 0.3f, 0.42f, 1.0f};
    look.shoes = kShoes[0];
    look.garment = Garment::LongSleeve;
    look.headwear = Headwear::Hood;
    // The plain bomber's hood takes the colour of the top, so the two read as one garment; this
    // has to follow the assignment of look.top.
    look.hatColor = terrorist ? Color{0.08f, 0.08f, 0.08f, 1.0f} : look.top;
    look.build = 1.05f;
    HumanoidModel m = DressHumanoid(root, look, Kit(root).Person(Mood::Calm));
    AddExplosiveVest(m);
    if (terrorist) {
        AddSunglasses(m);
    }
    Physical(root, true);
    Enemy(root);
    return m;
}

HumanoidModel DressCriminal(GameObject& root, uint32_t seed) {
    PersonRandom r(seed, 0xc1u);
    BodyLook look;
    look.skin = Pick(r, kSkins);
    look.hairColor = Pick(r, kHairs);
    look.top = Pick(r, kDark);
    // Copied rather than drawn again, so jacket and trousers always match.
    look.bottom = look.top;
    look.inner = kGangColours[0];
    look.shoes = kShoes[0];
    look.garment = Garment::Suit;
    look.hair = r.Chance(0.7f) ? Hair::Short : Hair::None;
    look.build = r.Range(1.0f, 1.2f);
    HumanoidModel m = DressHumanoid(root, look, Kit(root).Person(Mood::Calm));
    AddDocumentCase(m);
    AddSunglasses(m);
    OwnRhythm(m, r);
    Physical(root, true);
    Enemy(root);
    return m;
}

HumanoidModel DressPolice(GameObject& root, uint32_t seed) {
    PersonRandom r(seed, 0x9011u);
    BodyLook look;
    look.skin = Pick(r, kSkins);
    look.hairColor = Pick(r, kHairs);
    look.top = {0.16f, 0.28f, 0.62f, 1.0f};
    look.bottom = {0.1f, 0.14f, 0.3f, 1.0f};
    look.shoes = kShoes[0];
    look.garment = Garment::Uniform;
    look.headwear = Headwear::PoliceCap;
    look.hatColor = {0.1f, 0.14f, 0.3f, 1.0f};
    look.female = r.Chance(0.3f);
    // Hair follows from the draw just above, so that line has to come first.
    look.hair = look.female ? Hair::Bun : Hair::Short;
    look.height = r.Range(0.95f, 1.03f);
    HumanoidModel m = DressHumanoid(root, look, Kit(root).Person(Mood::Calm));
    OwnRhythm(m, r);
    Physical(root, true);
    return m;
}

HumanoidModel DressSchoolBoy(GameObject& root) {
    BodyLook look;
    look.child = true;
    // The child flag and the height are set separately, and the girl in DressRescued does the same
    // with 0.62.
    look.height = 0.66f;
    look.skin = kSkins[1];
    look.hairColor = kHairs[1];
    look.top = {0.95f, 0.95f, 0.97f, 1.0f};
    look.bottom = {0.14f, 0.2f, 0.4f, 1.0f};
    look.shoes = kShoes[0];
    look.garment = Garment::TShirt;
    look.shorts = true;
    look.headwear = Headwear::Cap;
    look.hatColor = {0.14f, 0.2f, 0.4f, 1.0f};
    HumanoidModel m = DressHumanoid(root, look, Kit(root).Person(Mood::Cower));
    AddBackpack(m);
    Physical(root, false);
    return m;
}

HumanoidModel DressRescued(GameObject& root, bool girl) {
    BodyLook look;
    // The branches set different fields, and whatever one leaves out keeps BodyLook's default: the
    // girl's skin, for example, or the man's hair.
    if (girl) {
        look.child = true;
        look.female = true;
        look.height = 0.62f;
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
    }
    HumanoidModel m = DressHumanoid(root, look, Kit(root).Person(Mood::Calm));
    Physical(root, false);
    return m;
}

HumanoidModel DressFiredBody(GameObject& root) {
    BodyLook look;
    look.skin = {0.1f, 0.08f, 0.07f, 1.0f};
    look.top = {0.14f, 0.1f, 0.08f, 1.0f};
    look.bottom = {0.08f, 0.07f, 0.06f, 1.0f};
    look.shoes = {0.05f, 0.05f, 0.05f, 1.0f};
    look.hairColor = {0.05f, 0.05f, 0.05f, 1.0f};
    look.hair = Hair::None;
    look.eyes = false;
    look.garment = Garment::Tank;
    // The kit's Charred takes the place of a mood. Physical isn't called, so this body gets no
    // capsule, rigid body or speed driver here.
    HumanoidModel m = DressHumanoid(root, look, Kit(root).Charred());
    // Embers glowing through the char.
    for (const HumanoidJoint j : {kChest, kLeftThigh, kRightUpperArm}) {
        // The same offset is used on all three joints and is relative to the joint, so the embers
        // stay on the limbs however the body slumps.
        AddPart(Kit(root), m.joints[j], "Ember", engine::PrimitiveType::Sphere,
                {0.05f, -0.1f, 0.1f}, {0.08f, 0.06f, 0.05f},
                Kit(root).Cloth({1.0f, 0.35f, 0.05f, 1.0f}, 0.5f, 1.5f));
    }
    return m;
}

void DressChattingPair(GameObject& root, uint32_t seed) {
    engine::Runtime& rt = root.runtime();
    for (int i = 0; i < 2; ++i) {
        GameObject* talker = rt.CreateObject(i == 0 ? "Talker1" : "Talker2", root.transform());
        // The two stand 0.9 apart on the z axis, and the second is turned by 180 degrees to face
        // the first.
        talker->transform()->SetLocalPosition({0.0f, 0.0f, i == 0 ? -0.45f : 0.45f});
        talker->transform()->SetLocalEulerAngles({0.0f, i == 0 ? 0.0f : 180.0f, 0.0f});
        // Doubling the seed gives a pair two neighbouring looks: seed 5 yields 10 and 11.
        // WalkerLook makes odd seeds female, so Talker1 is always a man and Talker2 a woman, and
        // consecutive pair seeds don't share a look.
        HumanoidModel m = DressHumanoid(*talker, WalkerLook(seed * 2u + static_cast<uint32_t>(i)),
                                        PeopleKit::Of(rt).Person(Mood::Talking));
        // Adding the index gives the two talkers different generators from one seed, so their
        // idles aren't tied together.
        PersonRandom r(seed, static_cast<uint32_t>(i) + 7u);
        OwnRhythm(m, r);
        Physical(*talker, false);
    }
}

}  // namespace content
