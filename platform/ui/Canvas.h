#pragma once

#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector2.h"
#include "platform/ui/UiPart.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize fits the reference resolution to the screen: blending between
// matching the width and the height, expanding the canvas so the whole reference area
// stays inside the screen (the canvas grows along the screen's longer side), or shrinking
// it so the reference area covers the screen.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// The root of a tree of interface widgets, covering the screen. Its units are screen pixels
// divided by the scale factor: with ScaleWithScreenSize the canvas keeps the reference
// resolution's proportions, blending between matching the width (0) and the height (1).
// The canvas object is placed at the screen's centre with its scale set to the scale
// factor, so the world position of any widget below it is in screen pixels.
//
// An overlay canvas draws last, over everything; a camera canvas draws through its camera
// (one without a camera draws as an overlay; one whose camera is off is not drawn).
// Canvases draw camera ones first, then by sortingOrder, then in the order they came into
// play. A canvas below another canvas is part of that one's tree.
class Canvas : public Component {
public:
    Canvas() { uiParts_ |= ui_part::kCanvas; }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Component> worldCamera;  // the camera of a camera canvas
    int sortingOrder = 0;

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;  // used by ConstantPixelSize

    // Screen pixels per canvas unit at this screen size.
    float ScaleFactorFor(Vector2 screenSize) const;
    // The canvas's size in its own units at this screen size.
    Vector2 SizeFor(Vector2 screenSize) const;
    // The same for the screen size the input layer knows.
    Vector2 size() const;
    Vector2 screenSize() const;
    // No canvas above it.
    bool isRootCanvas() const;
    // Camera canvases whose camera is set but not active and enabled are not drawn.
    bool drawable() const;
    bool drawsAsOverlay() const;

    // Puts the canvas object over the screen (the interface system does it every frame).
    void PlaceOnScreen();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    uint64_t sequence_ = 0;  // when it came into play, for the drawing order
};

}  // namespace engine
