/*
 * Builds the settings window: switches for sound and music, pagers for graphics and control
 * layout, sliders for sensitivity and view distance, a language button, and save and cancel. Small
 * helpers make one kind of row each, and BuildSettingsPanel stacks the rows 95 units apart from
 * 315 down to -255. The widgets whose state changes are stored in the shared MainView, and user
 * actions return to its handlers. Lists for graphics levels and layouts are filled in page order,
 * so their indexes must stay in line with what those handlers expect. The window ends up hidden
 * until the view opens it.
 */
#include <functional>
#include <string>

#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "core/GameManager.h"
#include "menu/MainView.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"

namespace content {
namespace {

using namespace menu_look;

// Centres of the two columns. A caption 360 wide covers -600 to -240, and a slider 520 wide covers
// -90 to 430, so they do not meet.
constexpr float kCaptionX = -420.0f;
constexpr float kValueX = 170.0f;
// The number of layout pages, and with it the range of indexes passed to SelectControls: 0 to 2.
constexpr int kLayouts = 3;
const engine::Color kArrow{0.16f, 0.4f, 0.66f, 1.0f};

void Caption(UiFactory& ui, engine::Transform* window, const std::string& name, float y,
             const std::string& term, const std::string& text) {
    engine::Text* label = ui.Label(window, name, {kCaptionX, y}, {360.0f, 70.0f}, 38, text, term);
    // Left alignment makes captions of different lengths start at the same edge.
    label->alignment = engine::TextAnchor::MiddleLeft;
    label->color = kMuted;
}

// An ON and an OFF button with the marker of each drawn around it.
void Toggle(MenuBuild& b, engine::Transform* window, const std::string& name, float y,
            engine::Ref<engine::GameObject>& onGlow, engine::Ref<engine::GameObject>& offGlow,
            void (game::MainView::*operation)(int), const std::string& operationName) {
    // The pair stands evenly around the value column: ON at 60 and OFF at 280.
    const float onX = kValueX - 110.0f;
    const float offX = kValueX + 110.0f;
    // Both markers are made before the buttons, so the buttons cover their middles. A marker of
    // 196 by 82 behind a button of 180 by 66 leaves a gold rim of 8 units.
    engine::Image* on = b.ui.Rectangle(window, name + "OnGlow", {onX, y}, {196.0f, 82.0f}, kGold);
    on->raycastTarget = false;
    onGlow = on->gameObject();
    engine::Image* off =
        b.ui.Rectangle(window, name + "OffGlow", {offX, y}, {196.0f, 82.0f}, kGold);
    off->raycastTarget = false;
    offGlow = off->gameObject();
    engine::Button* onButton =
        Button(b.ui, window, name + "On", {onX, y}, {180.0f, 66.0f}, "on", "ON", 32, kAccept);
    // ON passes 0 and OFF passes 1, so the number reads as "off" rather than "on". The handler
    // behind the operation has to use the same sense.
    OnClickWith(onButton, b.view, operationName, 0, operation);
    engine::Button* offButton =
        Button(b.ui, window, name + "Off", {offX, y}, {180.0f, 66.0f}, "off", "OFF", 32, kDecline);
    OnClickWith(offButton, b.view, operationName, 1, operation);
}

// The track image carries the slider component, and the fill and the handle are its children. The
// caller picks the range and the starting value and keeps the returned slider.
engine::Slider* MakeSlider(UiFactory& ui, engine::Transform* window, const std::string& name,
                           float y, float min, float max, float value) {
    engine::Image* track =
        ui.Rectangle(window, name, {kValueX, y}, {520.0f, 30.0f}, {0.02f, 0.05f, 0.1f, 1.0f});
    engine::Image* fill =
        ui.Rectangle(track->transform(), "Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, kCardEdge);
    fill->raycastTarget = false;
    auto* fillRect = fill->gameObject()->GetComponent<engine::RectTransform>();
    // Ties the fill to the track's left edge over its full height, starting with no width; the
    // slider gets this rectangle to work on.
    fillRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect->SetSizeDelta({0.0f, 0.0f});
    fillRect->SetAnchoredPosition({0.0f, 0.0f});
    engine::Image* handle =
        ui.Rectangle(track->transform(), "Handle", {0.0f, 0.0f}, {40.0f, 30.0f}, kGold);
    // Fill and handle ignore touches, which leaves the track, where the slider sits, to receive
    // them.
    handle->raycastTarget = false;
    auto* handleRect = handle->gameObject()->GetComponent<engine::RectTransform>();
    handleRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    handleRect->SetSizeDelta({40.0f, 24.0f});
    handleRect->SetAnchoredPosition({0.0f, 0.0f});
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    // The range goes in before the value, so a value such as 150 is set against 80 to 400 and not
    // against the slider's initial limits. Setting it without notice keeps the build from looking
    // like a change made by the user.
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetValueWithoutNotify(value);
    return slider;
}

// "<" value ">" with one page per value; only the first page starts shown.
void Pager(MenuBuild& b, engine::Transform* window, const std::string& name, float y,
           const char* left, const char* right) {
    // Makes just the arrows, 210 units to each side of the value column. The pages between them,
    // and which one is shown first, are up to the caller.
    Button(b.ui, window, name + "Left", {kValueX - 210.0f, y}, {90.0f, 70.0f}, "", "<", 44, kArrow)
        ->onClick.AddOperation(b.view, left);
    Button(b.ui, window, name + "Right", {kValueX + 210.0f, y}, {90.0f, 70.0f}, "", ">", 44, kArrow)
        ->onClick.AddOperation(b.view, right);
}

}  // namespace

void BuildSettingsPanel(MenuBuild& b) {
    game::MainView& view = *b.view;
    engine::Image* dim = b.ui.Backdrop(b.canvas, "SettingsPanel", kDim);
    view.SettingsPanel = dim->gameObject();
    engine::Transform* w =
        Card(b.ui, dim->transform(), "Window", {0.0f, 0.0f}, {1300.0f, 960.0f})->transform();

    b.ui.Label(w, "Title", {0.0f, 420.0f}, {600.0f, 80.0f}, 56, "SETTINGS", "settings");
    // The "0" is a placeholder; the view gets the label to write the balance into.
    engine::Text* coins =
        b.ui.Label(w, "CashTextSetting", {430.0f, 420.0f}, {300.0f, 70.0f}, 40, "0");
    coins->color = kGold;
    view.CashTextSetting = coins;
    Button(b.ui, w, "CloseButton", {590.0f, 420.0f}, {80.0f, 80.0f}, "", "X", 44, kDecline)
        ->onClick.AddOperation(b.view, "OnSettingsButtonCloseClick");

    Caption(b.ui, w, "SoundCaption", 315.0f, "sound", "SOUND");
    Toggle(b, w, "Sound", 315.0f, view.SoundOnGlow, view.SoundOffGlow,
           &game::MainView::OnSoundOnOffButtonClick, "OnSoundOnOffButtonClick");
    Caption(b.ui, w, "MusicCaption", 220.0f, "music", "MUSIC");
    Toggle(b, w, "Music", 220.0f, view.MusicOnGlow, view.MusicOffGlow,
           &game::MainView::OnMusicOnOffButtonClick, "OnMusicOnOffButtonClick");

    // Graphics: one label per level, the pager shows one at a time.
    Caption(b.ui, w, "GraphicsCaption", 125.0f, "graphics", "GRAPHICS");
    Pager(b, w, "Graphics", 125.0f, "OnClickLeftGraphics", "OnClickRightGraphics");
    // The order fixes the meaning of the index in the view's list: 0 is high, 1 medium, 2 low. The
    // terms and the texts must stay in the same order.
    const char* levelTerms[] = {"high", "medium", "low"};
    const char* levelTexts[] = {"HIGH", "MEDIUM", "LOW"};
    for (int i = 0; i < 3; ++i) {
        engine::Text* level =
            b.ui.Label(w, std::string("Graphics") + levelTexts[i], {kValueX, 125.0f},
                       {300.0f, 70.0f}, 40, levelTexts[i], levelTerms[i]);
        // The labels share one spot and would overlap, so they start hidden, and none appears
        // until one is switched on.
        level->gameObject()->SetActive(false);
        view.graphics.emplace_back(level->gameObject());
    }

    // Control layouts: a page name and a picture of the layout to tap; the chosen one is
    // marked like the chosen mode, so its white label stays readable.
    view.highlight = kChosen;
    Caption(b.ui, w, "ControlsCaption", 30.0f, "controls", "CONTROLS");
    Pager(b, w, "Controls", 30.0f, "OnClickLeftControls", "OnClickRightControls");
    for (int i = 0; i < kLayouts; ++i) {
        const std::string n = std::to_string(i + 1);
        engine::Text* page = b.ui.Label(w, "Layout" + n, {kValueX, 30.0f}, {300.0f, 70.0f}, 38,
                                        "LAYOUT " + n, "layout_number");
        page->GetComponent<game::LocalizedText>()->Argument = n;
        // Stands at 540, past the pager's right arrow, which ends at 425, and inside the window's
        // edge at 650.
        engine::Button* picture = Button(b.ui, w, "UseLayout" + n, {kValueX + 370.0f, 30.0f},
                                         {150.0f, 80.0f}, "use", "USE", 30, view.normal);
        // The index is zero-based while the caption counts from 1: the button beside LAYOUT 2
        // calls SelectControls(1).
        OnClickWith(picture, b.view, "SelectControls", i, &game::MainView::SelectControls);
        // Page and button are separate objects at one index, so they have to be switched together.
        page->gameObject()->SetActive(i == 0);
        picture->gameObject()->SetActive(i == 0);
        // Three parallel lists: the page name, the button object, and the button's image for
        // marking the chosen layout.
        view.controls.emplace_back(page->gameObject());
        view.controlsObj.emplace_back(picture->gameObject());
        view.controlsImages.emplace_back(picture->gameObject()->GetComponent<engine::Image>());
    }

    Caption(b.ui, w, "SensitivityCaption", -65.0f, "sensitivity", "SENSITIVITY");
    // No listener is attached, so moving this slider calls nothing by itself; its value is there
    // to be read through the field. The lower limit of 0.1 keeps the sensitivity above zero.
    view.controlSensitivity = MakeSlider(b.ui, w, "SensitivitySlider", -65.0f, 0.1f, 1.0f, 0.5f);

    Caption(b.ui, w, "ViewDistanceCaption", -160.0f, "view_distance", "VIEW DISTANCE");
    const game::GameManager* gm = game::GameManager::Instance();
    // The manager may not exist yet, and then 150 is used, which lies within the slider's limits.
    const float far = gm != nullptr ? gm->GetCameraFar() : 150.0f;
    engine::Slider* distance =
        MakeSlider(b.ui, w, "ViewDistanceSlider", -160.0f, 80.0f, 400.0f, far);
    const engine::Ref<game::MainView> target(b.view);
    // The new value is dropped because the handler takes no argument; the view can read it from
    // the slider stored in CameraFarView.
    distance->onValueChanged.AddListener("OnCameraFarSliderClick", [target](float) {
        if (game::MainView* v = target.get()) {
            v->OnCameraFarSliderClick();
        }
    });
    view.CameraFarView = distance;

    Caption(b.ui, w, "LanguageCaption", -255.0f, "language", "LANGUAGE");
    engine::Button* language = Button(b.ui, w, "LanguageButton", {kValueX, -255.0f},
                                      {300.0f, 80.0f}, "language", "LANGUAGE", 32, kArrow);
    language->onClick.AddOperation(b.view, "OnSettingsPanelChangeLanguageClick");
    // The button itself wears the chosen language's flag.
    view.flagbg = language->gameObject()->GetComponent<engine::Image>();

    Button(b.ui, w, "SaveButton", {-200.0f, -400.0f}, {300.0f, 90.0f}, "save", "SAVE", 40, kAccept)
        ->onClick.AddOperation(b.view, "SaveSettings");
    Button(b.ui, w, "CancelButton", {200.0f, -400.0f}, {300.0f, 90.0f}, "cancel", "CANCEL", 40,
           kDecline)
        ->onClick.AddOperation(b.view, "CancelSettings");

    // Hides the whole window through its backdrop, since everything above hangs from it.
    dim->gameObject()->SetActive(false);
}

}  // namespace content
