/*
 * Turns anchors, pivot and anchored position into a local position, and turns outside moves of the
 * Transform back into an anchored position. Both directions share the last written local position
 * and the anchor point it was measured from. Setters take any outside move first, then change
 * their field, then place the widget again. Setters and size queries find the parent's size by
 * climbing the hierarchy, while the layout walk hands it down.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiPart.h"

namespace engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

// Hierarchy -------------------------------------------------------------------------------

const RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform()->parent();
    return parent != nullptr
               ? FindUiPart<RectTransform>(*parent->gameObject(), ui_part::kRectTransform)
               : nullptr;
}

const Canvas* RectTransform::rootCanvasHere() const {
    const Canvas* canvas = FindUiPart<Canvas>(*gameObject(), ui_part::kCanvas);
    return canvas != nullptr && canvas->isRootCanvas() ? canvas : nullptr;
}

// Recursive: the parent's size() asks for its own parent's size in turn, until a root canvas or an
// object without a rectangle ends the climb. With no parent at all the result is zero.
Vector2 RectTransform::parentSize() const {
    if (const RectTransform* parent = parentRect()) {
        return parent->size();
    }
    // A canvas object without a rectangle of its own still covers the screen.
    const Transform* parent = transform()->parent();
    const Canvas* canvas =
        parent ? FindUiPart<Canvas>(*parent->gameObject(), ui_part::kCanvas) : nullptr;
    return canvas != nullptr && canvas->isRootCanvas() ? canvas->size() : Vector2{};
}

Vector2 RectTransform::parentPivot() const {
    const RectTransform* parent = parentRect();
    // The root canvas sits with its centre on the screen's centre, whatever its pivot says.
    if (parent == nullptr || parent->rootCanvasHere() != nullptr) {
        return {0.5f, 0.5f};
    }
    return parent->pivot_;
}

Vector2 RectTransform::AnchorReference(Vector2 parent) const {
    return AnchorReference(parent, parentPivot());
}

// In a parent 800 wide with pivot 0.5, anchors 0 to 1 and an own pivot of 0.25 pick the fraction
// 0.25, so the reference lies at (0.25 - 0.5) * 800 = -200.
Vector2 RectTransform::AnchorReference(Vector2 parent, Vector2 pivotOfParent) const {
    // The point between the anchors that the pivot picks, measured from the parent's pivot.
    const Vector2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                         anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return Mul(parent, anchor - pivotOfParent);
}

// Anchors 0 to 1 in an 800 wide parent with a sizeDelta of -20 give 780; with equal anchors the
// parent's size drops out.
Vector2 RectTransform::SizeWithin(Vector2 parent) const {
    return Mul(parent, anchorMax_ - anchorMin_) + sizeDelta_;
}

// Placement -------------------------------------------------------------------------------

void RectTransform::TakeTransformMove() const {
    const Vector3& local = transform()->localPosition();
    if (local.x == lastLocal_.x && local.y == lastLocal_.y) {
        return;
    }
    // The old reference matters: if 10 units from an anchor point at -400 gave -390 and a tween
    // moved it to -380, the anchored position becomes 20, even if the parent has since been
    // resized.
    const Vector2 reference = placed_ ? lastReference_ : AnchorReference(parentSize());
    anchoredPosition_ = Vector2{local.x, local.y} - reference;
    lastLocal_ = {local.x, local.y};
    lastReference_ = reference;
    placed_ = true;
}

void RectTransform::Apply(Vector2 parent) {
    if (rootCanvasHere() != nullptr) {
        return;  // the canvas places itself over the screen
    }
    Place(parent, parentPivot());
}

void RectTransform::Place(Vector2 parent, Vector2 pivotOfParent) {
    const Vector2 reference = AnchorReference(parent, pivotOfParent);
    const Vector2 local = reference + anchoredPosition_;
    Transform* t = transform();
    // Laid out every frame: a widget that stays put does not count as moved.
    const Vector3& now = t->localPosition();
    if (now.x != local.x || now.y != local.y) {
        t->SetLocalPosition({local.x, local.y, now.z});
    }
    // Recording the position just written keeps the next TakeTransformMove from mistaking it for
    // an outside move.
    lastLocal_ = local;
    lastReference_ = reference;
    placed_ = true;
}

Vector2 RectTransform::Layout(Vector2 parent) {
    if (const Canvas* canvas = rootCanvasHere()) {
        return canvas->size();
    }
    // Must come before Apply, which overwrites the local position and would lose a tween's move.
    TakeTransformMove();
    Apply(parent);
    return SizeWithin(parent);
}

Vector2 RectTransform::LayoutChild(Vector2 parent, Vector2 pivotOfParent) {
    TakeTransformMove();
    Place(parent, pivotOfParent);
    return SizeWithin(parent);
}

void RectTransform::Awake() {
    if (!placed_) {
        TakeTransformMove();
        Apply(parentSize());
    }
}

Vector2 RectTransform::anchoredPosition() const {
    TakeTransformMove();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // Taken before the assignment, or a pending Transform move would replace the new value.
    TakeTransformMove();
    anchoredPosition_ = value;
    Apply(parentSize());
}

void RectTransform::SetAnchorMin(Vector2 value) {
    SetAnchors(value, anchorMax_);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    SetAnchors(anchorMin_, value);
}

// The anchored position is kept, so moving both anchors from 0.5 to 1 in an 800 wide parent shifts
// the widget 400 to the right.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    TakeTransformMove();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply(parentSize());
}

void RectTransform::SetPivot(Vector2 value) {
    TakeTransformMove();
    pivot_ = value;
    Apply(parentSize());
}

// The anchor point does not depend on the size, so the widget grows around its pivot: 100 wider at
// pivot 0.25 puts 25 on the left and 75 on the right.
void RectTransform::SetSizeDelta(Vector2 value) {
    TakeTransformMove();
    sizeDelta_ = value;
    Apply(parentSize());
}

// Geometry --------------------------------------------------------------------------------

Vector2 RectTransform::size() const {
    if (const Canvas* canvas = rootCanvasHere()) {
        return canvas->size();
    }
    return SizeWithin(parentSize());
}

UiRect RectTransform::rect() const {
    const Vector2 s = size();
    const Vector2 p = rootCanvasHere() != nullptr ? Vector2{0.5f, 0.5f} : pivot_;
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

std::array<Vector3, 4> RectTransform::WorldCornersFor(Vector2 s) const {
    const Vector2 p = rootCanvasHere() != nullptr ? Vector2{0.5f, 0.5f} : pivot_;
    const float x0 = -p.x * s.x;
    const float y0 = -p.y * s.y;
    const Transform* t = transform();
    const uint64_t change = t->lastChange();
    // Anchors need no place in this key, since they act only through the size and the local
    // position.
    if (change != cornersAt_ || s != cornersSize_ || p != cornersPivot_) {
        corners_ = {t->TransformPoint({x0, y0, 0.0f}), t->TransformPoint({x0, y0 + s.y, 0.0f}),
                    t->TransformPoint({x0 + s.x, y0 + s.y, 0.0f}),
                    t->TransformPoint({x0 + s.x, y0, 0.0f})};
        cornersAt_ = change;
        cornersSize_ = s;
        cornersPivot_ = p;
    }
    return corners_;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    return WorldCornersFor(size());
}

UiRect RectTransform::screenRect() const {
    const std::array<Vector3, 4> c = GetWorldCorners();
    // A mirrored or rotated widget may have any corner leftmost, so all four are compared and the
    // width never comes out negative.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vector3& v : c) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
