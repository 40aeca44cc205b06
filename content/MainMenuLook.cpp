#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content::menu_look {

engine::Button* Button(UiFactory& ui, engine::Transform* parent, const std::string& name,
                       engine::Vector2 position, engine::Vector2 size, const std::string& term,
                       const std::string& text, int fontSize, engine::Color color) {
    engine::Button* button = ui.Button(parent, name, position, size, term, text);
    button->gameObject()->GetComponent<engine::Image>()->color = color;
    button->gameObject()->GetComponentInChildren<engine::Text>(true)->fontSize = fontSize;
    return button;
}

engine::GameObject* Card(UiFactory& ui, engine::Transform* parent, const std::string& name,
                         engine::Vector2 position, engine::Vector2 size) {
    engine::Image* card = ui.Rectangle(parent, name, position, size, kCardEdge);
    card->raycastTarget = false;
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
    engine::Text* text = ui.Label(window->transform(), "Message", {0.0f, size.y * 0.18f},
                                  {size.x - 80.0f, size.y * 0.5f}, 44, message, term);
    text->color = engine::Color::white();
    window->transform()->SetLocalScale(engine::Vector3::zero());
    return window;
}

}  // namespace content::menu_look
