/*
 * Turns a vehicle kind and a paint index into a tree of parts under a root object. For cars the
 * kind first picks a static side outline; shell, glass, trim, lamps, wheels, glow and collider are
 * then read from that one shape, while paint, tint and a few extras still look at the kind. Vans
 * and trucks go to their own builders, and tag and layer are set afterwards in the same way for
 * all. Mesh keys come from the shape, so kinds with one shape use the same keys. Repainting later
 * finds the painted part by its child name.
 */
#include "content/models/CarModels.h"

#include <vector>

#include "content/models/CarParts.h"
#include "content/models/ModelKit.h"
#include "content/models/ModelMeshBuilder.h"
#include "content/models/WorkVehicleModels.h"
#include "core/GameLayers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// A car from the side: the body's outline, the glass house on it and the roof slab over
// that (points (z, y), counter-clockwise), their half widths low and high, the wheels and
// where the lamps sit.
struct CarShape {
    // Ends up in the mesh keys ("Body", "Glass" or "Trim" plus this), so no two shapes may share
    // it. It names the shape and not the kind: a taxi's shell is "BodySedan".
    const char* key;
    // The first point must lie on the underside, because TrimMesh takes the height of the bumpers
    // from it.
    std::vector<Vector2> body;
    float bodyLow, bodyHigh;
    // The order of the points counts: 0 is the rear foot, 1 the front foot, where the mirrors are
    // hung, then the top edge from front to rear. The feet lie a little below the body's upper
    // edge, so no gap opens between glass and paint.
    std::vector<Vector2> cabin;
    float cabinLow, cabinHigh;
    // Points 0 and 1 are the lower rear and front corners; their middle in z is where signs and
    // light bars stand. The slab starts below the top of the cabin and is slightly wider than
    // cabinHigh, so it covers the upper edge of the glass.
    std::vector<Vector2> roof;
    float roofHalf;
    WheelLayout wheels;
    // In head and tail, x is the distance of each lamp from the middle, y its height and z the end
    // of the car, which also places the bumpers. The third vector is the size of a single lamp.
    Vector3 head, tail, lamp;
    // Set by hand, not worked out from the outline, so it has to follow when the body changes. The
    // sedan's outline runs from -2.27 to 2.26, which is 4.53, and 4.55 is entered; the glow and
    // the collider use this number.
    float length;
};

// Made on the first call and kept until the program ends, so the references that ShapeOf hands out
// stay valid. The values are matched to CarShape by position: a field added there needs its value
// at the same place in each shape. The taxi and the police car use this outline too.
const CarShape& SedanShape() {
    static const CarShape shape{"Sedan",
                                {{-2.2f, 0.3f},
                                 {2.18f, 0.3f},
                                 {2.26f, 0.45f},
                                 {2.25f, 0.72f},
                                 {1.2f, 0.93f},
                                 {-1.35f, 0.98f},
                                 {-2.18f, 0.94f},
                                 {-2.26f, 0.7f},
                                 {-2.27f, 0.45f}},
                                0.9f,
                                0.84f,
                                {{-1.3f, 0.9f}, {1.1f, 0.88f}, {0.3f, 1.4f}, {-0.95f, 1.42f}},
                                0.8f,
                                0.66f,
                                {{-0.98f, 1.38f}, {0.33f, 1.36f}, {0.27f, 1.45f}, {-0.93f, 1.46f}},
                                0.69f,
                                {0.36f, 0.26f, {1.38f, -1.38f}, 0.8f},
                                {0.62f, 0.62f, 2.25f},
                                {0.66f, 0.64f, -2.27f},
                                {0.4f, 0.13f, 0.06f},
                                4.55f};
    return shape;
}

// The cabin reaches almost to the tail: its rear foot is at -1.88 with the body ending at -2.02,
// where the sedan's stops at -1.3 and leaves a boot.
const CarShape& HatchbackShape() {
    static const CarShape shape{"Hatchback",
                                {{-1.95f, 0.3f},
                                 {1.93f, 0.3f},
                                 {2.01f, 0.45f},
                                 {2.0f, 0.7f},
                                 {1.05f, 0.92f},
                                 {-1.75f, 0.97f},
                                 {-2.0f, 0.88f},
                                 {-2.02f, 0.45f}},
                                0.88f,
                                0.82f,
                                {{-1.88f, 0.86f}, {0.95f, 0.86f}, {0.22f, 1.42f}, {-1.74f, 1.44f}},
                                0.8f,
                                0.67f,
                                {{-1.78f, 1.4f}, {0.26f, 1.38f}, {0.21f, 1.47f}, {-1.72f, 1.48f}},
                                0.7f,
                                {0.34f, 0.25f, {1.25f, -1.25f}, 0.78f},
                                {0.6f, 0.6f, 2.0f},
                                {0.7f, 0.72f, -2.02f},
                                {0.34f, 0.14f, 0.06f},
                                4.05f};
    return shape;
}

// The underside is at 0.42, the same as the tyre radius. AddWheels puts the wheel centres one
// radius above the ground, so they lie level with the lower edge of the body.
const CarShape& SuvShape() {
    static const CarShape shape{"SUV",
                                {{-2.3f, 0.42f},
                                 {2.28f, 0.42f},
                                 {2.36f, 0.55f},
                                 {2.35f, 0.92f},
                                 {1.45f, 1.12f},
                                 {-2.25f, 1.15f},
                                 {-2.36f, 1.0f},
                                 {-2.37f, 0.55f}},
                                0.98f,
                                0.94f,
                                {{-2.2f, 1.06f}, {1.32f, 1.06f}, {0.62f, 1.78f}, {-2.1f, 1.8f}},
                                0.88f,
                                0.78f,
                                {{-2.14f, 1.76f}, {0.66f, 1.74f}, {0.6f, 1.84f}, {-2.08f, 1.85f}},
                                0.8f,
                                {0.42f, 0.3f, {1.5f, -1.5f}, 0.84f},
                                {0.66f, 0.8f, 2.36f},
                                {0.72f, 0.86f, -2.37f},
                                {0.4f, 0.16f, 0.06f},
                                4.75f};
    return shape;
}

// The spoiler in TrimMesh is placed with fixed numbers that fit this rear deck, about 0.8 high at
// z -1.98. Move the deck and the spoiler has to be moved with it.
const CarShape& SportsShape() {
    static const CarShape shape{"SportsCar",
                                {{-2.15f, 0.25f},
                                 {2.15f, 0.25f},
                                 {2.24f, 0.36f},
                                 {2.2f, 0.52f},
                                 {0.9f, 0.78f},
                                 {-1.7f, 0.82f},
                                 {-2.15f, 0.78f},
                                 {-2.22f, 0.55f}},
                                0.96f,
                                0.88f,
                                {{-1.3f, 0.72f}, {0.85f, 0.7f}, {0.0f, 1.14f}, {-0.85f, 1.14f}},
                                0.8f,
                                0.62f,
                                {{-0.89f, 1.1f}, {0.03f, 1.1f}, {-0.02f, 1.17f}, {-0.84f, 1.17f}},
                                0.64f,
                                {0.34f, 0.3f, {1.35f, -1.35f}, 0.82f},
                                {0.64f, 0.45f, 2.21f},
                                {0.68f, 0.66f, -2.2f},
                                {0.44f, 0.08f, 0.08f},
                                4.45f};
    return shape;
}

// The front foot of the cabin is at 0.5 and the nose at 2.42, which leaves a bonnet of 1.92 for
// the scoop that TrimMesh places with fixed numbers. The axles are not symmetrical here: 1.5 in
// front, -1.45 behind.
const CarShape& MuscleShape() {
    static const CarShape shape{
        "Muscle",
        {{-2.35f, 0.3f},
         {2.35f, 0.3f},
         {2.42f, 0.46f},
         {2.4f, 0.78f},
         {0.6f, 0.96f},
         {-1.6f, 1.0f},
         {-2.35f, 0.96f},
         {-2.42f, 0.5f}},
        0.96f,
        0.9f,
        {{-1.6f, 0.9f}, {0.5f, 0.9f}, {-0.15f, 1.38f}, {-1.25f, 1.4f}},
        0.82f,
        0.7f,
        {{-1.29f, 1.36f}, {-0.11f, 1.35f}, {-0.16f, 1.43f}, {-1.24f, 1.44f}},
        0.72f,
        {0.38f, 0.3f, {1.5f, -1.45f}, 0.84f},
        {0.64f, 0.66f, 2.41f},
        {0.68f, 0.72f, -2.42f},
        {0.38f, 0.12f, 0.06f},
        4.85f};
    return shape;
}

const CarShape& ShapeOf(CarKind kind) {
    switch (kind) {
        case CarKind::Hatchback:
            return HatchbackShape();
        case CarKind::Suv:
        case CarKind::KidnapperCar:
            return SuvShape();
        case CarKind::SportsCar:
            return SportsShape();
        case CarKind::GangsterCar:
            return MuscleShape();
        // Sedan, taxi and police car land here. Vans and trucks would as well, but FillCar sends
        // them elsewhere before a shape is asked for.
        default:
            return SedanShape();
    }
}

// The highest y of an outline, 1.46 for the sedan's roof. The search starts from 0, the ground, so
// an empty outline gives 0.
float Top(const std::vector<Vector2>& outline) {
    float top = 0.0f;
    for (const Vector2& p : outline) {
        top = std::max(top, p.y);
    }
    return top;
}

// The painted shell: the body and the roof slab in one mesh.
std::shared_ptr<engine::Mesh> BodyMesh(ModelKit& kit, const CarShape& s) {
    // There is no NextSubMesh between the two profiles, so a single paint material covers both and
    // repainting changes them together. The roof gets the same half width low and high, which
    // keeps its sides upright, while the body narrows towards the top.
    return kit.Mesh(std::string("Body") + s.key, [&] {
        ModelMeshBuilder b(std::string("Body") + s.key);
        b.Profile(s.body, s.bodyLow, s.bodyHigh);
        b.Profile(s.roof, s.roofHalf, s.roofHalf);
        return b.Build();
    });
}

// Kept apart from the shell so that it can carry its own material, clear or tinted, over the same
// geometry. For the sedan the half width goes from 0.8 at the feet to 0.66 under the roof.
std::shared_ptr<engine::Mesh> GlassMesh(ModelKit& kit, const CarShape& s) {
    return kit.Mesh(std::string("Glass") + s.key, [&] {
        ModelMeshBuilder b(std::string("Glass") + s.key);
        b.Profile(s.cabin, s.cabinLow, s.cabinHigh);
        return b.Build();
    });
}

// Bumpers front and back, a grille between the head lamps, the mirrors and what the kind
// adds (a spoiler, roof rails, a bonnet scoop).
std::shared_ptr<engine::Mesh> TrimMesh(ModelKit& kit, const CarShape& s, CarKind kind) {
    // The key holds the shape but not the kind, so whatever the kind adds below must be the same
    // for all kinds of one shape. That holds now: both SUV kinds get rails, and sedan, taxi and
    // police car get nothing extra. An extra for just one of them needs its own key or its own
    // part.
    const std::string key = std::string("Trim") + s.key;
    return kit.Mesh(key, [&] {
        ModelMeshBuilder b(key);
        const float front = s.head.z;
        const float back = s.tail.z;
        // The bumpers stand 0.02 out of the body on each side: the sedan gets 0.9 * 2 + 0.04 =
        // 1.84. Their middle is 0.12 above the underside, here 0.42.
        const float width = s.bodyLow * 2.0f + 0.04f;
        const float bumperY = s.body.front().y + 0.12f;
        b.Box({0.0f, bumperY, front - 0.04f}, {width, 0.18f, 0.2f});
        b.Box({0.0f, bumperY, back + 0.04f}, {width, 0.18f, 0.2f});
        // Fills the space between the inner edges of the lamps and leaves 0.04 free at each. For
        // the sedan those edges are at 0.62 - 0.2 = 0.42 on either side, a gap of 0.84, and the
        // grille is 1.24 - 0.4 - 0.08 = 0.76 wide.
        b.Box({0.0f, s.head.y, front + 0.005f},
              {s.head.x * 2.0f - s.lamp.x - 0.08f, s.lamp.y, 0.05f});
        // The foot of the windscreen. Outline points are (z, y), so mirror.x is used as z and
        // mirror.y as the height.
        const Vector2 mirror = s.cabin[1];
        for (float side : {-1.0f, 1.0f}) {
            b.Box({side * (s.cabinLow + 0.1f), mirror.y + 0.08f, mirror.x - 0.2f},
                  {0.16f, 0.1f, 0.14f});
        }
        if (kind == CarKind::SportsCar) {
            b.Box({0.0f, 1.0f, -1.98f}, {1.7f, 0.05f, 0.32f});
            for (float side : {-1.0f, 1.0f}) {
                // The posts reach from 0.78 to 0.98. Their feet sink into the deck and their tops
                // into the underside of the wing at 0.975, so no gap shows at either end.
                b.Box({side * 0.6f, 0.88f, -1.98f}, {0.05f, 0.2f, 0.12f});
            }
        }
        if (kind == CarKind::Suv || kind == CarKind::KidnapperCar) {
            for (float side : {-1.0f, 1.0f}) {
                // With a length of 2.4 round z -0.7 the rails run from -1.9 to 0.5, inside the
                // roof's upper edge from -2.08 to 0.6.
                b.Box({side * 0.62f, Top(s.roof) + 0.05f, -0.7f}, {0.05f, 0.06f, 2.4f});
            }
        }
        if (kind == CarKind::GangsterCar) {
            b.Box({0.0f, 0.95f, 1.25f}, {0.5f, 0.12f, 0.8f});
        }
        return b.Build();
    });
}

// Four kinds have fixed colours whatever the index says, and the rest take the kit's paint of that
// index. Each fixed colour has its own material name, since a name has to stand for one look.
std::shared_ptr<engine::Material> BodyPaint(ModelKit& kit, CarKind kind, int paint) {
    switch (kind) {
        case CarKind::Taxi:
            return kit.Lit("PaintTaxi", {1.0f, 0.78f, 0.08f, 1.0f}, 0.65f);
        case CarKind::PoliceCar:
            return kit.Lit("PaintPolice", {0.95f, 0.96f, 0.98f, 1.0f}, 0.65f);
        case CarKind::GangsterCar:
            // Even picks black and odd picks red, so 4 is black and 5 is red.
            return paint % 2 == 0 ? kit.Lit("PaintGangsterBlack", {0.05f, 0.05f, 0.06f, 1.0f}, 0.8f)
                                  : kit.Lit("PaintGangsterRed", {0.36f, 0.03f, 0.05f, 1.0f}, 0.8f);
        case CarKind::KidnapperCar:
            return kit.Lit("PaintKidnapper", {0.13f, 0.14f, 0.16f, 1.0f}, 0.55f);
        default:
            return kit.Paint(paint);
    }
}

bool Tinted(CarKind kind) {
    return kind == CarKind::GangsterCar || kind == CarKind::KidnapperCar;
}

// The taxi's roof sign, the police car's light bar and a stripe along the sides.
void AddKindExtras(engine::GameObject& root, const CarShape& s, CarKind kind) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    engine::Transform* t = root.transform();
    // For the taxi and the police car this is the sedan's roof: top 1.46, middle (-0.98 + 0.33) /
    // 2 = -0.325. Signs and bars placed from these two values follow the outline when it changes.
    const float roof = Top(s.roof);
    const float roofMiddle = (s.roof[0].x + s.roof[1].x) * 0.5f;
    if (kind == CarKind::Taxi) {
        AddPart(t, "RoofSign", kit.Primitive(engine::PrimitiveType::Box),
                kit.Bright("TaxiSign", {1.0f, 0.95f, 0.7f, 1.0f}), {0.0f, roof + 0.11f, roofMiddle},
                {0.62f, 0.2f, 0.28f});
        // Point filtering keeps the edges of the checks hard, and the texture scale repeats the
        // pattern 12 times along the stripe but once up its height, so the checks are not drawn
        // out over its 3.2 length.
        auto checks = kit.Material("TaxiChecks", [] {
            auto m = engine::Material::Lit(Color::white(), "TaxiChecks");
            m->mainTexture =
                engine::Texture2D::Checker(64, 2, {0.06f, 0.06f, 0.06f, 1.0f}, Color::white());
            m->mainTexture->filterMode = engine::FilterMode::Point;
            m->textureScale = {12.0f, 1.0f};
            return m;
        });
        // One box right through the car makes the stripe on both sides. Its half width of 0.88 is
        // less than bodyLow, but the body has already narrowed to about 0.86 at this height, so
        // the stripe still shows.
        AddPart(t, "Stripe", kit.Primitive(engine::PrimitiveType::Box), checks, {0.0f, 0.78f, 0.0f},
                {s.bodyLow * 2.0f - 0.04f, 0.1f, 3.2f});
    }
    if (kind == CarKind::PoliceCar) {
        // Three sub meshes in a fixed order: the base, the lamp on the left (-x) and the lamp on
        // the right. The lamps start at 0.02 and the base ends at 0.03, so they sit in it without
        // a gap.
        auto bar = kit.Mesh("PoliceLightBar", [] {
            ModelMeshBuilder b("PoliceLightBar");
            b.Box({0.0f, 0.0f, 0.0f}, {1.1f, 0.06f, 0.3f});
            b.NextSubMesh();
            b.Box({-0.3f, 0.08f, 0.0f}, {0.44f, 0.12f, 0.24f});
            b.NextSubMesh();
            b.Box({0.3f, 0.08f, 0.0f}, {0.44f, 0.12f, 0.24f});
            return b.Build();
        });
        engine::GameObject* lights =
            AddPart(t, "LightBar", bar, kit.Lit("Trim", {0.16f, 0.17f, 0.19f, 1.0f}, 0.4f),
                    {0.0f, roof + 0.03f, roofMiddle});
        auto* r = lights->GetComponent<engine::MeshRenderer>();
        // Materials go to sub meshes by position. AddPart has set the first, for the base, so red
        // must be pushed before blue to land on the left lamp.
        r->materials.push_back(kit.Bright("SirenRed", {1.0f, 0.12f, 0.12f, 1.0f}));
        r->materials.push_back(kit.Bright("SirenBlue", {0.15f, 0.35f, 1.0f, 1.0f}));
        // Lower than the taxi's stripe, where the body is wider, so this box stands 0.01 beyond
        // bodyLow on each side.
        AddPart(t, "Stripe", kit.Primitive(engine::PrimitiveType::Box),
                kit.Lit("PoliceBlue", {0.08f, 0.2f, 0.55f, 1.0f}, 0.6f), {0.0f, 0.62f, -0.1f},
                {s.bodyLow * 2.0f + 0.02f, 0.2f, 3.6f});
    }
}

// Puts a car together from its one shape. The child names matter as much as the meshes: RepaintCar
// looks for "Body", and other code can find the parts by the names listed in the header. Nothing
// here clears the root, so it is meant for an empty one.
void FillRoadCar(engine::GameObject& root, CarKind kind, int paint) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    const CarShape& s = ShapeOf(kind);
    engine::Transform* t = root.transform();
    AddPart(t, "Body", BodyMesh(kit, s), BodyPaint(kit, kind, paint));
    AddPart(t, "Glass", GlassMesh(kit, s),
            Tinted(kind) ? kit.Lit("GlassTinted", {0.03f, 0.035f, 0.05f, 1.0f}, 0.95f)
                         : kit.Lit("Glass", {0.13f, 0.22f, 0.33f, 1.0f}, 0.92f));
    AddPart(t, "Trim", TrimMesh(kit, s, kind),
            kind == CarKind::GangsterCar ? kit.Lit("Chrome", {0.82f, 0.84f, 0.88f, 1.0f}, 0.9f)
                                         : kit.Lit("Trim", {0.16f, 0.17f, 0.19f, 1.0f}, 0.4f));
    car_parts::AddLamps(root, s.head, s.tail, s.lamp);
    car_parts::AddWheels(root, s.wheels);
    AddKindExtras(root, s, kind);
    car_parts::AddBoosters(root, s.bodyLow * 2.0f, s.length);
    // The box ends at the roof slab, so a taxi sign or a light bar stands above it and does not
    // make the collider taller.
    car_parts::AddBodyCollider(root, s.bodyLow * 2.0f, s.length, Top(s.roof));
}

}  // namespace

// These names belong to the kinds, not to the shapes: the gangster car is "GangsterCar" here while
// its meshes are keyed "Muscle". The switch has no default, so a compiler that warns about
// unhandled enum values can point out a new kind.
const char* CarTemplateName(CarKind kind) {
    switch (kind) {
        case CarKind::Sedan:
            return "Sedan";
        case CarKind::Hatchback:
            return "Hatchback";
        case CarKind::Suv:
            return "SUV";
        case CarKind::Taxi:
            return "Taxi";
        case CarKind::SportsCar:
            return "SportsCar";
        case CarKind::PoliceCar:
            return "PoliceCar";
        case CarKind::GangsterCar:
            return "GangsterCar";
        case CarKind::KidnapperCar:
            return "KidnapperCar";
        case CarKind::Van:
            return "Van";
        case CarKind::BombVan:
            return "BombVan";
        case CarKind::Truck:
            return "Truck";
        case CarKind::LoadedTruck:
            return "LoadedTruck";
    }
    // Reached when the value is none of the listed kinds, for example a number cast to CarKind.
    return "Sedan";
}

// Fills a root that the caller has made. The loaded kinds share a builder with the plain ones and
// differ by the flag passed on. A new kind with no case of its own is built as a road car on the
// sedan shape.
void FillCar(engine::GameObject& root, CarKind kind, int paint) {
    switch (kind) {
        case CarKind::Van:
        case CarKind::BombVan:
            FillVan(root, kind == CarKind::BombVan, paint);
            break;
        case CarKind::Truck:
        case CarKind::LoadedTruck:
            FillTruck(root, kind == CarKind::LoadedTruck, paint);
            break;
        default:
            FillRoadCar(root, kind, paint);
            break;
    }
    root.tag = kind == CarKind::GangsterCar ? "GangsterCar" : "Car";
    // Has to come after the parts are added, since it can reach just the children that exist by
    // then. The tag, in contrast, is set on the root alone.
    SetLayerRecursively(root, game::layers::Car);
}

// Makes the root and fills it inside one build. FillCar opens no build itself, so code that fills
// its own root decides about that on its own.
engine::GameObject* BuildCar(engine::Runtime& runtime, engine::Transform* parent, CarKind kind,
                             int paint, const std::string& name) {
    // Built as one piece, so the parts come into play together once they are all set up.
    runtime.BeginBuild();
    engine::GameObject* root = runtime.CreateObject(name, parent);
    FillCar(*root, kind, paint);
    // Must match the BeginBuild above on each way out, so a return added in between needs its own
    // EndBuild.
    runtime.EndBuild();
    return root;
}

// Does not look at the kind: a taxi or police car passed in gets the indexed paint in place of its
// own colour. A vehicle with neither part is left as it is.
void RepaintCar(engine::GameObject& car, int paint) {
    ModelKit& kit = ModelKit::Of(car.runtime());
    // A van wears its paint on its livery, the others on their body.
    for (const char* part : {"Livery", "Body"}) {
        if (engine::Transform* p = car.transform()->Find(part)) {
            if (auto* r = p->gameObject()->GetComponent<engine::MeshRenderer>()) {
                r->SetMaterial(kit.Paint(paint));
            }
            // Ends the search at the first part found, even if it has no renderer, so at most one
            // part is repainted.
            return;
        }
    }
}

}  // namespace content
