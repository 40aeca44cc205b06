#include "content/gameplay/MapPanel.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/UiFactory.h"
#include "content/city/CityLayout.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HudPictures.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GameUI.h"
#include "ui/MapLabels.h"
#include "ui/MapMarkers.h"
#include "ui/MoveMap.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kBigMapZoomStep = 50.0f;
constexpr float kMiniMapZoomStep = 20.0f;
constexpr Color kFace{0.10f, 0.22f, 0.40f, 0.85f};
constexpr Color kEdge{0.35f, 0.75f, 1.0f, 1.0f};
constexpr Color kClose{0.78f, 0.28f, 0.28f, 0.95f};
constexpr Color kPlayer{0.55f, 0.95f, 1.0f, 1.0f};
constexpr Color kPlayerRim{0.02f, 0.08f, 0.16f, 1.0f};

// A flat shape in the x-y plane facing -z (the map markers lie down with a quarter turn
// about x), one unit across, drawn from both sides.
std::shared_ptr<engine::Mesh> FlatShape(const std::string& name, const std::vector<Vector2>& fan) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    const Vector3 normal{0.0f, 0.0f, -1.0f};
    mesh->vertices.push_back({{0.0f, 0.0f, 0.0f}, normal, {0.5f, 0.5f}});
    for (const Vector2& p : fan) {
        mesh->vertices.push_back({{p.x, p.y, 0.0f}, normal, {p.x + 0.5f, p.y + 0.5f}});
    }
    const auto n = static_cast<uint32_t>(fan.size());
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t a = 1 + i;
        const uint32_t b = 1 + (i + 1) % n;
        mesh->indices.insert(mesh->indices.end(), {0, a, b, 0, b, a});
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Mesh> Disc(const std::string& name, int sides, float radius,
                                   float turn = 0.0f) {
    std::vector<Vector2> fan;
    for (int i = 0; i < sides; ++i) {
        const float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        fan.push_back({std::sin(a) * radius, std::cos(a) * radius});
    }
    return FlatShape(name, fan);
}

// The player's marker: an arrowhead pointing up the picture (+y), which the map turns to
// the heading of what it follows.
std::shared_ptr<engine::Mesh> Arrowhead(float scale) {
    return FlatShape("MapArrow", {{0.0f, 0.5f * scale},
                                  {0.36f * scale, -0.42f * scale},
                                  {0.0f, -0.2f * scale},
                                  {-0.36f * scale, -0.42f * scale}});
}

void ShowShape(GameObject* o, const std::shared_ptr<engine::Mesh>& mesh, Color color) {
    auto* filter = o->GetComponent<engine::MeshFilter>();
    if (filter == nullptr) {
        filter = o->AddComponent<engine::MeshFilter>();
    }
    filter->mesh = mesh;
    auto* renderer = o->GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        renderer = o->AddComponent<engine::MeshRenderer>();
    }
    renderer->SetMaterial(engine::Material::Unlit(color, "MapMarker"));
    renderer->castShadows = false;
    renderer->receiveShadows = false;
}

// A widget anchored to a point of its parent (0,0 bottom left .. 1,1 top right).
engine::RectTransform* Anchor(GameObject* o, Vector2 anchor, Vector2 position) {
    auto* rect = o->GetComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Button* RoundButton(UiFactory& ui, engine::Transform* parent, const std::string& name,
                            Vector2 anchor, Vector2 position, float diameter,
                            const std::string& caption, Color color) {
    engine::Button* button = ui.Button(parent, name, {0, 0}, {diameter, diameter}, "", caption);
    auto* face = button->GetComponent<engine::Image>();
    face->sprite = {hud_pictures::kDisc, {128, 128}};
    face->color = color;
    auto* label = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    label->fontSize = static_cast<int>(diameter * 0.5f);
    label->fontStyle = engine::FontStyle::Bold;
    Anchor(button->gameObject(), anchor, position);
    return button;
}

// Calls an operation of the maps that takes an argument, labelled as the script driver
// names it.
template <class Arg>
void OnClickMaps(engine::Button* button, game::GameUI* maps, const std::string& label,
                 void (game::GameUI::*operation)(Arg), Arg value) {
    const engine::Ref<game::GameUI> target(maps);
    button->onClick.AddListener(label, [target, operation, value] {
        if (game::GameUI* m = target.get()) {
            (m->*operation)(value);
        }
    });
}

void OnClickMapValue(engine::Button* button, game::PlayUI* hud, bool value) {
    const engine::Ref<game::PlayUI> target(hud);
    button->onClick.AddListener(value ? "SetMapValue(true)" : "SetMapValue(false)",
                                [target, value] {
                                    if (game::PlayUI* h = target.get()) {
                                        h->SetMapValue(value);
                                    }
                                });
}

// The small map: drawn round inside its rim, opening the big map when pressed, with its
// zoom buttons on its left, clear of the rope bar below it.
void WireMiniMap(GamePlayBuild& b, game::GameUI* maps) {
    GameObject* mini = b.hud->MiniMap.get();
    if (mini == nullptr) {
        return;
    }
    if (auto* view = mini->GetComponent<engine::Image>()) {
        view->roundClip = true;
    }
    if (auto* open = mini->GetComponent<engine::Button>()) {
        OnClickMaps(open, maps, "ShowBigMap(true)", &game::GameUI::ShowBigMap, true);
        open->onClick.AddOperation(maps, "HidePlayerControls");
        OnClickMapValue(open, b.hud, true);
    }
    engine::Transform* frame = mini->transform()->parent();
    if (frame == nullptr) {
        return;
    }
    engine::Button* in =
        RoundButton(b.ui, frame, "MiniMapZoomInButton", {0, 0.5f}, {-44, 40}, 64, "+", kFace);
    OnClickMaps(in, maps, "MiniMapZoomIn(20)", &game::GameUI::MiniMapZoomIn, kMiniMapZoomStep);
    engine::Button* out =
        RoundButton(b.ui, frame, "MiniMapZoomOutButton", {0, 0.5f}, {-44, -40}, 64, "-", kFace);
    OnClickMaps(out, maps, "MiniMapZoomOut(-20)", &game::GameUI::MiniMapZoomOut, -kMiniMapZoomStep);
}

// One line of the legend: the marker's colour and what it means.
void LegendRow(UiFactory& ui, engine::Transform* card, int row, Color color,
               const std::string& term, const std::string& text) {
    const float y = 92.0f - 60.0f * static_cast<float>(row);
    engine::Image* dot = ui.Rectangle(card, "Mark", {-150.0f, y}, {34.0f, 34.0f}, color);
    dot->sprite = {hud_pictures::kDisc, {128, 128}};
    dot->raycastTarget = false;
    engine::Text* label = ui.Label(card, "Label", {30.0f, y}, {300.0f, 50.0f}, 30, text, term);
    label->alignment = engine::TextAnchor::MiddleLeft;
}

GameObject* BuildBigMap(GamePlayBuild& b, game::GameUI* maps) {
    UiFactory& ui = b.ui;
    GameObject* panel = ui.Panel(b.canvas->transform(), "bigMap", {0, 0}, {0, 0});
    auto* rect = panel->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    engine::Transform* p = panel->transform();

    // The picture over the whole screen; a press on it goes through the big-map camera to
    // the map plane's collider, which drags the map.
    engine::Image* view = ui.Backdrop(p, "BigMapView", Color::white());
    view->sprite = {"BigMapView", {1024, 1024}};

    engine::Image* header =
        ui.Rectangle(p, "Header", {0, 0}, {0, 110}, {0.02f, 0.06f, 0.13f, 0.8f});
    header->raycastTarget = false;
    auto* headerRect = header->GetComponent<engine::RectTransform>();
    headerRect->SetAnchors({0, 1}, {1, 1});
    headerRect->SetPivot({0.5f, 1.0f});
    headerRect->SetSizeDelta({0, 110});
    headerRect->SetAnchoredPosition({0, 0});
    engine::Text* title =
        ui.Label(header->transform(), "Title", {0, 0}, {700, 90}, 56, "MAP", "map");
    title->fontStyle = engine::FontStyle::Bold;
    title->color = kEdge;

    engine::Button* close =
        RoundButton(ui, p, "CloseBigMapButton", {1, 1}, {-80, -60}, 96, "X", kClose);
    OnClickMaps(close, maps, "ShowBigMap(false)", &game::GameUI::ShowBigMap, false);
    close->onClick.AddOperation(maps, "ShowPlayerControls");
    OnClickMapValue(close, b.hud, false);

    engine::Button* in = RoundButton(ui, p, "BigMapZoomIn", {1, 0.5f}, {-90, 70}, 120, "+", kFace);
    OnClickMaps(in, maps, "MapSize(50)", &game::GameUI::MapSize, kBigMapZoomStep);
    engine::Button* out =
        RoundButton(ui, p, "BigMapZoomOut", {1, 0.5f}, {-90, -70}, 120, "-", kFace);
    OnClickMaps(out, maps, "MapSize(-50)", &game::GameUI::MapSize, -kBigMapZoomStep);

    engine::Image* legend =
        ui.Rectangle(p, "Legend", {0, 0}, {400, 250}, {0.02f, 0.06f, 0.13f, 0.82f});
    legend->raycastTarget = false;
    auto* legendRect = Anchor(legend->gameObject(), {0, 0}, {230, 155});
    legendRect->SetSizeDelta({400, 250});
    engine::Transform* card = legend->transform();
    LegendRow(ui, card, 0, kPlayer, "map_you", "YOU");
    LegendRow(ui, card, 1, {1.0f, 0.8f, 0.2f, 1.0f}, "map_target", "TARGET");
    LegendRow(ui, card, 2, {0.35f, 0.9f, 0.55f, 1.0f}, "map_checkpoint", "CHECKPOINT");
    LegendRow(ui, card, 3, {0.95f, 0.3f, 0.3f, 1.0f}, "map_vehicle", "VEHICLE TO STOP");

    engine::Image* hint = ui.Rectangle(p, "DragHint", {0, 0}, {760, 70}, {0, 0, 0, 0.55f});
    hint->raycastTarget = false;
    Anchor(hint->gameObject(), {0.5f, 0}, {0, 70});
    ui.Label(hint->transform(), "Text", {0, 0}, {720, 60}, 32, "DRAG TO MOVE THE MAP",
             "map_drag_hint");

    panel->SetActive(false);
    return panel;
}

// The big-map camera looks down with its picture turned half a turn by its negative size;
// a half turn of its heading turns it back, so north is up, east is right and a drag moves
// the map with the finger. It starts over the middle of the city.
void PlaceBigMapCamera(GamePlayBuild& b, game::GameUI* maps) {
    engine::Camera* big = maps->mapUI.bigMapView.get();
    if (big == nullptr) {
        return;
    }
    Vector3 at = big->transform()->position();
    if (b.city != nullptr) {
        at = {b.city->map.area.centerX(), b.city->map.planeHeight + 10.0f,
              b.city->map.area.centerZ()};
    }
    big->transform()->SetPosition(at);
    big->transform()->SetEulerAngles({90.0f, 180.0f, 0.0f});
}

void BuildMarkers(GamePlayBuild& b, game::GameUI* maps) {
    GameObject* plane = maps->mapUI.mapPlane.get();
    if (GameObject* icon = maps->mapUI.playerIcon.get()) {
        ShowShape(icon, Arrowhead(1.0f), kPlayer);
        icon->transform()->SetLocalScale({16.0f, 16.0f, 1.0f});
        // A dark rim a little under the arrow keeps it readable on any street colour.
        GameObject* rim = b.runtime.CreateObject("Rim", icon->transform());
        rim->layer = icon->layer;
        ShowShape(rim, Arrowhead(1.35f), kPlayerRim);
        rim->transform()->SetLocalPosition({0.0f, 0.0f, 0.4f});
    }
    if (plane == nullptr) {
        return;
    }
    auto* markers = maps->gameObject()->AddComponent<game::MapMarkers>();
    markers->mapPlane = plane;
    markers->targetShape = Disc("MapTarget", 4, 0.6f);  // a diamond
    markers->checkPointShape = Disc("MapCheckPoint", 20, 0.45f);
    markers->vehicleShape = Disc("MapVehicle", 3, 0.55f);
}

// The landmarks' names over the map plane turn with the map showing, so they always read.
void KeepLabelsUpright(game::GameUI* maps) {
    GameObject* plane = maps->mapUI.mapPlane.get();
    engine::Transform* labels = plane != nullptr ? plane->transform()->Find("Labels") : nullptr;
    if (labels == nullptr) {
        return;
    }
    auto* upright = labels->gameObject()->AddComponent<game::MapLabels>();
    upright->miniMapView = maps->mapUI.miniMapView;
    upright->bigMapView = maps->mapUI.bigMapView;
}

}  // namespace

void BuildMapPanel(GamePlayBuild& b) {
    game::GameUI* maps = b.hud != nullptr ? b.hud->MapUi.get() : nullptr;
    if (maps == nullptr) {
        return;
    }
    PlaceBigMapCamera(b, maps);
    if (GameObject* plane = maps->mapUI.mapPlane.get()) {
        auto* mover = plane->AddComponent<game::MoveMap>();
        mover->bigMapView = maps->mapUI.bigMapView;
        mover->SetEnabled(false);  // only while the big map is open
    }
    BuildMarkers(b, maps);
    KeepLabelsUpright(maps);
    WireMiniMap(b, maps);
    maps->panels.bigMap = BuildBigMap(b, maps);
}

}  // namespace content
