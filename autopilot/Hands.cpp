/*
 * Turns requests to move, look, act and tap into input from the script source. Sticks are written
 * straight to the input axes, actions go through presser_ with held_ as the record of what is
 * down, and button taps go through the interface's hit test. Click and CanClick share one
 * reachability check, and WhyNot walks the same checks to put a failure into words. A stick value
 * lasts until BeginFrame centres it, while an action stays down until Let or LetGoOfEverything.
 */
#include "autopilot/Hands.h"

#include <algorithm>

#include "app/KeyBindings.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace autopilot {
namespace {

constexpr engine::InputSource kSource = engine::InputSource::Script;

// The edges count as on screen: with a width of 1280, x = 1280 passes and x = 1281 does not.
bool OnScreen(const engine::Input& input, const engine::Vector2& at) {
    const engine::Vector2 screen = input.screenSize();
    return at.x >= 0.0f && at.y >= 0.0f && at.x <= screen.x && at.y <= screen.y;
}

// The one button bound to `operation` and a press at its centre would reach (on the screen,
// nothing over it), or null.
engine::Button* ReachableButton(engine::UiSystem& ui, const engine::Input& input,
                                std::string_view operation) {
    const std::vector<engine::Button*> buttons = ui.FindButtonsByOperation(operation);
    if (buttons.size() != 1u || !buttons[0]->IsInteractable()) {
        return nullptr;
    }
    const auto* rect = buttons[0]->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return nullptr;
    }
    // Comes before the rectangle is read and the hit test is made; WhyNot keeps the same order, so
    // both judge the same point.
    ui.BuildDrawList();
    const engine::Vector2 at = rect->screenRect().center();
    if (!OnScreen(input, at)) {
        return nullptr;
    }
    const engine::UiSystem::Hit hit = ui.HitTest(at);
    return hit.handler == buttons[0] ? buttons[0] : nullptr;
}

}  // namespace

Hands::Hands(engine::Runtime& runtime)
    : runtime_(runtime),
      input_(runtime.Service<engine::Input>()),
      presser_(std::make_unique<app::ActionPresser>(runtime, input_)) {}

// The body runs before the members are destroyed, so presser_ is still there to release what is
// down. It has to be defined here because the header only forward declares ActionPresser, and the
// unique_ptr needs the full type to delete it.
Hands::~Hands() {
    LetGoOfEverything();
}

void Hands::BeginFrame() {
    Move({0.0f, 0.0f});
    Look(0.0f, 0.0f);
}

void Hands::Move(engine::Vector2 stick) {
    // Each axis is clamped on its own: (2, -0.5) becomes (1, -0.5), and a full diagonal (1, 1)
    // stays as it is.
    input_.SetAxis("Horizontal", std::clamp(stick.x, -1.0f, 1.0f), kSource);
    input_.SetAxis("Vertical", std::clamp(stick.y, -1.0f, 1.0f), kSource);
}

void Hands::Look(float x, float y) {
    // Not clamped, unlike the stick, because these are amounts to turn by and may exceed 1.
    input_.SetAxis("Mouse X", x, kSource);
    input_.SetAxis("Mouse Y", y, kSource);
}

void Hands::Hold(std::string_view action) {
    // A task may call this every frame: only the first call presses, so one Let is enough to
    // release.
    if (Holding(action)) {
        return;
    }
    presser_->Down(action, kSource);
    held_.emplace_back(action);
}

void Hands::Let(std::string_view action) {
    const auto it = std::find(held_.begin(), held_.end(), action);
    // Letting go of an action that is not held does nothing, so no stray release reaches the
    // presser.
    if (it == held_.end()) {
        return;
    }
    held_.erase(it);
    presser_->Up(action, kSource);
}

bool Hands::Holding(std::string_view action) const {
    return std::find(held_.begin(), held_.end(), action) != held_.end();
}

bool Hands::Showing(std::string_view action) const {
    engine::Vector2 at;
    return presser_->FindShowing(action, &at) != nullptr;
}

bool Hands::ShowingControl(std::string_view name) const {
    engine::Vector2 at;
    return app::FindShowingControl(runtime_, name, &at) != nullptr;
}

bool Hands::Click(std::string_view operation) {
    auto* ui = runtime_.FindService<engine::UiSystem>();
    if (ui == nullptr) {
        return false;
    }
    engine::Button* button = ReachableButton(*ui, input_, operation);
    return button != nullptr && ui->Click(button).ok;
}

bool Hands::CanClick(std::string_view operation) const {
    auto* ui = runtime_.FindService<engine::UiSystem>();
    return ui != nullptr && ReachableButton(*ui, input_, operation) != nullptr;
}

// Repeats the checks of ReachableButton in the same order; a condition added to one belongs in the
// other too, or the reason given will not match what Click does.
std::string Hands::WhyNot(std::string_view operation) const {
    auto* ui = runtime_.FindService<engine::UiSystem>();
    if (ui == nullptr) {
        return "no interface";
    }
    const std::vector<engine::Button*> buttons = ui->FindButtonsByOperation(operation);
    if (buttons.size() != 1u) {
        return std::to_string(buttons.size()) + " buttons";
    }
    if (!buttons[0]->IsInteractable()) {
        return "not interactable";
    }
    const auto* rect = buttons[0]->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return "no rectangle";
    }
    ui->BuildDrawList();
    const engine::Vector2 at = rect->screenRect().center();
    const std::string where = "at (" + std::to_string(static_cast<int>(at.x)) + ", " +
                              std::to_string(static_cast<int>(at.y)) + ")";
    if (!OnScreen(input_, at)) {
        return where + " off the screen";
    }
    const engine::UiSystem::Hit hit = ui->HitTest(at);
    if (hit.handler == buttons[0]) {
        return {};
    }
    return where + " covered by " +
           (hit.handler != nullptr ? hit.handler->gameObject()->name : std::string("nothing"));
}

void Hands::LetGoOfEverything() {
    BeginFrame();
    presser_->ReleaseAll(kSource);
    held_.clear();
}

}  // namespace autopilot
