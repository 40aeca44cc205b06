/*
 * Puts the painted city map into the scene as a flat, unlit plane with a collider, and lays a
 * turnable name label over each landmark. BuildMapPlane first fills the layout's map record, then
 * has the picture drawn, and builds the labels last because they read the height and density
 * stored there. Everything sits at its real x and z, so a map camera can use world coordinates
 * unchanged.
 */
#include <memory>
#include <string>

#include "content/city/CityMapPicture.h"
#include "content/city/CitySceneParts.h"
#include "core/GameLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {

namespace {

// A flat rectangle lying face up on the map, `w` by `d`, its picture's top to the north.
std::shared_ptr<engine::Mesh> FlatQuad(const std::string& name, float w, float d) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    const float hw = w * 0.5f, hd = d * 0.5f;
    const engine::Vector3 up{0, 1, 0};
    // Corners run south-west, north-west, north-east, south-east, with u growing east and v north,
    // so the picture's first row lies along the south edge.
    mesh->vertices = {{{-hw, 0, -hd}, up, {0, 0}},
                      {{-hw, 0, hd}, up, {0, 1}},
                      {{hw, 0, hd}, up, {1, 1}},
                      {{hw, 0, -hd}, up, {1, 0}}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    return mesh;
}

// Each landmark's name over the plane, above its icon: "MapPlane/Labels/<name>" turns about
// the icon's centre (the maps keep it upright) and carries the name as "Label".
void BuildMapLabels(engine::Runtime& runtime, const CityLayout& city, engine::GameObject* plane) {
    constexpr float kLetters = 10.0f;  // metres tall
    // Measured from the icon's centre to the foot of the letters. The badge with its white ring
    // ends at 10.2 m, so 12 leaves a gap even for the letters' outline.
    constexpr float kAboveIcon = 12.0f;
    // Without a gap in height the label and the map would lie in one plane and flicker against
    // each other.
    constexpr float kLift = 0.5f;  // over the picture, under the markers
    engine::GameObject* labels = runtime.CreateObject("Labels", plane->transform());
    labels->layer = game::layers::MapPlane;
    for (const Landmark& l : city.landmarks) {
        engine::Vector2 size;
        auto picture = DrawMapLabel(MapLabelText(l), kLetters, city.map.pixelsPerMetre, size);
        engine::GameObject* pivot = runtime.CreateObject(l.name, labels->transform());
        pivot->layer = game::layers::MapPlane;
        // The pivot stands on the footprint's centre, where the badge is drawn, so turning it
        // swings the name round the icon.
        pivot->transform()->SetPosition(
            {l.footprint.centerX(), city.map.planeHeight + kLift, l.footprint.centerZ()});
        engine::GameObject* label = runtime.CreateObject("Label", pivot->transform());
        label->layer = game::layers::MapPlane;
        // The quad is centred on its own origin, hence the added half letter height: 12 + 5 = 17 m
        // north of the pivot, with letters from 12 to 22 m.
        label->transform()->SetLocalPosition({0.0f, 0.0f, kAboveIcon + kLetters * 0.5f});
        label->AddComponent<engine::MeshFilter>()->mesh = FlatQuad("MapLabel", size.x, size.y);
        auto* renderer = label->AddComponent<engine::MeshRenderer>();
        // Every label needs a material of its own, as each shows a different texture.
        auto material = engine::Material::Unlit(engine::Color::white(), "MapLabel");
        material->blendMode = engine::BlendMode::Transparent;  // the clear round the letters
        material->mainTexture = std::move(picture);
        renderer->SetMaterial(material);
        renderer->castShadows = false;
        renderer->receiveShadows = false;
    }
}

}  // namespace

// `city.bounds` and the map settings in `city.config` must be filled beforehand, as must all the
// layout data that DrawCityMap paints.
void BuildMapPlane(engine::Runtime& runtime, CityLayout& city) {
    CityMap& map = city.map;
    const float margin = 40.0f;
    // The 40 m border lets the map run on past the walkable city; water beyond the bounds shows
    // only as far as this border reaches.
    map.area = {city.bounds.minX - margin, city.bounds.minZ - margin, city.bounds.maxX + margin,
                city.bounds.maxZ + margin};
    map.planeHeight = city.config.mapPlaneHeight;
    map.worldToMap = 1.0f;
    map.pixelsPerMetre = city.config.mapPixelsPerMetre;
    map.picture = DrawCityMap(city, map.area, map.pixelsPerMetre);

    engine::GameObject* plane = runtime.CreateObject("MapPlane");
    plane->layer = game::layers::MapPlane;
    // With the plane centred on the area and a scale of 1, its west edge falls at `area.minX` and
    // its south edge at `area.minZ`, which is what WorldToMap relies on.
    plane->transform()->SetPosition({map.area.centerX(), map.planeHeight, map.area.centerZ()});
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "MapPlane";
    const float hw = map.area.width() * 0.5f, hd = map.area.depth() * 0.5f;
    const engine::Vector3 up{0, 1, 0};
    mesh->vertices = {{{-hw, 0, -hd}, up, {0, 0}},
                      {{-hw, 0, hd}, up, {0, 1}},
                      {{hw, 0, hd}, up, {1, 1}},
                      {{hw, 0, -hd}, up, {1, 0}}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    plane->AddComponent<engine::MeshFilter>()->mesh = mesh;
    auto* renderer = plane->AddComponent<engine::MeshRenderer>();
    auto material = engine::Material::Unlit(engine::Color::white(), "CityMap");
    material->mainTexture = map.picture;
    renderer->SetMaterial(material);
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    auto* box = plane->AddComponent<engine::BoxCollider>();
    // One metre thick and shifted down by half of that, so the box's top face is level with the
    // picture and a ray from above hits at `planeHeight`.
    box->size = {map.area.width(), 1.0f, map.area.depth()};
    box->center = {0.0f, -0.5f, 0.0f};
    map.plane = plane;
    BuildMapLabels(runtime, city, plane);
}

}  // namespace content
