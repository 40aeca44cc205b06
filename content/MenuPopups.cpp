/*
 * Builds the windows that open over the menu: the language list, the privacy notice, the video
 * offer, the quit question, two notices and the "press back again" message. They hang from the
 * canvas and are handed to the shared MainView, which opens and closes them through its fields.
 * Most buttons call operations of the view; a language button first tells the language component
 * and then the view, and the free coins notice closes itself. How a window is hidden at the start
 * differs: some are inactive, the back message is scaled to zero, and the language list is left
 * active. Code that shows one has to undo the same kind of hiding.
 */
#include <string>
#include <vector>

#include "content/ContentTables.h"
#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "menu/MainView.h"
#include "menu/SetLanguage.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

using namespace menu_look;

// The language list of the settings: choosing a language closes it and shows its flag.
void BuildLanguageList(MenuBuild& b) {
    game::MainView& view = *b.view;
    engine::Image* dim = b.ui.Backdrop(b.canvas, "LanguageSelectionPanel", kDim);
    engine::Transform* w =
        Card(b.ui, dim->transform(), "Window", {0.0f, 0.0f}, {960.0f, 740.0f})->transform();
    b.ui.Label(w, "Title", {0.0f, 290.0f}, {800.0f, 90.0f}, 52, "SELECT LANGUAGE",
               "select_language");
    Button(b.ui, w, "CloseButton", {420.0f, 310.0f}, {80.0f, 80.0f}, "", "X", 44, kDecline)
        ->onClick.AddOperation(b.view, "OnLanguageSelectionCloseClick");

    // Two parallel lists: the first names the button objects and the flag sprites, the second
    // gives the visible captions. Where the second is shorter, the caption falls back to the name.
    const std::vector<std::string> languages = LanguageNames();
    const std::vector<std::string> shown = LanguageDisplayNames();
    std::vector<engine::Button*> buttons;
    std::vector<engine::Ref<engine::GameObject>> ticks;
    constexpr int kColumns = 4;
    for (size_t i = 0; i < languages.size(); ++i) {
        // Fills the grid row by row, with columns at -330, -110, 110 and 330. Index 5 gives column
        // 1 and row 1, so x = -110 and y = 30.
        const float x = -330.0f + 220.0f * static_cast<float>(i % kColumns);
        // The division is done on whole numbers before the cast, so the four buttons of a row
        // share one y.
        const float y = 160.0f - 130.0f * static_cast<float>(i / kColumns);
        engine::Button* button =
            Button(b.ui, w, languages[i], {x, y}, {205.0f, 105.0f}, "",
                   i < shown.size() ? shown[i] : languages[i], 30, UiFactory::kButtonColor);
        // Sits in the button's top-right corner and starts hidden, so nothing is marked until a
        // language is known.
        engine::Image* tick = b.ui.Rectangle(button->transform(), "Tick", {84.0f, 36.0f},
                                             {26.0f, 26.0f}, {0.3f, 1.0f, 0.4f, 1.0f});
        tick->raycastTarget = false;
        tick->gameObject()->SetActive(false);
        buttons.push_back(button);
        ticks.emplace_back(tick->gameObject());
        // Added in the same order as the languages, so a language's index also finds its flag.
        view.flagSprites.push_back({"flag_" + languages[i], {70.0f, 50.0f}});
    }
    // Added after the loop because it takes the finished list of ticks.
    auto* list = dim->gameObject()->AddComponent<game::SetLanguage>();
    list->Languages = languages;
    list->Ticks = ticks;
    const engine::Ref<game::SetLanguage> chooser(list);
    const engine::Ref<game::MainView> target(b.view);
    // A second pass over the buttons, since the listeners need the component that could only be
    // set up once the first pass was done.
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int id = static_cast<int>(i);
        buttons[i]->onClick.AddListener("ChangeLanguage(" + std::to_string(id) + ")",
                                        [chooser, target, id] {
                                            // The language changes first and the panel closes
                                            // after it. The two references are checked separately,
                                            // so a missing one does not stop the other call.
                                            if (game::SetLanguage* l = chooser.get()) {
                                                l->ChangeLanguage(id);
                                            }
                                            if (game::MainView* v = target.get()) {
                                                v->OnDisableLanguagePanal();
                                            }
                                        });
    }
    // Left active: the list hides itself when it wakes, once a language has been chosen.
    view.LanguageSelectionPanel = dim->gameObject();
}

void BuildPrivacyText(MenuBuild& b) {
    engine::Image* dim = b.ui.Backdrop(b.canvas, "PrivacyPanel", kDim);
    engine::Transform* w =
        Card(b.ui, dim->transform(), "Window", {0.0f, 0.0f}, {900.0f, 700.0f})->transform();
    b.ui.Label(w, "Title", {0.0f, 270.0f}, {800.0f, 90.0f}, 52, "PRIVACY POLICY", "privacy_policy");
    b.ui.Label(w, "Message", {0.0f, 70.0f}, {780.0f, 260.0f}, 38, "", "privacy_consent");
    Button(b.ui, w, "PolicyLink", {0.0f, -140.0f}, {520.0f, 100.0f}, "privacy_policy",
           "PRIVACY POLICY", 40, {0.16f, 0.4f, 0.66f, 1.0f})
        ->onClick.AddOperation(b.view, "OnPrivacyLinkClicked");
    Button(b.ui, w, "AcceptButton", {0.0f, -270.0f}, {520.0f, 100.0f}, "accept", "ACCEPT", 44,
           kAccept)
        ->onClick.AddOperation(b.view, "OnAcceptClick");
    // Starts closed, unlike the language list; the view opens it through the field set below.
    dim->gameObject()->SetActive(false);
    b.view->PrivacyPanel = dim->gameObject();
}

// A pop-up with YES and NO along its bottom.
void YesNo(MenuBuild& b, engine::GameObject* window, engine::Vector2 size, const char* yes,
           const char* no) {
    engine::Transform* w = window->transform();
    // Places the buttons by the window's height: for 460 they sit at -138 and reach down to -188,
    // which leaves 42 units above the bottom edge at -230. The size must therefore be the one the
    // window was made with.
    Button(b.ui, w, "YesButton", {-170.0f, -size.y * 0.3f}, {280.0f, 100.0f}, "yes", "YES", 44,
           kAccept)
        ->onClick.AddOperation(b.view, yes);
    Button(b.ui, w, "NoButton", {170.0f, -size.y * 0.3f}, {280.0f, 100.0f}, "no", "NO", 44,
           kDecline)
        ->onClick.AddOperation(b.view, no);
}

}  // namespace

void BuildMenuPopups(MenuBuild& b) {
    game::MainView& view = *b.view;
    BuildLanguageList(b);
    BuildPrivacyText(b);

    // Made before the pop-up windows on the same canvas, so they are drawn over this dimming
    // layer.
    engine::Image* dim = b.ui.Backdrop(b.canvas, "Notifications", kDim);
    dim->gameObject()->SetActive(false);
    view.Notifications = dim->gameObject();

    // One size for the windows and for their button positions, so the two cannot drift apart.
    const engine::Vector2 offer{900.0f, 460.0f};
    engine::GameObject* watch =
        PopUpWindow(b.ui, b.canvas, "WatchAdPopUp", offer,
                    "Watch a short video and get 500 free coins?", "watch_video_offer");
    YesNo(b, watch, offer, "OnWatchAdYesClicked", "OnWatchAdNoClicked");
    view.WatchAdPopUp = watch;

    engine::GameObject* quit = PopUpWindow(b.ui, b.canvas, "QuitPopUp", offer,
                                           "Do you really want to quit?", "quit_prompt");
    engine::Transform* q = quit->transform();
    // YesNo does not fit here, as it wires handlers without an argument. Both answers go to one
    // handler, which gets 1 for yes and 0 for no.
    OnClickWith(Button(b.ui, q, "YesButton", {-170.0f, -offer.y * 0.3f}, {280.0f, 100.0f}, "yes",
                       "YES", 44, kAccept),
                b.view, "OnExitYesNoClick", 1, &game::MainView::OnExitYesNoClick);
    OnClickWith(Button(b.ui, q, "NoButton", {170.0f, -offer.y * 0.3f}, {280.0f, 100.0f}, "no", "NO",
                       44, kDecline),
                b.view, "OnExitYesNoClick", 0, &game::MainView::OnExitYesNoClick);
    view.QuitPopUp = quit;

    engine::GameObject* unlocked =
        PopUpWindow(b.ui, b.canvas, "NewHeroUnlockedMsg", {800.0f, 300.0f}, "NEW HERO UNLOCKED",
                    "new_hero_unlocked");
    // No buttons under this message, so it takes the middle of its window.
    engine::Text* news = unlocked->GetComponentInChildren<engine::Text>(true);
    news->color = kGold;
    news->fontSize = 56;
    news->gameObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 0.0f});
    view.NewHeroUnlockedMsg = unlocked;

    engine::GameObject* paid = PopUpWindow(b.ui, b.canvas, "FreeCashNotification", {800.0f, 380.0f},
                                           "You got 500 free coins!", "free_coins_received");
    // This notice is hidden and shown by its active flag, so its scale has to be full already when
    // it is switched on.
    paid->transform()->SetLocalScale(engine::Vector3::one());
    engine::Button* ok = Button(b.ui, paid->transform(), "OkButton", {0.0f, -100.0f},
                                {280.0f, 100.0f}, "ok", "OK", 44, kAccept);
    const engine::Ref<engine::GameObject> notice(paid);
    // Closes the notice directly, without going through the view. The reference is checked at the
    // click, so nothing happens if the notice is gone.
    ok->onClick.AddListener("HideFreeCashNotification", [notice] {
        if (engine::GameObject* n = notice.get()) {
            n->SetActive(false);
        }
    });
    paid->SetActive(false);
    view.freeCashNotification = paid;

    engine::Image* again = b.ui.Rectangle(b.canvas, "PressAgainMsg", {0.0f, -300.0f},
                                          {700.0f, 90.0f}, {0.0f, 0.0f, 0.0f, 0.8f});
    again->raycastTarget = false;
    b.ui.Label(again->transform(), "Text", {0.0f, 0.0f}, {680.0f, 90.0f}, 38,
               "Press back again to quit", "press_back_again");
    // Hidden by scale while the object stays active; activating it would not make it visible, only
    // raising the scale does. It takes no touches, so it does not block the menu beneath.
    again->transform()->SetLocalScale(engine::Vector3::zero());
    view.PressAgainMsg = again->gameObject();
}

}  // namespace content
