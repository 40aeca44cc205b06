#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/runtime/Vector2.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Button;
class Canvas;
class Component;
class Graphic;
class Input;

// What a script click did: ok, or why the button could not be clicked.
struct UiClickResult {
    bool ok = false;
    std::string message;
};

// The interface's frame work: it lays out the canvases, hit-tests the primary pointer
// against the graphics in drawing order (the topmost one that takes touches wins) and hands
// presses, drags, releases and clicks to the pointer handlers. A click is a press and a
// release on the same handler. Every pointer, the window's mouse and touches as much as the
// script driver's clicks, comes through the Input service, read at the start of each frame;
// add Input to the runtime before this system.
//
// A press that no graphic takes, or that lands on a picture of a camera's render texture
// with no handler of its own, goes to the scene through the ScenePointer service (when the
// runtime has one): the component on the collider under the pointer gets OnMouseDown, then
// OnMouseDrag on every later frame while the pointer is held, and OnMouseUp on release.
class UiSystem : public RuntimeSystem {
public:
    UiSystem(Runtime& runtime, Input& input);

    // Pointer events at screen positions, dispatched at once.
    void PointerDown(Vector2 screenPosition);
    void PointerMove(Vector2 screenPosition);
    void PointerUp(Vector2 screenPosition);
    // A press and a release at once; returns the handler that got the click, or nullptr.
    Component* ClickAt(Vector2 screenPosition);

    // What a press here would touch: the topmost graphic that takes touches and the handler
    // that would get the press (nullptr when the graphic has none).
    struct Hit {
        const Graphic* graphic = nullptr;
        Component* handler = nullptr;
    };
    Hit HitTest(Vector2 screenPosition);
    // The scene handler the press being held reached (see ScenePointer), or null.
    Component* scenePressTarget() const { return sceneTarget_.get(); }
    // A press that began on a graphic is held (the game's camera leaves such drags alone).
    bool pointerOverUi() const { return pressed_ && pressOverUi_; }

    // The script driver -------------------------------------------------------------------
    // Buttons in play (active, enabled, interactable, not hidden by a zero scale or a
    // transparent or touch-refusing group) by scene path, or bound to an operation label
    // such as "OnLevelButtonClick(3)".
    std::vector<Button*> FindButtonsByPath(std::string_view path) const;
    std::vector<Button*> FindButtonsByOperation(std::string_view operation) const;
    // Checks that a press at the button's centre would reach it and queues that press and
    // its release on the Input service; the click lands over the next two frames, through
    // the same path as a real touch. A covered or hidden button is refused with a message.
    UiClickResult Click(Button* button);

    // The renderer ----------------------------------------------------------------------------
    // Lays out and lists the visible graphics in drawing order: camera canvases first, then
    // overlays, each by sorting order; within a canvas in hierarchy order.
    const std::vector<UiDrawItem>& BuildDrawList();
    const std::vector<UiDrawItem>& drawList() const { return list_.items(); }

    // Canvases register themselves while in play.
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);

    FramePhase framePhase() const override { return FramePhase::Interface; }
    void BeginFrame(Runtime& runtime) override;
    void ObjectDestroyed(GameObject& object) override;

private:
    bool InPlay(const Button* button) const;
    // The buttons in play for which match returns true.
    template <typename Match>
    std::vector<Button*> FindButtons(Match match) const;
    Hit HitTestBuilt(Vector2 screenPosition) const;
    void DispatchDown(Vector2 screenPosition);
    void DispatchMove(Vector2 screenPosition);
    void DispatchUp(Vector2 screenPosition);
    // Hands a press no widget took to the scene handler under it, if any.
    void PressScene(Vector2 screenPosition, const Graphic* picture);

    Runtime& runtime_;
    Input& input_;
    std::vector<Canvas*> canvases_;  // registered, in registration order
    std::vector<Canvas*> ordered_;   // drawn this frame, in drawing order
    uint64_t nextSequence_ = 0;
    UiDrawList list_;

    Ref<Component> pressTarget_;
    Ref<Component> sceneTarget_;    // the scene handler of the press being held
    uint64_t scenePressFrame_ = 0;  // the input frame it was pressed in
    Vector2 pressPosition_;
    Vector2 lastPosition_;
    bool pressed_ = false;
    bool pressOverUi_ = false;
    Component* lastClicked_ = nullptr;  // only read right after a dispatch
};

}  // namespace engine
