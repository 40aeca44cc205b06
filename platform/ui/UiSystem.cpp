/*
 * Turns pointer input into calls on interface components and scene handlers. BeginFrame rebuilds
 * the draw list from the registered canvases, and the dispatch methods hit-test against that list,
 * so it must be built before a press or release is dispatched. The press state (targets, start and
 * last position) carries from a press through the moves to its release, which clears the targets.
 * The script driver's Click queues its press on the Input service rather than dispatching it, so
 * it comes back through BeginFrame like other input.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cstdio>

#include "platform/input/Input.h"
#include "platform/runtime/Check.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScenePointer.h"

namespace engine {

namespace {

// An inactive or disabled component gives null, so asking again through here at each event skips a
// target that was switched off while the press was held.
PointerHandler* HandlerOf(Component* c) {
    return c != nullptr && c->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

ScenePointerHandler* SceneHandlerOf(Component* c) {
    return c != nullptr && c->isActiveAndEnabled() ? dynamic_cast<ScenePointerHandler*>(c)
                                                   : nullptr;
}

// Rounds to whole units for the refusal messages; snprintf cuts the text short rather than run
// past the buffer.
std::string Where(Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

}  // namespace

UiSystem::UiSystem(Runtime& runtime, Input& input) : runtime_(runtime), input_(input) {
    // Canvases that came into play before this system existed never found it.
    for (Component* c : runtime_.allComponents()) {
        if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->isActiveAndEnabled()) {
            RegisterCanvas(canvas);
        }
    }
}

// Canvases ----------------------------------------------------------------------------------

void UiSystem::RegisterCanvas(Canvas* canvas) {
    // Registering twice keeps the first sequence number, so a canvas found by the constructor's
    // scan does not change its place when it registers itself as well.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) {
        canvas->sequence_ = nextSequence_++;
        canvases_.push_back(canvas);
    }
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
    // Both lists hold raw pointers, so the canvas leaves the drawn list at once and not at the
    // next build.
    std::erase(canvases_, canvas);
    std::erase(ordered_, canvas);
}

const std::vector<UiDrawItem>& UiSystem::BuildDrawList() {
    ordered_.clear();
    for (Canvas* c : canvases_) {
        if (c->isActiveAndEnabled() && c->isRootCanvas() && c->drawable()) {
            ordered_.push_back(c);
        }
    }
    // The sequence makes every key distinct, so the order is total without a stable sort.
    std::sort(ordered_.begin(), ordered_.end(), [](const Canvas* a, const Canvas* b) {
        const bool overlayA = a->drawsAsOverlay();
        const bool overlayB = b->drawsAsOverlay();
        // When only one of the two is an overlay, the other is drawn first, whatever their sorting
        // orders.
        if (overlayA != overlayB) {
            return overlayB;
        }
        // Sorting orders 5, 0 and 0 with sequences 1, 4 and 2 draw in the sequence order 2, 4, 1.
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        return a->sequence_ < b->sequence_;
    });
    list_.Build(ordered_);
    return list_.items();
}

// Hit testing -------------------------------------------------------------------------------

UiSystem::Hit UiSystem::HitTestBuilt(Vector2 p) const {
    const UiDrawItem* item = list_.Raycast(p);
    if (item == nullptr) {
        return {};
    }
    // Walks up from the graphic to the nearest object with an active handler, so a picture inside
    // a button presses the button. On one object the first handler in component order wins. When
    // no ancestor has one, the graphic is still returned with a null handler, which DispatchDown
    // tells apart from a complete miss.
    Hit hit{item->graphic, nullptr};
    for (GameObject* o = item->graphic->gameObject(); o != nullptr; o = o->parentObject()) {
        for (const auto& c : o->components()) {
            if (HandlerOf(c.get()) != nullptr) {
                hit.handler = c.get();
                return hit;
            }
        }
    }
    return hit;
}

UiSystem::Hit UiSystem::HitTest(Vector2 p) {
    BuildDrawList();
    return HitTestBuilt(p);
}

// Pointer dispatch ----------------------------------------------------------------------------

void UiSystem::DispatchDown(Vector2 p) {
    if (pressed_) {
        DispatchUp(lastPosition_);  // a press never overlaps another
    }
    // Tested after the forced release above, whose handlers may have disabled what lies here.
    const Hit hit = HitTestBuilt(p);
    // The press state is written before the handler runs, so a handler that asks pointerOverUi()
    // already sees the press as held.
    pressed_ = true;
    pressOverUi_ = hit.graphic != nullptr;
    pressTarget_ = hit.handler;
    pressPosition_ = p;
    lastPosition_ = p;
    if (PointerHandler* h = HandlerOf(hit.handler)) {
        h->OnPointerDown({p, p, {}});
    } else if (hit.handler == nullptr) {
        PressScene(p, hit.graphic);
    }
}

void UiSystem::PressScene(Vector2 p, const Graphic* picture) {
    const ScenePointer* scene = runtime_.FindService<ScenePointer>();
    if (scene == nullptr) {
        return;
    }
    Component* target = scene->Pick(p, input_.screenSize(), picture);
    if (ScenePointerHandler* h = SceneHandlerOf(target)) {
        // Stored before OnMouseDown, so scenePressTarget() answers inside the callback. The frame
        // number keeps BeginFrame from sending a drag in the frame of the press itself.
        sceneTarget_ = target;
        scenePressFrame_ = input_.frame();
        h->OnMouseDown();
    }
}

void UiSystem::DispatchMove(Vector2 p) {
    // Each delta is measured from the previous event, not from the press. Pressed at (10, 10) and
    // moved to (14, 10), then (20, 10), the drags carry (4, 0) and (6, 0), while the press
    // position stays (10, 10).
    const Vector2 delta = p - lastPosition_;
    lastPosition_ = p;
    if (!pressed_) {
        return;
    }
    if (PointerHandler* h = HandlerOf(pressTarget_.get())) {
        h->OnDrag({p, pressPosition_, delta});
    }
}

void UiSystem::DispatchUp(Vector2 p) {
    // Cleared before the early return, so a release with no press held leaves no earlier click for
    // ClickAt to return.
    lastClicked_ = nullptr;
    if (!pressed_) {
        return;
    }
    // What lies under the release is decided before the release changes anything.
    const Hit hit = HitTestBuilt(p);
    const Vector2 delta = p - lastPosition_;
    // The press is closed before any handler is called: a handler that starts a new press from
    // here keeps it, since nothing below writes this state again.
    pressed_ = false;
    lastPosition_ = p;
    Component* target = pressTarget_.get();
    pressTarget_ = nullptr;
    Component* scene = sceneTarget_.get();
    sceneTarget_ = nullptr;
    // The scene handler hears the release wherever the pointer has gone; only the widget click
    // below depends on what lies under it.
    if (ScenePointerHandler* h = SceneHandlerOf(scene)) {
        h->OnMouseUp();
    }
    const PointerEventData event{p, pressPosition_, delta};
    if (PointerHandler* h = HandlerOf(target)) {
        h->OnPointerUp(event);
    }
    // Pressing A and releasing over B gives A its OnPointerUp and nobody a click. HandlerOf is
    // asked once more because OnPointerUp may have disabled the target.
    if (target != nullptr && hit.handler == target) {
        if (PointerHandler* h = HandlerOf(target)) {
            lastClicked_ = target;
            h->OnPointerClick(event);
        }
    }
}

void UiSystem::PointerDown(Vector2 p) {
    BuildDrawList();
    DispatchDown(p);
}

void UiSystem::PointerMove(Vector2 p) {
    // No rebuild is needed: a drag goes to the remembered target without a hit test.
    DispatchMove(p);
}

void UiSystem::PointerUp(Vector2 p) {
    BuildDrawList();
    DispatchUp(p);
}

Component* UiSystem::ClickAt(Vector2 p) {
    // The list is rebuilt between the two calls, so a press handler that hides or moves its button
    // can cost it the click.
    PointerDown(p);
    PointerUp(p);
    return lastClicked_;
}

void UiSystem::BeginFrame(Runtime& runtime) {
    // Input has to reach this frame first, or the button edges read below would be those of an
    // earlier frame.
    GLACIVAR_CHECK(input_.runtimeFrame() == runtime.time().frameCount, "UI",
                   "the Input service must be added to the runtime before the UiSystem");
    BuildDrawList();
    // Press, move, release, in that order, so a tap that begins and ends within one frame is still
    // dispatched whole. The press uses the point where it landed: down at (10, 10) with the
    // pointer now at (30, 10) becomes a press there and then a drag of (20, 0).
    if (input_.GetMouseButtonDown(0)) {
        DispatchDown(input_.pointerPressPosition());
    }
    if (input_.pointerDelta() != Vector2{}) {
        DispatchMove(input_.mousePosition());
    }
    if (input_.GetMouseButtonUp(0)) {
        DispatchUp(input_.mousePosition());
    }
    // A scene press drags on every frame after the one it began in, moved or not.
    if (pressed_ && scenePressFrame_ != input_.frame()) {
        if (ScenePointerHandler* h = SceneHandlerOf(sceneTarget_.get())) {
            h->OnMouseDrag();
        }
    }
}

void UiSystem::ObjectDestroyed(GameObject& object) {
    list_.Clear();  // its items point into objects that are going away
    std::erase_if(canvases_, [&](const Canvas* c) { return c->gameObject() == &object; });
    std::erase_if(ordered_, [&](const Canvas* c) { return c->gameObject() == &object; });
}

// The script driver -----------------------------------------------------------------------

bool UiSystem::InPlay(const Button* button) const {
    if (!button->isActiveAndEnabled() || !button->IsInteractable()) {
        return false;
    }
    const Canvas* root = nullptr;
    // The walk goes on past the first canvas, so root ends as the outermost one, and a zero scale
    // on an ancestor above it hides the button too. Only an exact zero counts.
    for (const GameObject* o = button->gameObject(); o != nullptr; o = o->parentObject()) {
        const Vector3& s = o->transform()->localScale();
        if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) {
            return false;
        }
        if (const Canvas* c = o->GetComponent<Canvas>()) {
            root = c;
        }
    }
    if (root == nullptr || !root->isActiveAndEnabled() || !root->drawable()) {
        return false;
    }
    const CanvasGroup::Effect effect = CanvasGroup::EffectOn(button->gameObject());
    return effect.alpha > 0.0f && effect.blocksRaycasts;
}

template <typename Match>
std::vector<Button*> UiSystem::FindButtons(Match match) const {
    std::vector<Button*> out;
    for (Component* c : runtime_.allComponents()) {
        auto* button = dynamic_cast<Button*>(c);
        // Every match is kept, in the runtime's component order, so a path or label shared by
        // several buttons returns them all.
        if (button != nullptr && InPlay(button) && match(*button)) {
            out.push_back(button);
        }
    }
    return out;
}

std::vector<Button*> UiSystem::FindButtonsByPath(std::string_view path) const {
    return FindButtons([path](const Button& b) { return b.gameObject()->path() == path; });
}

std::vector<Button*> UiSystem::FindButtonsByOperation(std::string_view operation) const {
    return FindButtons([operation](const Button& b) { return b.onClick.HasLabel(operation); });
}

UiClickResult UiSystem::Click(Button* button) {
    if (button == nullptr) {
        return {false, "no button"};
    }
    const std::string path = button->gameObject()->path();
    if (!button->isActiveAndEnabled()) {
        return {false, path + " is not active"};
    }
    if (!button->IsInteractable()) {
        return {false, path + " does not accept touches"};
    }
    // InPlay repeats the two checks above; they are made separately first to give a more exact
    // message.
    if (!InPlay(button)) {
        return {false, path + " is hidden (scaled to zero, transparent or refusing touches)"};
    }
    const RectTransform* rt = button->GetComponent<RectTransform>();
    if (rt == nullptr) {
        return {false, path + " has no rectangle"};
    }
    BuildDrawList();  // lays everything out before the centre is measured
    const Vector2 centre = rt->screenRect().center();
    const Vector2 screen = input_.screenSize();
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y) {
        return {false, path + " is off screen at " + Where(centre)};
    }
    const Hit hit = HitTestBuilt(centre);
    // A child of the button with an active handler of its own also counts as covering it, since
    // the hit test stops at the nearest handler.
    if (hit.handler != button) {
        if (hit.graphic == nullptr) {
            return {false, path + " has no touch-accepting picture at its centre " + Where(centre)};
        }
        return {false, path + " is covered at " + Where(centre) + " by " +
                           hit.graphic->gameObject()->path()};
    }
    // Nothing is dispatched here, so ok means the press was queued; what it reaches is decided by
    // the hit test of the frame it lands in.
    input_.PointerDown(centre);
    input_.PointerUp(centre);
    return {true, {}};
}

}  // namespace engine
