/*
 * Builds the opening scene: services and manager objects first, then a canvas with a backdrop,
 * skyline and title, and two windows side by side over them. The consent window is built before
 * the language window because its object is passed on as the partner that decides when the
 * language list may centre itself. Buttons act either through an operation named by a string or
 * through a listener that holds a Ref to its component.
 */
#include <string>
#include <vector>

#include "content/ContentServices.h"
#include "content/ContentTables.h"
#include "content/MainMenuParts.h"
#include "content/Scenes.h"
#include "content/SoundManagerObject.h"
#include "content/UiFactory.h"
#include "core/GameManager.h"
#include "menu/PrivacyWork.h"
#include "menu/SetLanguage.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsObjects.h"
#include "ui/CentreWhenAlone.h"

namespace content {
namespace {

using namespace menu_look;

// A window in the menu's card look that takes the touches missing its buttons, so nothing
// below reacts; the texts and buttons added after are drawn on the card's fill.
engine::Image* CardPanel(UiFactory& ui, engine::Transform* canvas, const std::string& name,
                         engine::Vector2 position, engine::Vector2 size) {
    auto* panel = Card(ui, canvas, name, position, size)->GetComponent<engine::Image>();
    // Card leaves its outer image ignoring touches, so blocking has to be switched on again here.
    // The image returned is that outer edge, which makes the whole window the parent of whatever
    // is added.
    panel->raycastTarget = true;
    return panel;
}

engine::GameObject* BuildPrivacyPanel(UiFactory& ui, engine::Transform* canvas) {
    // The two windows share the 1920-wide layout: this one spans x -860 to -40 and the language
    // window 20 to 920. Widening either one uses up the 60 units between them.
    engine::Image* panel =
        CardPanel(ui, canvas, "PrivacyPanel", {-450.0f, -40.0f}, {820.0f, 720.0f});
    engine::Transform* p = panel->transform();
    ui.Label(p, "Title", {0.0f, 280.0f}, {760.0f, 100.0f}, 56, "PRIVACY POLICY", "privacy_policy");
    engine::Text* message =
        ui.Label(p, "Message", {0.0f, 60.0f}, {720.0f, 300.0f}, 38, "", "privacy_consent");
    // The text starts at the top of its box (y 210) and grows down to y -90, just above the link
    // button, whose top edge is at -100. A longer text needs a taller box and lower buttons.
    message->alignment = engine::TextAnchor::UpperCenter;
    engine::Button* link =
        Button(ui, p, "PolicyLink", {0.0f, -150.0f}, {520.0f, 100.0f}, "privacy_policy",
               "PRIVACY POLICY", 40, {0.16f, 0.4f, 0.66f, 1.0f});
    engine::Button* accept = Button(ui, p, "AcceptButton", {0.0f, -280.0f}, {520.0f, 110.0f},
                                    "accept", "ACCEPT", 46, kAccept);

    // Added last, so its creation step sees the finished panel.
    auto* privacy = panel->gameObject()->AddComponent<game::PrivacyWork>();
    privacy->SelectedAccountName = game::AccountName::Account1;
    // The operations are looked up by name, so renaming them in PrivacyWork means changing these
    // strings too; the compiler does not check them.
    accept->onClick.AddOperation(privacy, "AcceptPrivacy");
    link->onClick.AddOperation(privacy, "VisitWeb");
    return panel->gameObject();
}

// The language list beside the consent panel; alone on screen once consent is given.
void BuildLanguageList(UiFactory& ui, engine::Transform* canvas, engine::GameObject* consent) {
    engine::Image* panel =
        CardPanel(ui, canvas, "LanguagePanel", {470.0f, -40.0f}, {900.0f, 720.0f});
    engine::Transform* p = panel->transform();
    ui.Label(p, "Title", {0.0f, 290.0f}, {840.0f, 90.0f}, 52, "SELECT LANGUAGE", "select_language");

    // The two lists are matched by index. The internal name becomes the button's object name and
    // goes to SetLanguage; the display name is only the caption, and the internal name stands in
    // when the display list is shorter.
    const std::vector<std::string> languages = LanguageNames();
    const std::vector<std::string> shown = LanguageDisplayNames();
    std::vector<engine::Button*> buttons;
    std::vector<engine::Ref<engine::GameObject>> ticks;
    constexpr int kColumns = 4;
    for (size_t i = 0; i < languages.size(); ++i) {
        // Fills rows from the left, using integer division for the row: i = 5 gives column 1, row
        // 1, so x = -105 and y = 35. Four rows fit on the card; a 17th language would be centred
        // at y -355 and run over the lower edge.
        const float x = -315.0f + 210.0f * static_cast<float>(i % kColumns);
        const float y = 165.0f - 130.0f * static_cast<float>(i / kColumns);
        engine::Button* button = ui.Button(p, languages[i], {x, y}, {195.0f, 105.0f}, "",
                                           i < shown.size() ? shown[i] : languages[i]);
        button->gameObject()->GetComponentInChildren<engine::Text>(true)->fontSize = 30;
        engine::Image* tick = ui.Rectangle(button->transform(), "Tick", {80.0f, 35.0f},
                                           {26.0f, 26.0f}, {0.3f, 1.0f, 0.4f, 1.0f});
        // The tick lies inside the button's top right corner, so it must let presses through to
        // the button.
        tick->raycastTarget = false;
        tick->gameObject()->SetActive(false);
        buttons.push_back(button);
        ticks.emplace_back(tick->gameObject());
    }

    auto* centring = panel->gameObject()->AddComponent<game::CentreWhenAlone>();
    centring->Partner = consent;
    // Same height as the starting position, so centring moves the window only sideways, from x 470
    // to 0.
    centring->Centre = {0.0f, -40.0f};

    auto* list = panel->gameObject()->AddComponent<game::SetLanguage>();
    list->Languages = languages;
    // Ticks, Languages and the click listeners share one index, so the order in which the loop
    // above fills them must stay the same.
    list->Ticks = ticks;
    const engine::Ref<game::SetLanguage> target(list);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int id = static_cast<int>(i);
        // Each listener copies its own id, and the Ref is tested at the click, so a press after
        // the component has gone does nothing.
        buttons[i]->onClick.AddListener("ChangeLanguage(" + std::to_string(id) + ")", [target, id] {
            if (game::SetLanguage* l = target.get()) {
                l->ChangeLanguage(id);
            }
        });
    }
}

}  // namespace

void BuildFirstScene(engine::Runtime& runtime) {
    EnsureServices(runtime);
    runtime.CreateObject("GameManager")->AddComponent<game::GameManager>();
    BuildSoundManager(runtime);
    game::CreateAdsObjects(runtime);

    UiFactory ui(runtime);
    engine::GameObject* canvas = ui.Canvas("Canvas");
    engine::Transform* c = canvas->transform();
    ui.Backdrop(c, "Splash", kScreen);
    // Low enough to stay clear of the consent and language windows.
    Skyline(ui, c, 0.32f);
    engine::Text* title = ui.Label(c, "Title", {0.0f, 440.0f}, {1600.0f, 160.0f}, 120, "GLACIVAR");
    title->color = kCardEdge;
    Pin(title->gameObject(), kTop);
    engine::Image* line = ui.Rectangle(c, "TitleLine", {0.0f, 362.0f}, {560.0f, 6.0f}, kCardEdge);
    line->raycastTarget = false;
    Pin(line->gameObject(), kTop);
    // In the 1080-high layout both windows end at y -400, while the tallest tower reaches 420 *
    // 0.32 = 134.4 above the bottom, to about -405.6. A larger skyline scale or a lower window
    // would make them overlap.
    engine::GameObject* consent = BuildPrivacyPanel(ui, c);
    BuildLanguageList(ui, c, consent);
}

}  // namespace content
