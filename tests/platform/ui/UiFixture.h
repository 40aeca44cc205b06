#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace engine::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// A runtime with the input and interface services and one overlay canvas on a 1920x1080
// screen, where canvas units are pixels and the canvas's centre is (960, 540).
struct UiFixture : ::testing::Test {
    Runtime runtime;
    Input& input = runtime.AddService<Input>();
    UiSystem& ui = runtime.AddService<UiSystem>(runtime, input);
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    UiFixture() {
        input.SetScreenSize(1920, 1080);
        canvasObject = MakeCanvas("Canvas");
        canvas = canvasObject->GetComponent<Canvas>();
    }

    GameObject* MakeCanvas(const std::string& name) {
        GameObject* o = runtime.CreateObject(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>();
        return o;
    }

    // A rectangle centred on its parent's centre, moved by `offset`.
    GameObject* Widget(const std::string& name, GameObject* parent, Vector2 offset = {},
                       Vector2 size = {100, 100}) {
        GameObject* o = runtime.CreateObject(name, (parent ? parent : canvasObject)->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(offset);
        return o;
    }
    Image* Picture(const std::string& name, GameObject* parent, Vector2 offset = {},
                   Vector2 size = {100, 100}) {
        return Widget(name, parent, offset, size)->AddComponent<Image>();
    }
    // A button with a picture that counts its clicks.
    Button* MakeButton(const std::string& name, GameObject* parent, int* clicks,
                       Vector2 offset = {}, Vector2 size = {100, 100}) {
        GameObject* o = Picture(name, parent, offset, size)->gameObject();
        auto* button = o->AddComponent<Button>();
        button->onClick.AddListener("Count", [clicks] { ++*clicks; });
        return button;
    }

    static Vector2 Centre(const Component* c) {
        return c->GetComponent<RectTransform>()->screenRect().center();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Frame(kFrame);
        }
    }
    // A press and a release through the input layer, as the window reports them.
    void Tap(Vector2 p) {
        input.PointerDown(p);
        input.PointerUp(p);
        Frames(2);
    }
};

// Collects the dump fields of a component as text.
class FieldRecorder : public DumpWriter {
public:
    std::map<std::string, std::string> fields;

    void Field(std::string_view key, bool value) override { Put(key, value ? "true" : "false"); }
    void Field(std::string_view key, int value) override { Put(key, std::to_string(value)); }
    void Field(std::string_view key, float value) override { Put(key, std::to_string(value)); }
    void Field(std::string_view key, std::string_view value) override {
        Put(key, std::string(value));
    }
    void Field(std::string_view key, const std::vector<std::string>& values) override {
        std::string joined;
        for (const std::string& v : values) {
            joined += (joined.empty() ? "" : ",") + v;
        }
        Put(key, "[" + joined + "]");
    }

private:
    void Put(std::string_view key, std::string value) {
        fields[std::string(key)] = std::move(value);
    }
};

}  // namespace engine::testing
