#include <cstdio>
#include <string>

#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "core/DataProvider.h"
#include "menu/BubbleFast.h"
#include "menu/MainView.h"
#include "menu/MissionRowScroller.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"

namespace content {
namespace {

using namespace menu_look;

constexpr int kMissions = 30;
// The row's measures: a button every 346.5 units, so four buttons are 1386 units and the
// row stops that put the preselected mission in view fall on whole pages.
constexpr float kPitch = 346.5f;
constexpr float kRowWidth = kPitch * kMissions;
constexpr float kFirstInView = 5227.35f;  // the row's position with mission 1 at the left
constexpr float kScreenWidth = 1920.0f;
// The row's window starts this far in from each screen edge: five whole buttons fill it, and
// the slivers of the neighbours at both ends hide under the arrow strips.
constexpr float kViewInset = 64.0f;
constexpr float kViewWidth = kScreenWidth - 2.0f * kViewInset;
constexpr float kEdgeWidth = 100.0f;
constexpr engine::Color kLockedText{0.45f, 0.5f, 0.58f, 1.0f};

std::string TwoDigits(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// A mission button: its glow (texts as children 0 and 3), its lock, its reward strip and
// the shade over a locked mission, which the list hides once the mission is open.
void MissionButton(MenuBuild& b, engine::Transform* row, int index, const std::string& reward) {
    game::MainView& view = *b.view;
    const int id = index + 1;
    const float x = -kRowWidth * 0.5f + kPitch * 0.5f + kPitch * static_cast<float>(index);
    engine::Image* face = b.ui.Rectangle(row, "Mission" + std::to_string(id), {x, 0.0f},
                                         {320.0f, 260.0f}, {0.12f, 0.3f, 0.55f, 1.0f});
    engine::GameObject* o = face->gameObject();
    auto* button = o->AddComponent<engine::Button>();
    button->interactable = false;  // locked until the list says otherwise
    const engine::Ref<game::MainView> target(b.view);
    button->onClick.AddListener("OnLevelButtonClick(" + std::to_string(id) + ")", [target, id] {
        if (game::MainView* v = target.get()) {
            v->OnLevelButtonClick(id);
        }
    });
    auto* bubble = o->AddComponent<game::BubbleFast>();
    bubble->SetEnabled(false);

    engine::Transform* t = o->transform();
    engine::Image* glow =
        b.ui.Rectangle(t, "Glow", {0.0f, -22.0f}, {296.0f, 180.0f}, {0.78f, 0.9f, 1.0f, 1.0f});
    glow->raycastTarget = false;
    glow->sprite = view.normalM;
    engine::Transform* g = glow->transform();
    b.ui.Label(g, "Title", {0.0f, 114.0f}, {200.0f, 44.0f}, 34, "MISSION", "mission")->color =
        kLockedText;
    engine::Text* prize = b.ui.Label(g, "Reward", {0.0f, -62.0f}, {280.0f, 40.0f}, 28,
                                     reward + " COINS", reward.empty() ? "" : "reward_coins");
    prize->color = {0.1f, 0.25f, 0.45f, 1.0f};
    if (!reward.empty()) {
        prize->GetComponent<game::LocalizedText>()->Argument = reward;
    }
    b.ui.Rectangle(g, "Divider", {0.0f, -38.0f}, {200.0f, 3.0f}, {0.1f, 0.25f, 0.45f, 1.0f})
        ->raycastTarget = false;
    b.ui.Label(g, "Number", {0.0f, 14.0f}, {280.0f, 90.0f}, 80, TwoDigits(id))->color = kLockedText;
    view.MissionButtonGlow.emplace_back(glow->gameObject());

    engine::Image* lock = b.ui.Rectangle(t, "Lock", {124.0f, 106.0f}, {64.0f, 40.0f}, kDecline);
    lock->raycastTarget = false;
    b.ui.Label(lock->transform(), "Text", {0.0f, 0.0f}, {64.0f, 40.0f}, 18, "LOCK", "lock");
    view.MissionButtonLock.emplace_back(lock->gameObject());

    b.ui.Rectangle(t, "Strip", {0.0f, -122.0f}, {320.0f, 16.0f}, kGold)->raycastTarget = false;
    b.ui.Rectangle(t, "Shade", {0.0f, 0.0f}, {320.0f, 260.0f}, {0.0f, 0.0f, 0.0f, 0.45f})
        ->raycastTarget = false;
    view.Missions.emplace_back(o);
}

}  // namespace

void BuildMissionScreen(MenuBuild& b) {
    game::MainView& view = *b.view;
    view.normalM = {"mission_glow", {296.0f, 220.0f}};
    view.highlighted = {"mission_glow_chosen", {296.0f, 220.0f}};

    engine::Image* panel = b.ui.Backdrop(b.canvas, "MissionsPanel", kScreen);
    engine::Transform* p = panel->transform();
    view.MissionsPanel = panel->gameObject();
    Pin(b.ui.Label(p, "Title", {0.0f, 380.0f}, {900.0f, 80.0f}, 56, "MISSIONS", "missions")
            ->gameObject(),
        kTop);
    engine::Text* count =
        b.ui.Label(p, "TotalMissionsPlayedText", {700.0f, 380.0f}, {300.0f, 70.0f}, 46, "0/30");
    count->color = kGold;
    Pin(count->gameObject(), kTopRight);
    view.TotalMissionsPlayedText = count;

    // The row hangs from its window's left edge, so its position counts from there.
    engine::GameObject* viewport =
        b.ui.Panel(p, "MissionsView", {0.0f, 110.0f}, {kViewWidth, 300.0f});
    auto* viewRect = viewport->GetComponent<engine::RectTransform>();
    viewRect->SetPivot({0.0f, 0.5f});
    viewRect->SetAnchoredPosition({-kScreenWidth * 0.5f + kViewInset, 110.0f});
    engine::GameObject* row =
        b.ui.Panel(viewport->transform(), "MissionsGrid", {0.0f, 0.0f}, {kRowWidth, 280.0f});
    auto* rowRect = row->GetComponent<engine::RectTransform>();
    rowRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rowRect->SetAnchoredPosition({kFirstInView, 0.0f});
    view.MissionsGrid = row;
    const game::LevelList levels = game::DataProvider::GetLevelsDataList();
    for (int i = 0; i < kMissions; ++i) {
        const size_t at = static_cast<size_t>(i);
        const std::string reward = at < levels.size() ? std::to_string(levels[at]->MaxReward) : "";
        MissionButton(b, row->transform(), i, reward);
    }

    auto* scroller = viewport->AddComponent<game::MissionRowScroller>();
    scroller->Row = row;
    scroller->Step = kPitch * 4.0f;
    scroller->MaxX = kFirstInView;
    // The last stop leaves the same margin after mission 30 as the first before mission 1.
    scroller->MinX = kFirstInView - (kRowWidth - kViewWidth + 60.0f);
    // Strips of the screen's colour over both ends of the row, taking the touches there, with
    // the arrows on them.
    const float edgeX = kScreenWidth * 0.5f - kEdgeWidth * 0.5f;
    b.ui.Rectangle(p, "EdgeLeft", {-edgeX, 110.0f}, {kEdgeWidth, 330.0f}, kScreen);
    b.ui.Rectangle(p, "EdgeRight", {edgeX, 110.0f}, {kEdgeWidth, 330.0f}, kScreen);
    engine::Button* left = Button(b.ui, p, "ScrollLeft", {-edgeX, 110.0f}, {80.0f, 200.0f}, "", "<",
                                  56, UiFactory::kButtonColor);
    left->onClick.AddOperation(scroller, "ScrollLeft");
    engine::Button* right = Button(b.ui, p, "ScrollRight", {edgeX, 110.0f}, {80.0f, 200.0f}, "",
                                   ">", 56, UiFactory::kButtonColor);
    right->onClick.AddOperation(scroller, "ScrollRight");

    engine::Image* hand = b.ui.Rectangle(p, "HandPng", {-620.0f, 300.0f}, {420.0f, 60.0f}, kGold);
    hand->raycastTarget = false;
    b.ui.Label(hand->transform(), "Text", {0.0f, 0.0f}, {420.0f, 60.0f}, 32, "CHOOSE A MISSION",
               "choose_mission")
        ->color = engine::Color::black();
    hand->gameObject()->SetActive(false);
    view.HandPng = hand->gameObject();

    engine::Transform* box =
        Card(b.ui, p, "BriefingBox", {0.0f, -205.0f}, {1460.0f, 190.0f})->transform();
    engine::Text* briefing =
        b.ui.Label(box, "MissionDescriptionText", {0.0f, 0.0f}, {1380.0f, 165.0f}, 38, "");
    view.MissionDescriptionText = briefing;

    engine::Button* play = Button(b.ui, p, "PlayButton", {0.0f, -410.0f}, {420.0f, 120.0f}, "play",
                                  "PLAY", 54, kAccept);
    play->onClick.AddOperation(b.view, "OnLevelSelectionPlayClicked");
    engine::Button* back = Button(b.ui, p, "BackButton", {-800.0f, -470.0f}, {240.0f, 90.0f},
                                  "back", "BACK", 38, UiFactory::kButtonColor);
    Pin(back->gameObject(), kBottomLeft);
    back->onClick.AddListener("OnBackClicked(2)", [target = engine::Ref<game::MainView>(b.view)] {
        if (game::MainView* v = target.get()) {
            v->OnBackClicked(2);
        }
    });
}

}  // namespace content
