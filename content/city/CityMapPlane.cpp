#include "content/city/CityMapPicture.h"
#include "content/city/CitySceneParts.h"
#include "core/GameLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {

void BuildMapPlane(engine::Runtime& runtime, CityLayout& city) {
    CityMap& map = city.map;
    const float margin = 40.0f;
    map.area = {city.bounds.minX - margin, city.bounds.minZ - margin, city.bounds.maxX + margin,
                city.bounds.maxZ + margin};
    map.planeHeight = city.config.mapPlaneHeight;
    map.worldToMap = 1.0f;
    map.pixelsPerMetre = city.config.mapPixelsPerMetre;
    map.picture = DrawCityMap(city, map.area, map.pixelsPerMetre);

    engine::GameObject* plane = runtime.CreateObject("MapPlane");
    plane->layer = game::layers::MapPlane;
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
    box->size = {map.area.width(), 1.0f, map.area.depth()};
    box->center = {0.0f, -0.5f, 0.0f};
    map.plane = plane;
}

}  // namespace content
