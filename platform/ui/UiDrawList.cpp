/*
 * Walks each canvas depth first, laying out rectangles, tinting buttons and appending one item per
 * drawn graphic, so list order is drawing order. Size, pivot and group effect travel down as
 * arguments, which saves each object from looking up its parents. Raycast then reads the finished
 * list backwards, so it answers for the layout of the last Build.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPart.h"

namespace engine {

namespace {

float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Edges count as inside. The quad may be mirrored (negative scales), so either winding is
// accepted; a quad without area contains nothing.
bool QuadContains(const std::array<Vector2, 4>& q, Vector2 p) {
    // Twice the signed area, summed from two triangles. A unit square listed bottom left, top
    // left, top right, bottom right gives -2, its mirror image +2.
    const float area = Cross(q[0], q[1], q[2]) + Cross(q[0], q[2], q[3]);
    if (std::fabs(area) < 1e-6f) {
        return false;
    }
    bool anyPositive = false;
    bool anyNegative = false;
    // A point inside lies on the same side of all four edges; one exactly on an edge gives 0 there
    // and sets neither flag.
    for (size_t i = 0; i < 4; ++i) {
        const float c = Cross(q[i], q[(i + 1) % 4], p);
        anyPositive = anyPositive || c > 0.0f;
        anyNegative = anyNegative || c < 0.0f;
    }
    return !(anyPositive && anyNegative);
}

constexpr Vector2 kCentre{0.5f, 0.5f};

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void UiDrawList::Build(const std::vector<Canvas*>& canvases) {
    items_.clear();
    for (Canvas* canvas : canvases) {
        // Placed first, because the world corners worked out below it build on the canvas's
        // Transform.
        canvas->PlaceOnScreen();
        Visit(canvas->gameObject(), canvas->size(), kCentre, CanvasGroup::Effect{}, canvas);
    }
}

// The effect is passed by value, so a group's changes reach this object and its descendants but
// not its siblings.
void UiDrawList::Visit(GameObject* object, Vector2 parentSize, Vector2 parentPivot,
                       CanvasGroup::Effect effect, const Canvas* canvas) {
    if (!object->activeInHierarchy()) {
        return;
    }
    const Vector3& scale = object->transform()->localScale();
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) {
        return;
    }
    // Which of the object's components are interface parts (most objects have none of some).
    uint8_t parts = 0;
    for (const auto& c : object->components()) {
        parts |= c->uiParts();
    }
    if ((parts & ui_part::kCanvasGroup) != 0) {
        effect = CanvasGroup::Combine(object, effect);
    }
    RectTransform* rt = FindUiPart<RectTransform>(*object, ui_part::kRectTransform);
    const bool isCanvas = object == canvas->gameObject();
    // An object with a canvas lays itself out in full (a root canvas covers the screen).
    const bool hasCanvas = (parts & ui_part::kCanvas) != 0;
    // Without a rectangle, the canvas object hands on the canvas size and any other object hands
    // on zero.
    Vector2 size = isCanvas ? parentSize : Vector2{};
    if (rt != nullptr) {
        size = hasCanvas ? rt->Layout(parentSize) : rt->LayoutChild(parentSize, parentPivot);
    }
    // Children are placed from this rectangle's pivot; from the screen centre under a root
    // canvas or an object without a rectangle.
    const Canvas* canvasHere = hasCanvas ? FindUiPart<Canvas>(*object, ui_part::kCanvas) : nullptr;
    const bool rootHere = canvasHere != nullptr && canvasHere->isRootCanvas();
    const Vector2 childPivot = rt == nullptr || rootHere ? kCentre : rt->pivot();

    // Buttons tint their target graphics before those are drawn.
    if ((parts & ui_part::kButton) != 0) {
        for (const auto& c : object->components()) {
            if (auto* button = AsUiPart<Button>(c.get(), ui_part::kButton);
                button && button->isActiveAndEnabled()) {
                if (Graphic* target = button->target()) {
                    // A group can make the button tint as not interactable even while its own flag
                    // is on.
                    target->SetTint(button->TintFor(button->interactable && effect.interactable));
                }
            }
        }
    }

    // Opacity 0 only drops this object's graphics; its children are still visited and laid out.
    if (rt != nullptr && effect.alpha > 0.0f && (parts & ui_part::kGraphic) != 0) {
        // Uses the size just computed; GetWorldCorners would climb the parents again.
        const std::array<Vector3, 4> world = rt->WorldCornersFor(size);
        for (const auto& c : object->components()) {
            const auto* graphic = AsUiPart<const Graphic>(c.get(), ui_part::kGraphic);
            if (graphic == nullptr || !graphic->enabled()) {
                continue;
            }
            UiDrawItem& item = items_.emplace_back();
            item.graphic = graphic;
            item.image = AsUiPart<const Image>(c.get(), ui_part::kImage);
            item.text = AsUiPart<const Text>(c.get(), ui_part::kText);
            item.canvas = canvas;
            float minX = world[0].x, maxX = world[0].x, minY = world[0].y, maxY = world[0].y;
            for (size_t i = 0; i < 4; ++i) {
                item.corners[i] = {world[i].x, world[i].y};
                minX = std::min(minX, world[i].x);
                maxX = std::max(maxX, world[i].x);
                minY = std::min(minY, world[i].y);
                maxY = std::max(maxY, world[i].y);
            }
            item.bounds = {minX, minY, maxX - minX, maxY - minY};
            item.color = Multiply(graphic->color, graphic->tint());
            // Colour alpha 0.5, tint alpha 0.8 and group opacity 0.5 leave 0.2.
            item.color.a *= effect.alpha;
            item.alpha = effect.alpha;
            item.pixelScale = std::fabs(object->transform()->lossyScale().y);
            // The graphic's own alpha is not looked at, so one with a transparent colour can still
            // take touches.
            item.takesTouches = graphic->raycastTarget && effect.blocksRaycasts;
        }
    }

    // Children come after this object's own graphics and so cover them.
    for (Transform* child : object->transform()->children()) {
        Visit(child->gameObject(), size, childPivot, effect, canvas);
    }
}

const UiDrawItem* UiDrawList::Raycast(Vector2 p) const {
    // Starts at the last item drawn, so the topmost wins. The result points into the list and is
    // no longer valid after the next Build or Clear.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->takesTouches && QuadContains(it->corners, p)) {
            return &*it;
        }
    }
    return nullptr;
}

}  // namespace engine
