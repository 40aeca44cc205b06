/*
 * Builds the mode selection screen: three cards for career, tutorial and free mode, a box for the
 * description, and the play and back buttons. The colours and description texts are put into the
 * shared MainView before the cards, because a card reads its colour from the view while it is
 * being made. Each card reports its click to a handler of the view, which also holds the
 * description text and the play button. A helper component receives the translation terms, so the
 * descriptions can follow a change of language.
 */
#include <string>

#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "menu/MainView.h"
#include "menu/ModeDescriptions.h"
#include "menu/PlayBtnIcon.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

using namespace menu_look;

// A mode card: the button's picture and, as its first child, its name.
engine::GameObject* ModeCard(MenuBuild& b, engine::Transform* panel, const std::string& name,
                             float x, const std::string& term, const std::string& text,
                             const char* operation) {
    // Reads the view's colour at this moment, so nomalColor must be set before the first card is
    // built; a later change of the field does not pass through here.
    engine::Button* button =
        Button(b.ui, panel, name, {x, 90.0f}, {480.0f, 300.0f}, term, text, 64, b.view->nomalColor);
    engine::Text* label = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    label->color = engine::Color::black();
    // The handler is named by text, so renaming the view's operation means changing the string
    // passed in as well.
    button->onClick.AddOperation(b.view, operation);
    return button->gameObject();
}

}  // namespace

void BuildModeScreen(MenuBuild& b) {
    game::MainView& view = *b.view;
    engine::Image* panel = b.ui.Backdrop(b.canvas, "ModeSelectionPanel", kScreen);
    engine::Transform* p = panel->transform();
    view.ModeSelectionPanel = panel->gameObject();
    Pin(b.ui.Label(p, "Title", {0.0f, 380.0f}, {900.0f, 80.0f}, 56, "SELECT MODE", "select_mode")
            ->gameObject(),
        kTop);

    // The menu paints the chosen mode's name white and the others black, so the chosen card
    // is a deep amber and the others a light ice blue.
    view.nomalColor = {0.72f, 0.82f, 0.93f, 1.0f};
    view.highlightColor = kChosen;

    // In the current language, also after a change of language in the settings.
    const auto& texts = b.runtime.Service<engine::Localization>();
    // These are plain strings in the language of the moment. The component below gets the terms
    // instead, since finished text could not be translated again.
    view.levelDescription = texts.GetTranslation("career_description");
    view.tutorialDescription = texts.GetTranslation("tutorial_description");
    view.freeModeDesription = texts.GetTranslation("free_description");
    auto* descriptions = panel->gameObject()->AddComponent<game::ModeDescriptions>();
    descriptions->View = b.view;
    descriptions->CareerTerm = "career_description";
    descriptions->TutorialTerm = "tutorial_description";
    descriptions->FreeTerm = "free_description";
    // The glow fields hold the card buttons themselves, not separate images behind them as on the
    // hero screen. Cards are 480 wide and 560 apart, which leaves gaps of 80.
    view.CareerModeGlow =
        ModeCard(b, p, "CareerMode", -560.0f, "career", "CAREER", "OnCareerModeButtonClicked");
    view.TutorialModeGlow =
        ModeCard(b, p, "TutorialMode", 0.0f, "tutorial", "TUTORIAL", "OnTutorialModeButtonClicked");
    view.FreeModeGlow =
        ModeCard(b, p, "FreeMode", 560.0f, "free_mode", "FREE MODE", "OnFreeModeButtonClicked");

    engine::Transform* box =
        Card(b.ui, p, "DescriptionBox", {0.0f, -200.0f}, {1460.0f, 200.0f})->transform();
    // Built with no text of its own; the view receives it to write the chosen mode's description
    // into.
    engine::Text* description =
        b.ui.Label(box, "ModeDescriptionText", {0.0f, 0.0f}, {1380.0f, 170.0f}, 40, "");
    description->alignment = engine::TextAnchor::MiddleCenter;
    view.modeDescriptionText = description;

    engine::Button* play = Button(b.ui, p, "PlayButton", {0.0f, -410.0f}, {420.0f, 120.0f}, "play",
                                  "PLAY", 54, kAccept);
    play->interactable = false;  // until a mode is chosen
    play->onClick.AddOperation(b.view, "OnModeSelectionPlayButtonClicked");
    play->gameObject()->AddComponent<game::PlayBtnIcon>()->text =
        play->gameObject()->GetComponentInChildren<engine::Text>(true)->gameObject();
    // Kept as a button rather than a game object, because the view has to reach its interactable
    // flag, not just show or hide it.
    view.PlayButtonOnModeSelection = play;

    engine::Button* back = Button(b.ui, p, "BackButton", {-800.0f, -470.0f}, {240.0f, 90.0f},
                                  "back", "BACK", 38, UiFactory::kButtonColor);
    Pin(back->gameObject(), kBottomLeft);
    back->onClick.AddListener("OnBackClicked(1)", [target = engine::Ref<game::MainView>(b.view)] {
        if (game::MainView* v = target.get()) {
            v->OnBackClicked(1);
        }
    });
}

}  // namespace content
