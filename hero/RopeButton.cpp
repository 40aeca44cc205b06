#include "hero/RopeButton.h"

namespace game {

// Built with the hero's powers.
void RopeButton::OnPointerDown(const engine::PointerEventData& /*event*/) {}
void RopeButton::OnPointerUp(const engine::PointerEventData& /*event*/) {}

}  // namespace game
