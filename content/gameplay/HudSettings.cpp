// The settings panel of the pause menu: sound and music toggles, the graphics level, the
// control layout, the look sensitivity and the language, with privacy, more games, save and
// cancel along its foot.
#include <string>

#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HudIcons.h"
#include "content/gameplay/HudLook.h"
#include "content/gameplay/HudOverlayIcons.h"
#include "content/gameplay/HudOverlayLook.h"
#include "content/gameplay/HudOverlays.h"
#include "content/gameplay/HudPictures.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

using namespace overlay_look;
using engine::Color;
using engine::Vector2;
using ObjectRef = engine::Ref<engine::GameObject>;

// Half of this is 730 by 470, the limits for the fixed positions below, which are measured from
// the card's centre.
constexpr Vector2 kCard{1460, 940};
// A badge 72 wide covers -676 to -604 here, just left of the caption's box, which spans -595 to
// -265.
constexpr float kIconX = -640;
constexpr float kCaptionX = -430;  // middle of the caption's box
constexpr float kValueX = 150;     // middle of the value column
// The tallest items in the rows are the toggles' markers at 90, so 103 leaves 13 between two rows.
constexpr float kRowStep = 103;
constexpr float kFirstRow = 262;
// The same two colours serve SAVE and CANCEL at the foot.
constexpr Color kOn = menu_look::kAccept;
constexpr Color kOff = menu_look::kDecline;

// Rows count from 0 downwards: row 0 is at 262, row 3 at -47 and row 5 at -253. The buttons along
// the foot begin at -350, so a seventh row at -356 would run into them.
float RowY(int row) {
    return kFirstRow - kRowStep * static_cast<float>(row);
}

// The row's icon and its caption on the left.
engine::Image* Caption(UiFactory& ui, engine::Transform* card, const std::string& name, int row,
                       const char* picture, const std::string& term, const std::string& text) {
    // Returned because Toggle places a second picture on the badge; the other rows ignore it.
    engine::Image* badge =
        Badge(ui, card, name + "Icon", {kIconX, RowY(row)}, 72, picture, kPlate, hud_look::kIce);
    engine::Text* caption =
        Words(ui, card, name + "Caption", {kCaptionX, RowY(row)}, {330, 70}, 38, term, text);
    caption->alignment = engine::TextAnchor::MiddleLeft;
    caption->color = menu_look::kMuted;
    return badge;
}

// An ON and an OFF button, each with its gold marker behind it; the row's icon is the second
// copy of the markers (a speaker and a silenced one).
void Toggle(GamePlayBuild& b, engine::Transform* card, const std::string& name, int row,
            const char* on, const char* off, ObjectRef& onGlow, ObjectRef& offGlow,
            ObjectRef& onIcon, ObjectRef& offIcon, void (game::PlayUI::*operation)(int),
            const std::string& operationName, const std::string& term, const std::string& text) {
    UiFactory& ui = b.ui;
    const float y = RowY(row);
    engine::Image* badge = Caption(ui, card, name, row, on, term, text);
    // Relies on Badge naming its picture "Icon". The result is used directly, so a renamed child
    // would break the toggles.
    onIcon = badge->transform()->Find("Icon")->gameObject();
    engine::Image* silenced =
        hud_look::Icon(ui, badge->transform(), "IconOff", {0, 0}, 43, off, menu_look::kMuted);
    offIcon = silenced->gameObject();
    // The buttons are centred at 35 and 265. Their markers are 214 wide, which leaves 16 between
    // the two.
    const float onX = kValueX - 115;
    const float offX = kValueX + 115;
    // Created before the button so that it lies behind it. At 214 by 90 against 196 by 72, the
    // marker shows as a gold rim 9 wide on all sides.
    engine::Image* onMark =
        ui.Rectangle(card, name + "OnGlow", {onX, y}, {214, 90}, menu_look::kGold);
    onMark->raycastTarget = false;
    onGlow = onMark->gameObject();
    engine::Image* offMark =
        ui.Rectangle(card, name + "OffGlow", {offX, y}, {214, 90}, menu_look::kGold);
    offMark->raycastTarget = false;
    offGlow = offMark->gameObject();
    // ON sends 0 and OFF sends 1, so the number is the button's position and not a truth value.
    OnClickWith(menu_look::Button(ui, card, name + "On", {onX, y}, {196, 72}, "on", "ON", 32, kOn),
                b.hud, operationName, 0, operation);
    OnClickWith(
        menu_look::Button(ui, card, name + "Off", {offX, y}, {196, 72}, "off", "OFF", 32, kOff),
        b.hud, operationName, 1, operation);
    // Both pictures sit at the badge's centre, so one has to start hidden. The state shown at
    // first is ON.
    offIcon->SetActive(false);
}

// "<" and ">" either side of the value.
void Pager(GamePlayBuild& b, engine::Transform* card, const std::string& name, int row,
           const char* left, const char* right) {
    // The arrows are centred at -50 and 350 and are 76 wide, so the space from -12 to 312 is free
    // for the value. The value texts are 300 wide and fit with 12 to spare on both sides.
    const float y = RowY(row);
    PictureButton(b.ui, card, name + "Left", {kValueX - 200, y}, 76, hud_icons::kArrowLeft, kStep)
        ->onClick.AddOperation(b.hud, left);
    PictureButton(b.ui, card, name + "Right", {kValueX + 200, y}, 76, hud_icons::kArrowRight, kStep)
        ->onClick.AddOperation(b.hud, right);
}

// Builds the three levels as ready-made texts and bar pictures stacked in the same places, so that
// changing the level is just a matter of switching objects on and off.
void Graphics(GamePlayBuild& b, engine::Transform* card, int row) {
    UiFactory& ui = b.ui;
    game::PlayUI& hud = *b.hud;
    Caption(ui, card, "Graphics", row, overlay_icons::kScreen, "graphics", "GRAPHICS");
    Pager(b, card, "Graphics", row, "OnClickLeftGraphics", "OnClickRightGraphics");
    const float y = RowY(row);
    // The order high, medium, low is shared by the texts, the bars and the list in PlayUI, so a
    // change here must be made in the bars' loop as well.
    const char* terms[] = {"high", "medium", "low"};
    const char* texts[] = {"HIGH", "MEDIUM", "LOW"};
    std::vector<ObjectRef> labels, markers;
    for (int i = 0; i < 3; ++i) {
        engine::Text* level = Title(ui, card, std::string("Graphics") + texts[i], {kValueX, y},
                                    {300, 70}, 40, terms[i], texts[i]);
        level->gameObject()->SetActive(false);
        labels.emplace_back(level->gameObject());
    }
    // The markers: signal bars, three lit for high down to one for low.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* bars =
            ui.Panel(card, std::string("GraphicsBars") + texts[i], {kValueX + 330, y}, {120, 70});
        for (int k = 0; k < 3; ++k) {
            // Heights of 24, 40 and 56. The centre is raised by half the height, which puts the
            // foot of the three bars on one line at -34.
            const float h = 24.0f + 16.0f * static_cast<float>(k);
            // For medium, i is 1, so the bars with k = 0 and 1 are lit and the tallest stays dark.
            const bool lit = k < 3 - i;
            ui.Rectangle(bars->transform(), "Bar", {-36.0f + 36.0f * k, -34.0f + h * 0.5f}, {24, h},
                         lit ? menu_look::kGold : Color{0.2f, 0.3f, 0.45f, 1.0f})
                ->raycastTarget = false;
        }
        bars->SetActive(false);
        markers.emplace_back(bars);
    }
    // Entries 0 to 2 are the texts and 3 to 5 the bars, so level i uses i and i + 3: medium is
    // entries 1 and 4. Assigning first replaces whatever the list held.
    hud.graphics = labels;
    hud.graphics.insert(hud.graphics.end(), markers.begin(), markers.end());
}

// A small picture of the screen in a layout: the stick on one side, the buttons on the other.
engine::GameObject* LayoutPicture(GamePlayBuild& b, engine::Transform* page,
                                  const std::string& name, float x, float y, bool stickLeft,
                                  engine::Image** stick) {
    UiFactory& ui = b.ui;
    // Takes its colour from PlayUI's normal, so Controls has to set that field before it calls
    // this. The dark screen inside is 12 smaller both ways, which leaves a coloured rim of 6.
    engine::Image* frame = ui.Rectangle(page, name, {x, y}, {150, 88}, b.hud->normal);
    frame->raycastTarget = false;
    ui.Rectangle(frame->transform(), "Screen", {0, 0}, {138, 76}, {0.03f, 0.07f, 0.14f, 1.0f})
        ->raycastTarget = false;
    // The sign mirrors the picture. With the stick on the left it stands at -40 and the buttons at
    // 44, 24 and 50; on the right the same numbers change sign.
    const float side = stickLeft ? -1.0f : 1.0f;
    engine::Image* dot =
        ui.Rectangle(frame->transform(), "Stick", {side * 40, -12}, {34, 34}, Color::white());
    dot->sprite = {hud_pictures::kDisc, {128, 128}};
    dot->raycastTarget = false;
    for (const Vector2 at :
         {Vector2{-side * 44, -18}, Vector2{-side * 24, 4}, Vector2{-side * 50, 10}}) {
        engine::Image* button =
            ui.Rectangle(frame->transform(), "Button", at, {16, 16}, {0.55f, 0.75f, 1.0f, 1.0f});
        button->sprite = {hud_pictures::kDisc, {128, 128}};
        button->raycastTarget = false;
    }
    // Callers that do not need to recolour the stick pass null.
    if (stick != nullptr) {
        *stick = dot;
    }
    return frame->gameObject();
}

// Makes a page with name and picture for each of three layouts plus a button to choose it, and
// shows the first. PlayUI gets pages and buttons in matching order, so index i means the same
// layout in both lists.
void Controls(GamePlayBuild& b, engine::Transform* card, int row) {
    UiFactory& ui = b.ui;
    game::PlayUI& hud = *b.hud;
    Caption(ui, card, "Controls", row, overlay_icons::kGamepad, "controls", "CONTROLS");
    Pager(b, card, "Controls", row, "OnClickLeftControls", "OnClickRightControls");
    const float y = RowY(row);
    // Set before the loop, because the pictures and the USE buttons are created in this colour.
    hud.normal = UiFactory::kButtonColor;
    hud.highlight = menu_look::kChosen;
    // Collected apart and appended after the loop, because PlayUI's list is grouped by kind and
    // not by layout. For the second layout the entries are 1, 4 and 7.
    std::vector<engine::Image*> uses, frames;
    engine::Image* sticks[2] = {nullptr, nullptr};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // A page without size at the card's centre, so its children can use the same coordinates
        // as the rest of the card.
        engine::GameObject* page = ui.Panel(card, "Layout" + n, {0, 0}, {0, 0});
        engine::Text* label = Title(ui, page->transform(), "Text", {kValueX, y}, {300, 70}, 38,
                                    "layout_number", "LAYOUT " + n);
        // The number is given to the translation as its argument, so one term serves the three
        // names.
        label->GetComponent<game::LocalizedText>()->Argument = n;
        // The second layout has its stick on the right, the other two on the left. The stick is
        // kept for the first two only, as there are just two entries for it.
        frames.push_back(LayoutPicture(b, page->transform(), "Picture", kValueX + 310, y, i != 1,
                                       i < 2 ? &sticks[i] : nullptr)
                             ->GetComponent<engine::Image>());
        engine::Button* use = menu_look::Button(ui, card, "UseLayout" + n, {kValueX + 470, y},
                                                {140, 76}, "use", "USE", 30, hud.normal);
        // Passes the index from 0, while the names and labels count from 1: "UseLayout3" selects
        // 2.
        OnClickWith(use, b.hud, "SelectControls", i, &game::PlayUI::SelectControls);
        page->SetActive(i == 0);
        // The button hangs on the card and not on the page, so it does not follow the page's state
        // and must be switched along with it.
        use->gameObject()->SetActive(i == 0);
        hud.controls.emplace_back(page);
        hud.controlsObj.emplace_back(use->gameObject());
        uses.push_back(use->GetComponent<engine::Image>());
    }
    // 0-2 the buttons that choose a layout, 3-5 the pictures' frames, 6 and 7 the stick of
    // the first two layouts, lit with the choice.
    for (engine::Image* image : uses) {
        hud.controlsImages.emplace_back(image);
    }
    for (engine::Image* image : frames) {
        hud.controlsImages.emplace_back(image);
    }
    // The entries are appended, so these positions hold only if the list was empty when Controls
    // began.
    hud.controlsImages.emplace_back(sticks[0]);
    hud.controlsImages.emplace_back(sticks[1]);
}

// Builds the slider from plain rectangles: the track carries the Slider component, and the fill
// and the handle are children it is given to move. The caller stores the result in PlayUI.
engine::Slider* Sensitivity(GamePlayBuild& b, engine::Transform* card, int row) {
    UiFactory& ui = b.ui;
    Caption(ui, card, "Sensitivity", row, overlay_icons::kHandle, "sensitivity", "SENSITIVITY");
    const float y = RowY(row);
    const float width = 560;
    const float x = kValueX + 90;
    engine::Image* track =
        ui.Rectangle(card, "SensitivitySlider", {x, y}, {width, 30}, {0.02f, 0.05f, 0.1f, 1.0f});
    engine::Image* fill =
        ui.Rectangle(track->transform(), "Fill", {0, 0}, {0, 0}, hud_look::kAccent);
    // Neither the fill nor the handle takes touches, so a drag lands on the track, where the
    // slider is.
    fill->raycastTarget = false;
    auto* fillRect = fill->GetComponent<engine::RectTransform>();
    // Anchored to the track's left edge over its full height, with no width of its own.
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetSizeDelta({0, 0});
    engine::Image* handle =
        ui.Rectangle(track->transform(), "Handle", {0, 0}, {44, 54}, menu_look::kGold);
    handle->raycastTarget = false;
    auto* handleRect = handle->GetComponent<engine::RectTransform>();
    handleRect->SetAnchors({0, 0}, {0, 1});
    // With anchors stretched vertically the size is added to the parent's: 24 on top of the
    // track's 30 gives a handle 54 high. The anchors therefore have to be set first.
    handleRect->SetSizeDelta({44, 24});
    // Slower and faster at the ends.
    Badge(ui, card, "Slow", {x - width * 0.5f - 50, y}, 60, hud_icons::kArrowLeft, kPlate,
          menu_look::kMuted);
    Badge(ui, card, "Fast", {x + width * 0.5f + 50, y}, 60, hud_icons::kArrowRight, kPlate,
          menu_look::kMuted);
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    // The range is set before the value that must lie in it. The starting value of 1 sits at (1 -
    // 0.25) / 1.75, about 43 percent of the way along, not in the middle.
    slider->SetMinValue(0.25f);
    slider->SetMaxValue(2.0f);
    slider->SetValueWithoutNotify(1.0f);
    const engine::Ref<game::PlayUI> target(b.hud);
    // The new value is dropped, since the handler takes no argument. The reference is checked at
    // each call, so a change after PlayUI is gone does nothing.
    slider->onValueChanged.AddListener("OnControlSensitivityChanged", [target](float) {
        if (game::PlayUI* h = target.get()) {
            h->OnControlSensitivityChanged();
        }
    });
    return slider;
}

void Language(GamePlayBuild& b, engine::Transform* card, int row) {
    UiFactory& ui = b.ui;
    Caption(ui, card, "Language", row, overlay_icons::kGlobe, "language", "LANGUAGE");
    const float y = RowY(row);
    engine::Button* button = menu_look::Button(ui, card, "LanguageButton", {kValueX, y}, {400, 84},
                                               "language_name", "ENGLISH", 34, kStep);
    button->onClick.AddOperation(b.hud, "OnSettingsPanelChangeLanguageClick");
    // The button makes its own label, so it is looked up here, with inactive children included.
    auto* label = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    auto* rect = label->GetComponent<engine::RectTransform>();
    // Makes room for the flag: the text now covers -85 to 185 and the flag -177 to -93, which
    // leaves 8 between them.
    rect->SetSizeDelta({270, 80});
    rect->SetAnchoredPosition({50, 0});
    // The chosen language's flag on the button.
    engine::Image* flag =
        ui.Rectangle(button->transform(), "Flag", {-135, 0}, {84, 56}, Color::white());
    flag->raycastTarget = false;
    // The flag is a blank white rectangle here; PlayUI gets the image so that it can give it a
    // picture.
    b.hud->flagbg = flag;
}

void Foot(GamePlayBuild& b, engine::Transform* card) {
    UiFactory& ui = b.ui;
    // This gives -394, so the buttons cover -438 to -350, above the card's lower edge at -470.
    const float y = -kCard.y * 0.5f + 76;
    const struct {
        const char* name;
        float x;
        const char* picture;
        const char* term;
        const char* text;
        Color color;
        const char* operation;
    } kButtons[] = {
        {"PrivacyButton", -525, overlay_icons::kShield, "privacy", "PRIVACY", hud_look::kNeutral,
         "OnClickPrivacyPolicy"},
        {"MoreGamesButton", -190, hud_icons::kStar, "more_games", "MORE GAMES", hud_look::kNeutral,
         "OnMoreFunButtonClicked"},
        {"SaveButton", 200, overlay_icons::kCheck, "save", "SAVE", kOn, "SaveSettings"},
        {"CancelButton", 535, overlay_icons::kCross, "cancel", "CANCEL", kOff, "CancelSettings"},
    };
    // A width of 320 leaves 15 between the two buttons of a pair and 70 between the pairs, which
    // separates PRIVACY and MORE GAMES from SAVE and CANCEL.
    for (const auto& button : kButtons) {
        IconButton(ui, card, button.name, {button.x, y}, {320, 88}, button.picture, button.term,
                   button.text, button.color)
            ->onClick.AddOperation(b.hud, button.operation);
    }
}

}  // namespace

// Lays out a header over six numbered rows and a foot. The row numbers passed below decide the
// positions, so to move a setting its number must change, not just the order of the calls.
void BuildHudSettings(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    game::PlayUI& hud = *b.hud;
    engine::Transform* card = Window(ui, b.canvas->transform(), "SettingsPanel", kCard);
    hud_look::Icon(ui, card, "Icon", {-kCard.x * 0.5f + 80, kCard.y * 0.5f - 75}, 70,
                   overlay_icons::kGear, hud_look::kAccent);
    Title(ui, card, "Title", {0, kCard.y * 0.5f - 72}, {700, 90}, 60, "settings", "SETTINGS");
    // The balance, as on the pause card.
    hud_look::Icon(ui, card, "CoinIcon", {kCard.x * 0.5f - 250, kCard.y * 0.5f - 75}, 50,
                   hud_icons::kCoin, menu_look::kGold);
    engine::Text* coins = ui.Label(card, "totalEarningTextSettings",
                                   {kCard.x * 0.5f - 120, kCard.y * 0.5f - 75}, {200, 60}, 42, "0");
    coins->alignment = engine::TextAnchor::MiddleLeft;
    coins->fontStyle = engine::FontStyle::Bold;
    coins->color = menu_look::kGold;
    hud.totalEarningTextSettings = coins;
    // At 340 the line runs between the header and the first row, whose markers reach up to 307.
    ui.Rectangle(card, "Rule", {0, kCard.y * 0.5f - 130}, {kCard.x - 120, 3}, menu_look::kCardEdge)
        ->raycastTarget = false;

    // The two markers come first and the two badge pictures second, with ON before OFF in both
    // pairs. The four have the same type, so the compiler will not notice a swap.
    Toggle(b, card, "Sound", 0, overlay_icons::kSpeaker, overlay_icons::kSpeakerOff,
           hud.SoundOnGlow, hud.SoundOffGlow, hud.SoundOnGlow1, hud.SoundOffGlow1,
           &game::PlayUI::OnSoundOnOffButtonClick, "OnSoundOnOffButtonClick", "sound", "SOUND");
    Toggle(b, card, "Music", 1, overlay_icons::kNote, overlay_icons::kNoteOff, hud.MusicOnGlow,
           hud.MusicOffGlow, hud.MusicOnGlow1, hud.MusicOffGlow1,
           &game::PlayUI::OnMusicOnOffButtonClick, "OnMusicOnOffButtonClick", "music", "MUSIC");
    Graphics(b, card, 2);
    Controls(b, card, 3);
    // Stored after the slider got its starting value, which was set without notice, so no handler
    // runs before this field is filled.
    hud.controlSensitivity = Sensitivity(b, card, 4);
    Language(b, card, 5);
    Foot(b, card);
    // The window's outer object, as on the pause card, so that the card and what surrounds it are
    // switched together.
    hud.SettingsPanel = card->parent()->gameObject();
}

}  // namespace content
