/*
 * Builds the composite pieces of the gameplay panels from UiFactory's rectangles, labels and
 * buttons, then adjusts the components that come back. Each piece hangs under the given parent,
 * and its offsets count from the centre of the rectangle around it, x to the right and y upward.
 * Icon is the shared step that IconButton and Row use to put a picture inside their own rectangle.
 * Nothing is kept between calls.
 */
#include "content/gameplay/HudLook.h"

#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::hud_look {

engine::Image* Icon(UiFactory& ui, engine::Transform* parent, const std::string& name,
                    engine::Vector2 position, float size, const char* picture, engine::Color tint) {
    engine::Image* icon = ui.Rectangle(parent, name, position, {size, size}, tint);
    icon->sprite = {picture, {128, 128}};
    // The picture lies over buttons and rows, so it must not catch the touches meant for them.
    icon->raycastTarget = false;
    return icon;
}

engine::Button* IconButton(UiFactory& ui, engine::Transform* parent, const std::string& name,
                           engine::Vector2 position, engine::Vector2 size, const char* picture,
                           const std::string& label, engine::Color color) {
    engine::Button* button = menu_look::Button(ui, parent, name, position, size, "", label,
                                               static_cast<int>(size.y * 0.4f), color);
    // For a 400 by 100 button the icon is 56 wide and centred at -148, so it ends at -120; the
    // label is 314 wide, moved right by 36, and starts at -121. Change the three offsets together
    // or the two overlap.
    const float iconSize = size.y * 0.56f;
    auto* text = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    text->fontStyle = engine::FontStyle::Bold;
    // The label moves right to leave the icon its place.
    auto* rect = text->gameObject()->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({size.x - iconSize - 30.0f, size.y});
    rect->SetAnchoredPosition({iconSize * 0.5f + 8.0f, 0.0f});
    Icon(ui, button->transform(), "Icon", {-size.x * 0.5f + iconSize * 0.5f + 24.0f, 0.0f},
         iconSize, picture, engine::Color::white());
    return button;
}

engine::GameObject* Overlay(UiFactory& ui, engine::Transform* parent, const std::string& name,
                            float alpha) {
    engine::Image* dim = ui.Backdrop(parent, name, menu_look::kDim);
    dim->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = alpha;
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}

engine::Text* Row(UiFactory& ui, engine::Transform* parent, const std::string& name,
                  engine::Vector2 position, float width, const std::string& label,
                  const char* picture, engine::Color valueColor) {
    engine::Image* row = ui.Rectangle(parent, name, position, {width, 74.0f}, kRow);
    row->raycastTarget = false;
    // `left` is where the next piece begins. At width 800 it starts at -376; a picture moves it to
    // -316, and the 500 wide caption is centred 250 further on so that its text starts exactly
    // there. Without a picture the caption takes the icon's place.
    float left = -width * 0.5f + 24.0f;
    if (picture != nullptr) {
        Icon(ui, row->transform(), "Icon", {left + 22.0f, 0.0f}, 46.0f, picture, valueColor);
        left += 60.0f;
    }
    engine::Text* caption =
        ui.Label(row->transform(), "Label", {left + 250.0f, 0.0f}, {500.0f, 60.0f}, 34, label);
    caption->alignment = engine::TextAnchor::MiddleLeft;
    caption->color = menu_look::kMuted;
    // Half of the 300 width plus a margin of 24 gives the 174, so the right-aligned value ends 24
    // before the row's edge.
    engine::Text* value = ui.Label(row->transform(), "Value", {width * 0.5f - 174.0f, 0.0f},
                                   {300.0f, 60.0f}, 42, "0");
    value->alignment = engine::TextAnchor::MiddleRight;
    value->fontStyle = engine::FontStyle::Bold;
    value->color = valueColor;
    return value;
}

void EdgeLines(UiFactory& ui, engine::Transform* window, engine::Vector2 size) {
    constexpr float kWidth = 3.0f;
    // Each centre is pulled in by half the thickness, which keeps the lines flush with the border
    // instead of straddling it.
    const struct {
        engine::Vector2 at, extent;
    } kLines[] = {
        {{0.0f, size.y * 0.5f - kWidth * 0.5f}, {size.x, kWidth}},
        {{0.0f, -size.y * 0.5f + kWidth * 0.5f}, {size.x, kWidth}},
        {{-size.x * 0.5f + kWidth * 0.5f, 0.0f}, {kWidth, size.y}},
        {{size.x * 0.5f - kWidth * 0.5f, 0.0f}, {kWidth, size.y}},
    };
    for (const auto& line : kLines) {
        ui.Rectangle(window, "Edge", line.at, line.extent, menu_look::kCardEdge)->raycastTarget =
            false;
    }
}

engine::Text* Paragraph(UiFactory& ui, engine::Transform* parent, const std::string& name,
                        engine::Vector2 position, engine::Vector2 size, int fontSize,
                        const std::string& text) {
    // The label is placed by its centre: a corner at (0, 0) with a 200 by 100 box gives (100,
    // -50).
    engine::Text* label =
        ui.Label(parent, name, {position.x + size.x * 0.5f, position.y - size.y * 0.5f}, size,
                 fontSize, text);
    label->alignment = engine::TextAnchor::UpperLeft;
    return label;
}

}  // namespace content::hud_look
