#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace engine::testing {

// A click through the pointer path, as the script driver makes it, on the one active button
// bound to `operation`; fails when there is not exactly one or the click is refused.
inline ::testing::AssertionResult ClickOperation(UiSystem& ui, const std::string& operation) {
    const auto buttons = ui.FindButtonsByOperation(operation);
    if (buttons.size() != 1u) {
        return ::testing::AssertionFailure()
               << operation << ": " << buttons.size() << " active buttons, not one";
    }
    const UiClickResult result = ui.Click(buttons[0]);
    if (!result.ok) {
        return ::testing::AssertionFailure() << operation << ": " << result.message;
    }
    return ::testing::AssertionSuccess();
}

// The text shown at `path` or below it, "<none>" without such an object, "<no text>" without
// a text.
inline std::string TextAt(const Runtime& runtime, const std::string& path) {
    GameObject* o = runtime.Find(path);
    if (o == nullptr) {
        return "<none>";
    }
    auto* text = o->GetComponentInChildren<Text>();
    return text != nullptr ? text->text : "<no text>";
}

}  // namespace engine::testing
