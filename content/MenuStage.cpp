/*
 * Builds the 3D half of the main menu: the camera and light, a night skyline, a round stage and
 * five hidden heroes. BuildMenuStage drives the helpers above it and hands their results to the
 * MainView in b.view, which must exist before the call. Order matters inside it: the camera is
 * placed before a point is converted into its space, the display spot and rope path exist before
 * the heroes that refer to them, and the hero list is filled before DisplayMaterials receives it.
 */
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/MainMenuParts.h"
#include "content/characters/HeroBodies.h"
#include "menu/DisplayMaterials.h"
#include "menu/FlyThroughPath.h"
#include "menu/MainView.h"
#include "menu/SelectionPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;

// Position, scale and angles are local to the parent, so moving the stage or a hero carries its
// parts along. The material is a shared pointer: callers may pass the same one to many parts, and
// a later change to it then shows on them together.
engine::GameObject* Part(engine::Runtime& rt, engine::Transform* parent, const std::string& name,
                         PrimitiveType type, Vector3 position, Vector3 scale,
                         std::shared_ptr<engine::Material> material,
                         Vector3 euler = Vector3(0.0f, 0.0f, 0.0f)) {
    engine::GameObject* o = rt.CreateObject(name, parent);
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalScale(scale);
    o->transform()->SetLocalEulerAngles(euler);
    o->AddComponent<engine::MeshFilter>()->mesh = engine::PrimitiveMesh::Create(type);
    o->AddComponent<engine::MeshRenderer>()->SetMaterial(std::move(material));
    return o;
}

std::shared_ptr<engine::Material> Glowing(Color c, std::string name) {
    auto m = engine::Material::Lit(c, std::move(name));
    // Emission is the base colour at 60 percent, which keeps the hue: the stage rim's 0.55, 0.85,
    // 1.0 gives 0.33, 0.51, 0.6.
    m->emission = Color{c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1.0f};
    m->smoothness = 0.6f;
    return m;
}

// One hero of the display, feet on the stage: the game's hero body, animated for the stage
// (hanging from the rope, standing, flying off), turned to face the camera.
engine::GameObject* BuildHero(engine::Runtime& rt, engine::Transform* parent, int index) {
    engine::GameObject* hero =
        content::BuildHeroModel(rt, parent, index, content::HeroUse::Display).body.root;
    hero->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    return hero;
}

// Ice shards that ring the stage when a hero steps up.
engine::GameObject* BuildShards(engine::Runtime& rt, engine::Transform* parent,
                                const std::string& name, int count) {
    engine::GameObject* ring = rt.CreateObject(name, parent);
    auto ice = engine::Material::Ice();
    for (int i = 0; i < count; ++i) {
        // Dividing the full turn by count spaces the shards evenly, 60 degrees apart for six, and
        // the last one stops a step short of the first. A count of zero skips the loop, so the
        // division is never reached.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        // Heights cycle through 0.35, 0.6 and 0.85. Half the height is also used as the y
        // position, so a taller shard is raised to match, and odd shards lean by 10 degrees.
        const float height = 0.35f + 0.25f * static_cast<float>(i % 3);
        Part(rt, ring->transform(), "Shard", PrimitiveType::Cone,
             {1.55f * std::cos(angle), height * 0.5f, 1.55f * std::sin(angle)},
             {0.16f, height, 0.16f}, ice, {0.0f, 0.0f, 10.0f * static_cast<float>(i % 2)});
    }
    // The shards stay hidden until their ring is switched on; activating the ring shows them
    // together.
    ring->SetActive(false);
    return ring;
}

// The settings are taken by reference, so these assignments change the runtime's own look and not
// a copy.
void BuildBackdrop(engine::Runtime& rt) {
    // A night city: no daylight haze over the towers.
    engine::RenderSettings& look = engine::RenderSettings::Of(rt);
    look.fog = false;
    look.ambientIntensity = 0.7f;
    engine::GameObject* city = rt.CreateObject("Skyline");
    auto ground = engine::Material::Lit({0.1f, 0.15f, 0.24f, 1.0f}, "Ground");
    Part(rt, city->transform(), "Ground", PrimitiveType::Plane, {0.0f, -0.01f, 10.0f},
         {6.0f, 1.0f, 4.0f}, ground);
    // A row of towers in the distance, lit windows as softly glowing strips.
    auto windows = engine::Material::Unlit({0.3f, 0.45f, 0.62f, 1.0f}, "Windows");
    // Eleven towers stand 4 apart from x -20 to 20. The remainder (i * 7) % 5 runs 0, 2, 4, 1, 3,
    // giving heights 6, 10.4, 14.8, 8.2 and 12.6 before repeating, which looks irregular yet is
    // the same on each run.
    for (int i = 0; i < 11; ++i) {
        const float x = -20.0f + 4.0f * static_cast<float>(i);
        const float height = 6.0f + static_cast<float>((i * 7) % 5) * 2.2f;
        const float shade = 0.14f + 0.03f * static_cast<float>(i % 3);
        auto tower = engine::Material::Lit({shade, shade + 0.04f, shade + 0.12f, 1.0f}, "Tower");
        Part(rt, city->transform(), "Tower", PrimitiveType::Box,
             {x, height * 0.5f, 22.0f + static_cast<float>(i % 2) * 3.0f}, {3.2f, height, 3.0f},
             tower);
        // The strip covers 0.3 to 0.9 of the tower's height, 1.8 to 5.4 on a tower of 6. For a
        // unit box the tower's front is at z 20.5 and the strip at 20.4, just ahead of it; both
        // need the same offset for odd towers or the windows would sink into the wall.
        Part(rt, city->transform(), "Windows", PrimitiveType::Box,
             {x, height * 0.6f, 20.4f + static_cast<float>(i % 2) * 3.0f},
             {2.2f, height * 0.6f, 0.05f}, windows);
    }
}

}  // namespace

void BuildMenuStage(MenuBuild& b) {
    engine::Runtime& rt = b.runtime;
    game::MainView& view = *b.view;

    engine::GameObject* cameraObject = rt.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0.0f, 1.6f, -6.3f});
    // LookAt works from the current position, so the camera has to be moved first.
    cameraObject->transform()->LookAt(Vector3(0.0f, 1.05f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 38.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.05f, 0.1f, 0.2f, 1.0f};
    camera->farClipPlane = 200.0f;

    engine::GameObject* sun = rt.CreateObject("Directional Light");
    sun->transform()->SetEulerAngles({42.0f, 28.0f, 0.0f});
    view.realTimeLights = sun->AddComponent<engine::Light>();

    BuildBackdrop(rt);

    engine::GameObject* stage = rt.CreateObject("Stage");
    auto disc = Glowing({0.55f, 0.85f, 1.0f, 1.0f}, "StageRim");
    Part(rt, stage->transform(), "Rim", PrimitiveType::Cylinder, {0.0f, 0.02f, 0.0f},
         {2.7f, 0.04f, 2.7f}, disc);
    Part(rt, stage->transform(), "Top", PrimitiveType::Cylinder, {0.0f, 0.05f, 0.0f},
         {2.5f, 0.04f, 2.5f}, engine::Material::Lit({0.16f, 0.26f, 0.42f, 1.0f}, "StageTop"));
    engine::GameObject* spot = rt.CreateObject("HeroDisplayPosition", stage->transform());
    spot->transform()->SetLocalPosition({0.0f, 0.07f, 0.0f});
    spot->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // a hero lands facing us

    view.highEffect = BuildShards(rt, stage->transform(), "HighEffect", 14);
    view.lowEffect = BuildShards(rt, stage->transform(), "LowEffect", 6);
    // The low effect is the starting choice; herosEffect points at the same ring and does not add
    // a third one.
    view.herosEffect = view.lowEffect;

    // A shown hero swings in from high up on the left, down on to the stage; it lands when
    // it reaches the camera's box over the front of the stage.
    engine::GameObject* ropePath = rt.CreateObject("HeroRopePath");
    auto* path = ropePath->AddComponent<game::FlyThroughPath>();
    // The last point repeats the position of HeroDisplayPosition, so a change to the stage height
    // must be made in both places or the swing ends off the spot.
    path->Points = {
        {-4.6f, 5.2f, 1.2f}, {-2.6f, 2.4f, 0.7f}, {-1.1f, 0.8f, 0.3f}, {0.0f, 0.07f, 0.0f}};
    path->Duration = 1.0f;
    ropePath->SetActive(false);
    auto* landing = cameraObject->AddComponent<engine::BoxCollider>();
    landing->isTrigger = true;
    landing->size = {1.0f, 1.4f, 1.0f};
    // A collider's centre is in local space, so the world point above the stage is converted
    // through the camera's transform, giving about (0, -0.15, 6.34). Moving or turning the camera
    // after this line would drag the box away from the stage.
    landing->center = cameraObject->transform()->InverseTransformPoint({0.0f, 0.9f, 0.0f});

    engine::GameObject* display = rt.CreateObject("HeroDisplay");
    for (int i = 0; i < 5; ++i) {
        // The stand is what the menu shows and hides; the model on it swings and flies.
        engine::GameObject* stand =
            rt.CreateObject("Hero" + std::to_string(i + 1), display->transform());
        stand->SetActive(false);
        stand->transform()->SetPosition(spot->transform()->position());
        // The model index runs from 0 to 4, while the stands are named Hero1 to Hero5.
        engine::GameObject* hero = BuildHero(rt, stand->transform(), i);
        // A thin line up out of the picture from the raised hand: the rope the hero swings in
        // on.
        engine::GameObject* rope =
            Part(rt, hero->transform(), "Rope", PrimitiveType::Cylinder, {0.3f, 4.3f, 0.05f},
                 {0.03f, 2.0f, 0.03f}, engine::Material::Lit({0.9f, 0.95f, 1.0f, 1.0f}, "Rope"));
        rope->SetActive(false);
        auto* body = hero->AddComponent<engine::Rigidbody>();
        // A kinematic body without gravity is moved by script, so physics does not pull the hero
        // off the rope path.
        body->isKinematic = true;
        body->useGravity = false;
        auto* collider = hero->AddComponent<engine::CapsuleCollider>();
        collider->isTrigger = true;
        collider->radius = 0.3f;
        collider->height = 1.9f;
        // Centred at half its height, the capsule runs from the feet at 0 up to 1.9.
        collider->center = {0.0f, 0.95f, 0.0f};
        auto* player = hero->AddComponent<game::SelectionPlayer>();
        player->Rope = rope;
        // The five players share one spot and one path; only the rope belongs to a single hero.
        player->HeroDisplayPosition = spot;
        player->PlayerRopePath = path;
        // The view gets the stand and not the model, in build order, so a position in Heros equals
        // the hero index passed to BuildHero.
        view.Heros.emplace_back(stand);
    }
    view.charPosition = spot->transform()->position();
    auto* materials = display->AddComponent<game::DisplayMaterials>();
    // Assigned after the loop, so the list already holds the five stands.
    materials->HerosModel = view.Heros;
    view.cM = materials;
}

}  // namespace content
