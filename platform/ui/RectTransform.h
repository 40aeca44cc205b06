#pragma once

#include <array>
#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"
#include "platform/ui/UiPart.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;

// Placement of a widget inside its parent's rectangle. The anchors are fractions of the
// parent's rectangle; the size is the anchors' span plus sizeDelta; the pivot is the point
// of the widget (as a fraction of its size) that sits at the anchored position, measured
// from the anchor point. Scale and rotation are the object's Transform's.
//
// The anchored position is what the widget keeps when its parent changes size. The
// Transform's local position always follows it, and a move of the Transform itself (a
// tween, a copy of another widget's position) is taken back into the anchored position.
class RectTransform : public Component {
public:
    RectTransform() { uiParts_ |= ui_part::kRectTransform; }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);

    // The widget's size in canvas units (the root canvas: the canvas's size).
    Vector2 size() const;
    // The rectangle in the widget's own space, relative to its pivot.
    UiRect rect() const;
    // World corners, which under a canvas are screen pixels: bottom left, top left,
    // top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The bounds of the world corners.
    UiRect screenRect() const;

    // Brings the Transform in line with the anchored position for a parent of this size
    // and returns the widget's size (the interface system walks the tree top-down with it).
    Vector2 Layout(Vector2 parentSize);
    // The same for a widget that is no canvas, when the walk already knows its parent's pivot
    // ({0.5, 0.5} under a root canvas or a parent without a rectangle), so that nothing is
    // looked up again.
    Vector2 LayoutChild(Vector2 parentSize, Vector2 parentPivot);
    // The world corners for a widget of this size (what Layout returned).
    std::array<Vector3, 4> WorldCornersFor(Vector2 size) const;

    void Awake() override;

private:
    const RectTransform* parentRect() const;
    const Canvas* rootCanvasHere() const;  // this object's canvas when it is a root canvas
    Vector2 parentSize() const;
    Vector2 parentPivot() const;
    Vector2 AnchorReference(Vector2 parentSize) const;
    Vector2 AnchorReference(Vector2 parentSize, Vector2 parentPivot) const;
    Vector2 SizeWithin(Vector2 parentSize) const;
    void TakeTransformMove() const;  // picks up a move of the Transform since the last layout
    void Apply(Vector2 parentSize);
    void Place(Vector2 parentSize, Vector2 parentPivot);  // Apply for a widget that is no canvas

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_;
    mutable Vector2 lastLocal_;      // the local position written by the last layout
    mutable Vector2 lastReference_;  // the anchor point it was measured from
    mutable bool placed_ = false;
    // The world corners as last worked out, for this size and pivot at this change count of
    // the transform chain: the interface lists its widgets every frame, and most stay put.
    mutable std::array<Vector3, 4> corners_{};
    mutable Vector2 cornersSize_;
    mutable Vector2 cornersPivot_;
    mutable uint64_t cornersAt_ = ~0ull;
};

}  // namespace engine
