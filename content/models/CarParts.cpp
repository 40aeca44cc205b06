/*
 * Builds the parts that vehicles have in common from plain measurements, so each vehicle passes
 * numbers and gets the same child names and structure. The functions hang their parts or
 * components on the given root and do not depend on each other, so they can be called in any
 * order. Meshes are keyed by the measurements that shape them, materials by fixed names. The slope
 * panel differs: it adds a box to a mesh still being built.
 */
#include "content/models/CarParts.h"

#include <cmath>

#include "platform/kits/WheelSpin.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"

namespace content::car_parts {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// The first axle is the front, the last the rear, and what lies between is the middle. Two axles
// give front and rear, three give front, middle, rear; a single axle counts as front.
const char* WheelName(size_t axle, size_t axles, bool left) {
    if (axle == 0) {
        return left ? "WheelFrontLeft" : "WheelFrontRight";
    }
    if (axle + 1 == axles) {
        return left ? "WheelRearLeft" : "WheelRearRight";
    }
    return left ? "WheelMiddleLeft" : "WheelMiddleRight";
}

}  // namespace

void AddWheels(engine::GameObject& root, const WheelLayout& layout) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    // Both sizes that shape the mesh are in the key, for example "Wheel0.360000x0.260000", so
    // vehicles with equal tyres agree on it.
    const std::string key =
        "Wheel" + std::to_string(layout.radius) + "x" + std::to_string(layout.width);
    auto mesh = kit.Mesh(key, [&] {
        ModelMeshBuilder b(key);
        b.Cylinder({0, 0, 0}, layout.radius, layout.width, 0, 14);
        b.NextSubMesh();
        // The rim stands a little proud of the tyre on both sides; five-sided, so its turn shows.
        b.Cylinder({0, 0, 0}, layout.radius * 0.62f, layout.width + 0.03f, 0, 5);
        return b.Build();
    });
    auto tyre = kit.Lit("Tyre", {0.08f, 0.08f, 0.09f, 1.0f}, 0.1f);
    auto rim = kit.Lit("Rim", {0.78f, 0.8f, 0.84f, 1.0f}, 0.75f);

    auto* spin = root.AddComponent<engine::WheelSpin>();
    // Must be the radius the tyre is built with, or the wheels would seem to slip as the vehicle
    // rolls.
    spin->radius = layout.radius;
    for (size_t axle = 0; axle < layout.axles.size(); ++axle) {
        for (bool left : {true, false}) {
            // The pivot sits one radius above the ground, so the tyre just touches y 0. The pivot
            // and not the tyre is given to the spin.
            engine::GameObject* pivot =
                AddMarker(root.transform(), WheelName(axle, layout.axles.size(), left),
                          {left ? -layout.track : layout.track, layout.radius, layout.axles[axle]});
            engine::GameObject* t = AddPart(pivot->transform(), "Tyre", mesh, tyre);
            auto* renderer = t->GetComponent<engine::MeshRenderer>();
            // Second material for the second sub mesh, the rim; the tyre's came with AddPart.
            renderer->materials.push_back(rim);
            spin->wheels.emplace_back(pivot);
        }
    }
}

void AddLamps(engine::GameObject& root, const Vector3& head, const Vector3& tail,
              const Vector3& lampSize) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    // The boxes are built at height and depth 0 and the part moves them into place, so the key
    // needs the sideways distance and lamp size but not y or z. Lamps alike in those values must
    // have the same depth too, as it is not in the key.
    auto pair = [&](const std::string& key, const Vector3& at) {
        return kit.Mesh(key, [&] {
            ModelMeshBuilder b(key);
            b.Box({-at.x, 0, 0}, lampSize);
            b.Box({at.x, 0, 0}, lampSize);
            return b.Build();
        });
    };
    const std::string size = std::to_string(lampSize.x) + std::to_string(lampSize.y);
    AddPart(root.transform(), "HeadLights", pair("HeadLamps" + std::to_string(head.x) + size, head),
            kit.Bright("HeadLight", {1.0f, 0.97f, 0.86f, 1.0f}), {0.0f, head.y, head.z});
    AddPart(root.transform(), "TailLights", pair("TailLamps" + std::to_string(tail.x) + size, tail),
            kit.Bright("TailLight", {0.95f, 0.08f, 0.1f, 1.0f}), {0.0f, tail.y, tail.z});
}

void AddBoosters(engine::GameObject& root, float width, float length) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    // The quad stands upright, so it is turned 90 degrees about x to lie flat, and its y scale
    // becomes the length along z. A sedan gets 2.7 by 5.55. The height of 0.06 keeps it from
    // flickering against the road.
    engine::GameObject* boosters =
        AddPart(root.transform(), "Boosters", kit.Primitive(engine::PrimitiveType::Quad),
                kit.Additive("BoosterGlow", {0.2f, 0.85f, 1.0f, 0.75f}, kit.SoftGlow()),
                {0.0f, 0.06f, 0.0f}, {width + 0.9f, length + 1.0f, 1.0f}, {90.0f, 0.0f, 0.0f});
    auto* renderer = boosters->GetComponent<engine::MeshRenderer>();
    renderer->castShadows = false;
    renderer->receiveShadows = false;
}

void AddBodyCollider(engine::GameObject& root, float width, float length, float roof, float front) {
    auto* box = root.AddComponent<engine::BoxCollider>();
    const float bottom = 0.15f;
    // For a roof at 1.46 the box is 1.31 high with its centre at 0.805. The roof must be above
    // 0.15, or the height is not positive.
    box->center = {0.0f, (bottom + roof) * 0.5f, front};
    box->size = {width, roof - bottom, length};
}

void SlopePanel(ModelMeshBuilder& mesh, Vector2 from, Vector2 to, float halfWidth, float outset) {
    const Vector2 along{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // Two equal points have no direction, and the divisions below would be by zero.
    if (length < 1e-4f) {
        return;
    }
    // The panel's local z runs along the slope and its thin y across it. The solid lies to
    // the left of an outline that runs counter-clockwise (z right, y up).
    const Vector3 dir(0.0f, along.y / length, along.x / length);
    // Points into the solid. A windscreen from (1.1, 0.88) to (0.3, 1.4) gives dir (0, 0.545,
    // -0.838) and inward (0, -0.838, -0.545), down and back into the car. With from and to swapped
    // the panel would sink inside.
    const Vector3 inward(0.0f, dir.z, -dir.y);
    const Vector3 middle(0.0f, (from.y + to.y) * 0.5f, (from.x + to.x) * 0.5f);
    const engine::Quaternion turn = engine::Quaternion::LookRotation(dir, inward);
    // The box is 0.03 thick, so an outset of 0.015 puts its inner face right on the slope. The
    // factor 0.86 leaves a rim of the body at both ends.
    mesh.Box(middle - inward * outset, {halfWidth * 2.0f, 0.03f, length * 0.86f}, turn);
}

}  // namespace content::car_parts
