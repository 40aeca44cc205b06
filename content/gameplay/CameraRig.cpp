/*
 * Creates the cameras of the gameplay scene and hands them to the director, the HUD and the build
 * record as it goes. The world cameras share one recipe that hides the map plane; the map cameras
 * see that plane alone and draw into named pictures. The third-person, vehicle and results cameras
 * start switched off, which leaves the establishing view as the active world camera. The maps are
 * built last because they read the gameplay camera stored in the build record earlier on.
 */
#include "content/gameplay/CameraRig.h"

#include <memory>
#include <string>

#include "content/city/CityLayout.h"
#include "content/gameplay/GamePlayBuild.h"
#include "core/GameLayers.h"
#include "hero/Player.h"
#include "missions/LevelManager.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/kits/VehicleFollowCamera.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/RadialBlur.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"
#include "ui/GameUI.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// Every layer but the map plane, which only the map cameras draw.
constexpr uint32_t kWorldLayers = ~(1u << game::layers::MapPlane);

// `main` decides just the tag: the lens and the layers are the same either way. Callers that need
// another far plane or depth change it on the returned camera.
engine::Camera* MakeCamera(engine::Runtime& rt, const std::string& name, bool main) {
    GameObject* o = rt.CreateObject(name);
    if (main) {
        o->tag = "MainCamera";
    }
    auto* camera = o->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 150.0f;
    camera->cullingMask = kWorldLayers;
    return camera;
}

// The follow component is added first and the object is switched off afterwards, so three of these
// can carry the main tag without competing with the view in use.
GameObject* VehicleCamera(engine::Runtime& rt, const std::string& name) {
    engine::Camera* camera = MakeCamera(rt, name, true);
    camera->gameObject()->AddComponent<engine::VehicleFollowCamera>();
    camera->gameObject()->SetActive(false);
    return camera->gameObject();
}

// A top-down orthographic camera over the map plane that draws into a picture the interface
// shows by name. Negative sizes turn the picture half a turn, as the maps expect.
engine::Camera* MapCamera(engine::Runtime& rt, engine::Transform* parent, const std::string& name,
                          const std::string& picture, int pixels, float size, float planeHeight) {
    GameObject* o = rt.CreateObject(name, parent);
    // Ten units above the plane and pitched straight down, the plane lies at distance 10, well
    // inside the clip range of 1 to 40 set below. Moving the camera means checking that range
    // again.
    o->transform()->SetPosition({0.0f, planeHeight + 10.0f, 0.0f});
    o->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* camera = o->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = size;
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 40.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.09f, 0.2f, 0.33f, 1.0f};
    camera->cullingMask = 1u << game::layers::MapPlane;
    camera->targetTexture = std::make_shared<engine::RenderTexture>(pixels, pixels);
    camera->targetTexture->name = picture;
    // The texture is shared between the camera and the picture table, and `picture` is the key the
    // interface uses, so renaming it here breaks that lookup.
    engine::RenderWorld::Of(rt).SetPicture(picture, camera->targetTexture);
    return camera;
}

// Needs `b.gameplayCamera`, `b.hud` and `b.director` to be filled in. The finished GameUI is then
// linked from both the HUD and the director.
void BuildMaps(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    GameObject* root = rt.CreateObject("MapUI");
    auto* maps = root->AddComponent<game::GameUI>();
    // Without a city the cameras still get a height, far below the world, and `mapPlane` is left
    // unset.
    const float planeHeight = b.city != nullptr ? b.city->map.planeHeight : -400.0f;
    maps->mapUI.miniMapView =
        MapCamera(rt, root->transform(), "MiniMapCamera", "MiniMapView", 512, -120.0f, planeHeight);
    maps->mapUI.bigMapView =
        MapCamera(rt, root->transform(), "BigMapCamera", "BigMapView", 1024, -250.0f, planeHeight);
    maps->mapUI.bigMapView->gameObject()->SetActive(false);
    if (b.city != nullptr) {
        maps->mapUI.mapPlane = b.city->map.plane;
    }
    // The player marker on the plane, drawn only by the map cameras: a flat arrowhead.
    GameObject* icon = engine::RenderWorld::Of(rt).CreatePrimitive(rt, engine::PrimitiveType::Cone,
                                                                   "PlayerIcon", root->transform());
    icon->transform()->SetLocalScale({10.0f, 2.0f, 14.0f});
    // The layer is what keeps the marker out of the world cameras, whose mask leaves out the map
    // plane.
    icon->layer = game::layers::MapPlane;
    maps->mapUI.playerIcon = icon;
    maps->camera = b.gameplayCamera;
    maps->panels.playerControls = b.hud->PlayerControls;
    maps->panels.miniMap = b.hud->MiniMap;
    b.hud->MapUi = maps;
    b.hud->MiniMapCamera = maps->mapUI.miniMapView->gameObject();
    b.director->MapUI = maps;
}

}  // namespace

void BuildCameras(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    game::LevelManager& director = *b.director;

    engine::Camera* main = MakeCamera(rt, "ThirdPersonCamera", true);
    GameObject* third = main->gameObject();
    auto* orbit = third->AddComponent<engine::ThirdPersonCamera>();
    // Rays from the camera ignore the hero itself and the trigger zones.
    orbit->obstacleMask =
        engine::LayerMask(~((1u << game::layers::Player) | (1u << game::layers::IgnoreRaycast) |
                            (1u << game::layers::MapPlane)));
    third->AddComponent<engine::RadialBlur>()->SetEnabled(false);
    GameObject* speed =
        engine::Resources::Of(rt).Instantiate(rt, "SpeedEffect", {}, {}, third->transform());
    // A missing effect template is replaced by an empty object, so the rope component still has
    // something to switch on and off.
    if (speed == nullptr) {
        speed = rt.CreateObject("SpeedEffect", third->transform());
    }
    speed->name = "SpeedEffect";
    speed->transform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
    speed->SetActive(false);
    auto* rope = third->AddComponent<game::Player>();
    rope->SpeedEffect = speed;
    third->SetActive(false);  // the director switches it on when the hero takes control
    director.ThirdPersonCamera = third;
    b.gameplayCamera = third;

    // The view over the city until then, looking along the free-roaming start.
    engine::Camera* extra = MakeCamera(rt, "extraCam", true);
    extra->farClipPlane = 400.0f;
    // The camera aims two units above the start point. Its offset is turned by the start rotation,
    // so it stays 18 to the side, 14 up and 30 back, about 38 units away, whichever way the hero
    // faces.
    const Vector3 look = b.startPosition + Vector3(0.0f, 2.0f, 0.0f);
    extra->transform()->SetPosition(look + b.startRotation * Vector3(18.0f, 14.0f, -30.0f));
    extra->transform()->LookAt(look);
    b.hud->extraCam = extra->gameObject();

    director.HoverBoardCamera = VehicleCamera(rt, "HoverBoardCamera");
    director.HoverCarCamera = VehicleCamera(rt, "HoverCarCamera");
    director.HoverBikeCamera = VehicleCamera(rt, "HoverBikeCamera");

    engine::Camera* results = MakeCamera(rt, "TethrinPlayerCamera", false);
    results->depth = -1.0f;
    results->gameObject()->SetActive(false);
    b.hud->TethrinPlayerCamera = results->gameObject();

    BuildMaps(b);
}

}  // namespace content
