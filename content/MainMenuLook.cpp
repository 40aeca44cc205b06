/*
 * Holds the shapes and placement helpers that the menu and other screens share. Positions are
 * given for a 1920 x 1080 layout, measured from its centre with y upwards; Pin and Cover then
 * re-anchor a finished widget for other window shapes. Card is the base of PopUpWindow, and
 * Skyline pins its own panel to the bottom edge.
 */
#include <algorithm>
#include <iterator>
#include <string>

#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "menu/MainView.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::menu_look {

engine::Button* Button(UiFactory& ui, engine::Transform* parent, const std::string& name,
                       engine::Vector2 position, engine::Vector2 size, const std::string& term,
                       const std::string& text, int fontSize, engine::Color color) {
    engine::Button* button = ui.Button(parent, name, position, size, term, text);
    // Colour and font size are set on the finished widget, which must therefore carry an Image on
    // its own object and a Text on or below it.
    button->gameObject()->GetComponent<engine::Image>()->color = color;
    button->gameObject()->GetComponentInChildren<engine::Text>(true)->fontSize = fontSize;
    return button;
}

void OnClickWith(engine::Button* button, game::MainView* view, const std::string& name, int value,
                 void (game::MainView::*operation)(int)) {
    const engine::Ref<game::MainView> target(view);
    // The text, such as "name(3)", is only the listener's label; the call itself goes through the
    // member pointer. Callers must keep the two in step. The Ref makes a click after the view has
    // gone do nothing.
    button->onClick.AddListener(name + "(" + std::to_string(value) + ")",
                                [target, operation, value] {
                                    if (game::MainView* v = target.get()) {
                                        (v->*operation)(value);
                                    }
                                });
}

engine::GameObject* Card(UiFactory& ui, engine::Transform* parent, const std::string& name,
                         engine::Vector2 position, engine::Vector2 size) {
    engine::Image* card = ui.Rectangle(parent, name, position, size, kCardEdge);
    card->raycastTarget = false;
    // Six units less in each direction leaves a 3 unit edge all round. The edge is the object
    // returned, so recolouring its Image changes the border and not the fill.
    engine::Image* fill = ui.Rectangle(card->transform(), "Fill", {0.0f, 0.0f},
                                       {size.x - 6.0f, size.y - 6.0f}, kCard);
    fill->raycastTarget = false;
    return card->gameObject();
}

engine::GameObject* PopUpWindow(UiFactory& ui, engine::Transform* parent, const std::string& name,
                                engine::Vector2 size, const std::string& message,
                                const std::string& term) {
    engine::GameObject* window = Card(ui, parent, name, {0.0f, 0.0f}, size);
    // The window takes the touches that miss its buttons, so nothing below reacts.
    window->GetComponent<engine::Image>()->raycastTarget = true;
    // The box sits in the upper part to leave room for buttons: in a window 400 high it runs from
    // y 172 down to -28, with 172 units free below.
    engine::Text* text = ui.Label(window->transform(), "Message", {0.0f, size.y * 0.18f},
                                  {size.x - 80.0f, size.y * 0.5f}, 44, message, term);
    text->color = engine::Color::white();
    // Hidden by scale alone: the object stays active, and showing it means scaling it up, not
    // calling SetActive.
    window->transform()->SetLocalScale(engine::Vector3::zero());
    return window;
}

void Skyline(UiFactory& ui, engine::Transform* canvas, float heightScale) {
    constexpr float kHeights[] = {260.0f, 380.0f, 300.0f, 400.0f, 340.0f, 250.0f, 360.0f,
                                  320.0f, 420.0f, 280.0f, 360.0f, 380.0f, 300.0f};
    constexpr int kTowers = static_cast<int>(std::size(kHeights));
    // Derived from the table's length (about 147.7 for 13 towers), so one pass over the heights
    // fills exactly one layout width and the copies join without a gap.
    constexpr float kPitch = 1920.0f / kTowers;
    // The row repeats once to each side, so a window up to 3 layouts wide is covered.
    constexpr int kRepeats = 3;
    constexpr engine::Color kTower{0.07f, 0.14f, 0.26f, 1.0f};
    constexpr engine::Color kWindow{0.55f, 0.8f, 1.0f, 0.55f};
    // Low towers keep fewer, larger windows, so they do not run together into stripes.
    const float step = 70.0f * std::max(heightScale, 0.5f);
    // At scale 0.32 the lower limits give floors 35 apart and windows 10.8 high, instead of 22.4
    // and about 5.8.
    const float windowHeight = 18.0f * std::max(heightScale, 0.6f);
    engine::GameObject* skyline =
        ui.Panel(canvas, "Skyline", {0.0f, 0.0f}, {1920.0f * kRepeats, 1080.0f});
    Pin(skyline, kBottom);
    for (int i = 0; i < kTowers * kRepeats; ++i) {
        const float h = kHeights[i % kTowers] * heightScale;
        // Starts half a pitch inside the left end, at about -2806. The middle copy begins at i =
        // 13 with x about -886, the first tower of the 1920-wide layout.
        const float x = -960.0f * kRepeats + kPitch * (static_cast<float>(i) + 0.5f);
        engine::Image* tower = ui.Rectangle(skyline->transform(), "Tower", {x, -540.0f + h * 0.5f},
                                            {kPitch - 12.0f, h}, kTower);
        tower->raycastTarget = false;
        // A column of lit windows from the top floor down, clear of the ground.
        for (float y = h * 0.5f - step * 0.7f; y > -h * 0.5f + step * 0.55f; y -= step) {
            // For a tower of 420 at scale 0.32, h is 134.4 and y takes the values 42.7, 7.7 and
            // -27.3; the next, -62.3, is below the limit of -47.95. A tower no higher than 1.25
            // steps gets no windows.
            ui.Rectangle(tower->transform(), "Windows", {0.0f, y}, {kPitch * 0.45f, windowHeight},
                         kWindow)
                ->raycastTarget = false;
        }
    }
    // Added after the towers so that it is drawn across their feet, on the lowest 4 units of the
    // panel.
    ui.Rectangle(skyline->transform(), "Horizon", {0.0f, -538.0f}, {1920.0f * kRepeats, 4.0f},
                 kCardEdge)
        ->raycastTarget = false;
}

engine::GameObject* Pin(engine::GameObject* widget, engine::Vector2 anchor) {
    auto* rect = widget->GetComponent<engine::RectTransform>();
    // The widget must still be anchored at its parent's centre. The offset is that of the anchor
    // from the centre: (-900, 500) pinned to the top left becomes (60, -40). Pinning the same
    // widget a second time would shift it again.
    const engine::Vector2 at = rect->anchoredPosition();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(
        {at.x - (anchor.x - 0.5f) * 1920.0f, at.y - (anchor.y - 0.5f) * 1080.0f});
    return widget;
}

engine::GameObject* Cover(engine::GameObject* panel) {
    auto* rect = panel->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the anchors on the parent's corners the size is a difference from the parent's size, so
    // zero means an exact fit; the panel's old size would be added on top.
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return panel;
}

}  // namespace content::menu_look
