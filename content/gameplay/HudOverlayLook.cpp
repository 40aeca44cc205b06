/*
 * Builds the pieces of the overlays that interrupt play: texts, buttons, badges and whole windows.
 * Text builders pass a table term along with the starting text, while the icons, the dimming layer
 * and the card come from hud_look and menu_look. A window is made first, the other pieces are then
 * placed under the card it returns, and OnClickWith ties a button to a PlayUI operation.
 */
#include "content/gameplay/HudOverlayLook.h"

#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "content/gameplay/HudLook.h"
#include "content/gameplay/HudPictures.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PlayUI.h"

namespace content::overlay_look {

engine::Text* Words(UiFactory& ui, engine::Transform* parent, const std::string& name,
                    engine::Vector2 position, engine::Vector2 size, int fontSize,
                    const std::string& term, const std::string& text) {
    // The factory takes the text before the term, the reverse of this function's own order; both
    // are strings, so the compiler would not notice a swap.
    return ui.Label(parent, name, position, size, fontSize, text, term);
}

engine::Text* Title(UiFactory& ui, engine::Transform* parent, const std::string& name,
                    engine::Vector2 position, engine::Vector2 size, int fontSize,
                    const std::string& term, const std::string& text) {
    engine::Text* title = Words(ui, parent, name, position, size, fontSize, term, text);
    title->fontStyle = engine::FontStyle::Bold;
    return title;
}

engine::Button* IconButton(UiFactory& ui, engine::Transform* parent, const std::string& name,
                           engine::Vector2 position, engine::Vector2 size, const char* picture,
                           const std::string& term, const std::string& text, engine::Color color) {
    engine::Button* button = menu_look::Button(ui, parent, name, position, size, term, text,
                                               static_cast<int>(size.y * 0.4f), color);
    // For a 400 by 100 button the icon is 56 wide and spans -178 to -122; the label is 304 wide,
    // moved right by 38, and spans -114 to 190. That leaves 8 between them and 10 at the right
    // edge.
    const float iconSize = size.y * 0.56f;
    auto* label = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    label->fontStyle = engine::FontStyle::Bold;
    // The label moves right to leave the icon its place.
    auto* rect = label->gameObject()->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({size.x - iconSize - 40.0f, size.y});
    rect->SetAnchoredPosition({iconSize * 0.5f + 10.0f, 0.0f});
    hud_look::Icon(ui, button->transform(), "Icon", {-size.x * 0.5f + iconSize * 0.5f + 22.0f, 0},
                   iconSize, picture, engine::Color::white());
    return button;
}

engine::Button* PictureButton(UiFactory& ui, engine::Transform* parent, const std::string& name,
                              engine::Vector2 position, float size, const char* picture,
                              engine::Color color) {
    engine::Button* button = ui.Button(parent, name, position, {size, size}, "", "");
    // The colour goes on the button's own Image; the icon is a separate child and stays white on
    // top of it.
    button->gameObject()->GetComponent<engine::Image>()->color = color;
    hud_look::Icon(ui, button->transform(), "Icon", {0, 0}, size * 0.6f, picture,
                   engine::Color::white());
    return button;
}

engine::Image* Badge(UiFactory& ui, engine::Transform* parent, const std::string& name,
                     engine::Vector2 position, float size, const char* picture, engine::Color plate,
                     engine::Color tint) {
    engine::Image* disc = ui.Rectangle(parent, name, position, {size, size}, plate);
    disc->sprite = {hud_pictures::kDisc, {128, 128}};
    // Neither the plate nor its icon takes touches, so a badge can lie on a button without
    // blocking it.
    disc->raycastTarget = false;
    hud_look::Icon(ui, disc->transform(), "Icon", {0, 0}, size * 0.6f, picture, tint);
    return disc;
}

engine::Transform* Window(UiFactory& ui, engine::Transform* parent, const std::string& name,
                          engine::Vector2 size) {
    // The layer is created inactive at full opacity, and the card hangs under it. Showing the
    // window therefore means activating the returned card's parent; activating the card alone
    // shows nothing.
    engine::GameObject* dim = hud_look::Overlay(ui, parent, name, 1.0f);
    engine::GameObject* card = menu_look::Card(ui, dim->transform(), "Card", {0, 0}, size);
    // The card takes the touches that miss its buttons, so nothing behind it reacts.
    card->GetComponent<engine::Image>()->raycastTarget = true;
    return card->transform();
}

void OnClickWith(engine::Button* button, game::PlayUI* hud, const std::string& name, int value,
                 void (game::PlayUI::*operation)(int)) {
    // The listener may outlive the interface, so it holds a Ref and asks for the object at each
    // click; when that gives null, the click does nothing. `value` is copied now, so every button
    // keeps its own number.
    const engine::Ref<game::PlayUI> target(hud);
    button->onClick.AddListener(name + "(" + std::to_string(value) + ")",
                                [target, operation, value] {
                                    if (game::PlayUI* h = target.get()) {
                                        (h->*operation)(value);
                                    }
                                });
}

}  // namespace content::overlay_look
