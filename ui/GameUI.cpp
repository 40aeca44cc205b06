#include "ui/GameUI.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "ui/MoveMap.h"
#include "ui/PlayUI.h"

namespace game {

namespace {

constexpr float kBigMapNearest = -100.0f;  // sizes nearer zero show a smaller area
constexpr float kBigMapFarthest = -350.0f;
constexpr float kMiniMapNearest = -100.0f;
constexpr float kMiniMapFarthest = -300.0f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(value);
    }
}

bool InTutorial() {
    const GameManager* gm = GameManager::Instance();
    return gm != nullptr && gm->IsTutorialMode;
}

}  // namespace

GameUI::ObjectRef GameUI::instPlayerIcon;

GameUI::GameUI() {
    Bind("HidePlayerControls", &GameUI::HidePlayerControls);
    Bind("ShowPlayerControls", &GameUI::ShowPlayerControls);
}

// Cleared only while it still names this map's marker.
void GameUI::OnDestroy() {
    if (instPlayerIcon == mapUI.playerIcon) {
        instPlayerIcon = nullptr;
    }
}

void GameUI::Start() {
    if (engine::Camera* big = mapUI.bigMapView.get()) {
        curPosBigMap = big->transform()->position();
    }
    instPlayerIcon = mapUI.playerIcon;
}

void GameUI::Update() {
    const engine::GameObject* big = panels.bigMap.get();
    if (big == nullptr || !big->activeSelf()) {
        FollowPlayer();
    } else if (engine::Camera* view = mapUI.bigMapView.get()) {
        view->orthographicSize =
            std::clamp(view->orthographicSize, kBigMapFarthest, kBigMapNearest);
        FitBigMapPicture();
    }
}

// The big map's picture keeps the shape of the panel it fills, so the map is not stretched
// on any window; its height stays the same and only the width follows.
void GameUI::FitBigMapPicture() {
    engine::Camera* view = mapUI.bigMapView.get();
    const engine::GameObject* panel = panels.bigMap.get();
    if (view == nullptr || view->targetTexture == nullptr || panel == nullptr) {
        return;
    }
    const auto* rect = panel->GetComponent<engine::RectTransform>();
    const engine::Vector2 size = rect != nullptr ? rect->size() : engine::Vector2{};
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    engine::RenderTexture& picture = *view->targetTexture;
    const int width = std::clamp(
        static_cast<int>(std::lround(static_cast<float>(picture.height()) * size.x / size.y)), 16,
        4096);
    if (width != picture.width()) {
        picture.SetSize(width, picture.height());
    }
}

// The marker sits on the plane under what the map follows, pointing its way; the small
// map's camera hangs over it, turned with the view so that ahead is up.
void GameUI::FollowPlayer() {
    const engine::GameObject* followed = player.get();
    const engine::GameObject* plane = mapUI.mapPlane.get();
    if (followed == nullptr || plane == nullptr) {
        return;
    }
    const engine::Vector3 at = followed->transform()->position();
    const float height = plane->transform()->position().y;
    if (engine::GameObject* icon = instPlayerIcon.get()) {
        icon->transform()->SetEulerAngles({90.0f, followed->transform()->eulerAngles().y, 0.0f});
        icon->transform()->SetPosition({at.x, height + 5.0f, at.z});
    }
    if (engine::Camera* mini = mapUI.miniMapView.get()) {
        const engine::GameObject* view = ViewInUse();
        const float heading = view != nullptr ? view->transform()->eulerAngles().y : 0.0f;
        mini->transform()->SetEulerAngles({90.0f, heading + 180.0f, 0.0f});
        mini->transform()->SetPosition({at.x, height + 10.0f, at.z});
    }
}

// The gameplay camera while it draws; while a vehicle's own camera has taken over (the
// gameplay camera is switched off then and its heading stands still), the screen camera
// drawn last, so the small map still turns with what the player sees.
const engine::GameObject* GameUI::ViewInUse() const {
    const engine::GameObject* gameplay = camera.get();
    if (gameplay != nullptr && gameplay->activeInHierarchy()) {
        return gameplay;
    }
    const engine::RenderWorld* world = engine::RenderWorld::Find(runtime());
    const engine::Camera* top = nullptr;
    if (world != nullptr) {
        for (const engine::Camera* c : world->cameras()) {
            if (c->targetTexture == nullptr && c->isActiveAndEnabled() &&
                (top == nullptr || c->depth >= top->depth)) {
                top = c;
            }
        }
    }
    return top != nullptr ? top->gameObject() : gameplay;
}

void GameUI::ShowBigMap(bool active) {
    engine::Camera* view = mapUI.bigMapView.get();
    if (view != nullptr) {
        view->transform()->SetPosition(curPosBigMap);
        // Each map camera draws only while its picture is on screen.
        view->gameObject()->SetActive(active);
    }
    if (engine::GameObject* plane = mapUI.mapPlane.get()) {
        if (auto* mover = plane->GetComponent<MoveMap>()) {
            mover->SetEnabled(active);
        }
    }
    if (engine::Camera* mini = mapUI.miniMapView.get()) {
        mini->gameObject()->SetActive(!active);
    }
    SetActive(panels.bigMap, active);
    SetActive(panels.miniMap, !active);
    if (active) {
        FitBigMapPicture();
    }
}

void GameUI::MapSize(float value) {
    if (engine::Camera* view = mapUI.bigMapView.get()) {
        view->orthographicSize += value;
    }
}

void GameUI::MiniMapZoomIn(float value) {
    engine::Camera* mini = mapUI.miniMapView.get();
    if (mini != nullptr && mini->orthographicSize < kMiniMapNearest) {
        mini->orthographicSize += value;
    }
}

void GameUI::MiniMapZoomOut(float value) {
    engine::Camera* mini = mapUI.miniMapView.get();
    if (mini != nullptr && mini->orthographicSize > kMiniMapFarthest) {
        mini->orthographicSize += value;
    }
}

void GameUI::HidePlayerControls() {
    PlayUI* hud = PlayUI::Instance;
    if (hud != nullptr && hud->IsDriving) {
        SetActive(hud->CarControls, false);
    } else if (engine::GameObject* controls = panels.playerControls.get()) {
        controls->transform()->SetLocalScale(engine::Vector3::zero());
    }
    if (hud == nullptr) {
        return;
    }
    SetActive(hud->MainPanel, false);
    if (InTutorial()) {
        SetActive(hud->TutorialPanelForTutorialMode, false);
        hud->EnableArrow();
    }
}

void GameUI::ShowPlayerControls() {
    PlayUI* hud = PlayUI::Instance;
    if (hud != nullptr && hud->IsDriving) {
        SetActive(hud->CarControls, true);
    } else {
        if (engine::GameObject* controls = panels.playerControls.get()) {
            controls->transform()->SetLocalScale(engine::Vector3::one());
        }
        if (hud != nullptr) {
            if (engine::GameObject* stick = hud->joyStickObj.get()) {
                if (auto* rect = stick->GetComponent<engine::RectTransform>()) {
                    rect->SetAnchoredPosition({0.0f, 0.0f});
                }
            }
        }
    }
    if (hud == nullptr) {
        return;
    }
    SetActive(hud->MainPanel, true);
    if (InTutorial()) {
        SetActive(hud->TutorialPanelForTutorialMode, true);
        hud->EnableRopeButton();
    }
}

}  // namespace game
