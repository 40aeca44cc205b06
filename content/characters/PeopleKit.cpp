/*
 * Makes the meshes, materials and animator controllers that people share, and hands the same
 * object to everyone who asks for the same thing. A request becomes a key, the key finds a slot in
 * a map, and an empty slot is filled before its pointer is returned. What comes back is therefore
 * shared, and changing it changes every user of it. The seed sequence is the other shared state:
 * each draw moves it on, so the order of draws decides the results.
 */
#include "content/characters/PeopleKit.h"

#include <cstdio>
#include <utility>

#include "platform/runtime/Runtime.h"

namespace content {
namespace {

// Values are rounded to three decimals, so 0.2001 and 0.2004 give the same key and share whichever
// object was made first. The kind at the front keeps boxes and tapers apart in the one map they
// share.
std::string Key(const char* kind, float a, float b, float c, float d, float e = 0.0f,
                float f = 0.0f) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%s/%.3f/%.3f/%.3f/%.3f/%.3f/%.3f", kind, a, b, c, d, e,
                  f);
    return buffer;
}

}  // namespace

// Looking for an existing kit first is what keeps the caches and the seed sequence single for a
// runtime.
PeopleKit& PeopleKit::Of(engine::Runtime& runtime) {
    if (PeopleKit* kit = runtime.FindService<PeopleKit>()) {
        return *kit;
    }
    return runtime.AddService<PeopleKit>();
}

// The state must never be zero, because shifts and xors of zero stay zero. From a nonzero start
// these three steps cannot reach it. The new state is also the value returned.
uint32_t PeopleKit::NextSeed() {
    // xorshift32: a fixed start, no clock.
    seed_ ^= seed_ << 13u;
    seed_ ^= seed_ >> 17u;
    seed_ ^= seed_ << 5u;
    return seed_;
}

std::shared_ptr<engine::Mesh> PeopleKit::Mesh(engine::PrimitiveType type) {
    // A reference to the map slot, created as null on first use, so assigning to it below also
    // fills the cache.
    auto& mesh = meshes_[static_cast<int>(type)];
    if (mesh == nullptr) {
        // Fewer sides than the city's props: people are small on screen and many.
        switch (type) {
            case engine::PrimitiveType::Sphere:
                mesh = engine::PrimitiveMesh::Sphere(12, 8);
                break;
            case engine::PrimitiveType::Capsule:
                mesh = engine::PrimitiveMesh::Capsule(10, 3);
                break;
            case engine::PrimitiveType::Cylinder:
                mesh = engine::PrimitiveMesh::Cylinder(10);
                break;
            case engine::PrimitiveType::Cone:
                mesh = engine::PrimitiveMesh::Cone(12);
                break;
            default:
                mesh = engine::PrimitiveMesh::Create(type);
                break;
        }
    }
    return mesh;
}

std::shared_ptr<engine::Mesh> PeopleKit::SizedBox(const engine::Vector3& size,
                                                  const engine::Vector3& centre) {
    auto& mesh = sized_[Key("Box", size.x, size.y, size.z, centre.x, centre.y, centre.z)];
    if (mesh == nullptr) {
        // Works on a copy, since the unit box belongs to everyone. Each vertex is scaled before it
        // is moved: 0.5 with size 0.4 and centre 0.1 lands at 0.3. Normals can stay, as stretching
        // a box along its own axes does not turn its faces.
        mesh = std::make_shared<engine::Mesh>(*Mesh(engine::PrimitiveType::Box));
        for (engine::MeshVertex& v : mesh->vertices) {
            v.position = engine::Vector3::Scale(v.position, size) + centre;
        }
        // The bounds were copied from the unit box and no longer fit the moved vertices.
        mesh->RecalculateBounds();
        mesh->MarkChanged();
    }
    return mesh;
}

std::shared_ptr<engine::Mesh> PeopleKit::Taper(float bottomWidth, float bottomDepth) {
    auto& mesh = sized_[Key("Taper", bottomWidth, bottomDepth, 0.0f, 0.0f)];
    if (mesh != nullptr) {
        return mesh;
    }
    mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Taper";
    mesh->closed = true;
    using engine::Vector3;
    const float bw = 0.5f * bottomWidth;
    const float bd = 0.5f * bottomDepth;
    // Corners: bottom ring then top ring, each going round from the left front.
    const Vector3 c[8] = {{-bw, -0.5f, bd},    {bw, -0.5f, bd},     {bw, -0.5f, -bd},
                          {-bw, -0.5f, -bd},   {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f},
                          {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}};
    // The corner order here need not face outwards, because the loop below corrects each face.
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : faces) {
        Vector3 p[4] = {c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
        // The shape surrounds its origin, so a face's middle points outwards and a negative dot
        // product means the normal points in. The bottom face first gets a normal of +y with its
        // middle at y -0.5, so corners 1 and 3 are swapped and the normal is negated, which keeps
        // winding and normal in agreement.
        const Vector3 middle = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
        Vector3 n = Vector3::Cross(p[1] - p[0], p[2] - p[0]).normalized();
        if (Vector3::Dot(n, middle) < 0.0f) {
            std::swap(p[1], p[3]);
            n = -n;
        }
        // Each face adds four vertices of its own, 24 in all, because corners shared between faces
        // could not carry separate flat normals. The third face thus starts at base 8.
        const auto base = static_cast<uint32_t>(mesh->vertices.size());
        for (const Vector3& corner : p) {
            mesh->vertices.push_back({corner, n, {0.0f, 0.0f}});
        }
        mesh->indices.insert(mesh->indices.end(),
                             {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Material> PeopleKit::Cloth(const engine::Color& color, float smoothness,
                                                   float glow) {
    auto& material = cloth_[Key("Cloth", color.r, color.g, color.b, smoothness, glow)];
    if (material == nullptr) {
        material = engine::Material::Lit(color, "Cloth");
        material->smoothness = smoothness;
        // Glow scales the cloth's own colour, so 0 gives no emission, and a red of 1.0 with glow
        // 1.6 emits 1.6.
        material->emission = {color.r * glow, color.g * glow, color.b * glow, 1.0f};
    }
    return material;
}

// make is a plain function pointer, so the lambdas passed in cannot capture and get all they need
// through argument. It runs only when the key is new, so the key must differ wherever the argument
// does.
std::shared_ptr<const engine::AnimatorController> PeopleKit::Controller(
    const std::string& key, std::shared_ptr<engine::AnimatorController> (*make)(int),
    int argument) {
    auto& controller = controllers_[key];
    if (controller == nullptr) {
        controller = make(argument);
    }
    return controller;
}

std::shared_ptr<const engine::AnimatorController> PeopleKit::Person(Mood mood) {
    return Controller(
        "Person" + std::to_string(static_cast<int>(mood)),
        [](int m) { return BuildPersonController(static_cast<Mood>(m)); }, static_cast<int>(mood));
}

std::shared_ptr<const engine::AnimatorController> PeopleKit::Rider(RiderVehicle vehicle,
                                                                   bool seated) {
    // Packs both choices into one int: vehicle 3 seated gives 7, which the lambda unpacks as 7 / 2
    // = 3 and 7 % 2 = 1.
    const int argument = static_cast<int>(vehicle) * 2 + (seated ? 1 : 0);
    return Controller(
        "Rider" + std::to_string(argument),
        [](int a) { return BuildRiderController(static_cast<RiderVehicle>(a / 2), a % 2 == 1); },
        argument);
}

std::shared_ptr<const engine::AnimatorController> PeopleKit::MenuHero() {
    return Controller(
        "MenuHero", [](int) { return BuildMenuHeroController(); }, 0);
}

std::shared_ptr<const engine::AnimatorController> PeopleKit::Charred() {
    return Controller(
        "Charred", [](int) { return BuildCharredController(); }, 0);
}

}  // namespace content
