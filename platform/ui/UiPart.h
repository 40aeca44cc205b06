#pragma once

#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"

namespace engine {

// The interface's parts, as bits of Component::uiParts(): each widget class marks itself, so
// the draw list's walk over every object under a canvas finds them without casts.
namespace ui_part {
constexpr uint8_t kRectTransform = 1u << 0;
constexpr uint8_t kCanvasGroup = 1u << 1;
constexpr uint8_t kButton = 1u << 2;
constexpr uint8_t kGraphic = 1u << 3;
constexpr uint8_t kImage = 1u << 4;
constexpr uint8_t kText = 1u << 5;
constexpr uint8_t kCanvas = 1u << 6;
}  // namespace ui_part

// The component as T when it is marked as that part, else null.
template <class T>
T* AsUiPart(Component* c, uint8_t part) {
    return c != nullptr && (c->uiParts() & part) != 0 ? static_cast<T*>(c) : nullptr;
}
template <class T>
const T* AsUiPart(const Component* c, uint8_t part) {
    return c != nullptr && (c->uiParts() & part) != 0 ? static_cast<const T*>(c) : nullptr;
}

// The first component of the object marked as that part and not on its way out (as
// GetComponent finds it).
template <class T>
T* FindUiPart(const GameObject& object, uint8_t part) {
    for (const auto& c : object.components()) {
        if ((c->uiParts() & part) != 0 && !c->pendingDestroy()) {
            return static_cast<T*>(c.get());
        }
    }
    return nullptr;
}

}  // namespace engine
