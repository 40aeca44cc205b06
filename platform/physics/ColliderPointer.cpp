/*
 * Answers the question of which component takes a press on the 3D scene. Install registers Pick as
 * the ScenePointer service; Pick chooses a camera, turns the press into viewport coordinates from
 * 0 to 1, casts a ray from there and looks for a handler on the object hit. With no graphic the
 * coordinates come from the screen size, otherwise from the quad of the pressed image. A step that
 * finds nothing ends the search with null.
 */
#include "platform/physics/ColliderPointer.h"

#include <array>

#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScenePointer.h"

namespace engine {
namespace {

// The screen camera that draws over the others: the highest depth, the later one on a tie.
const Camera* ScreenCamera(const RenderWorld& world) {
    const Camera* best = nullptr;
    for (const Camera* c : world.cameras()) {
        if (c->targetTexture == nullptr && c->isActiveAndEnabled() &&
            (best == nullptr || c->depth >= best->depth)) {
            // With depths 0, 5 and 5 in list order the third camera wins, because an equal depth
            // replaces the earlier choice.
            best = c;
        }
    }
    return best;
}

// The active camera that draws into the picture an image shows, or null.
const Camera* PictureCamera(const RenderWorld& world, const Graphic* graphic) {
    const auto* image = dynamic_cast<const Image*>(graphic);
    if (image == nullptr || image->sprite.empty()) {
        return nullptr;
    }
    const Picture* picture = world.FindPicture(image->sprite.name);
    if (picture == nullptr || picture->target == nullptr) {
        return nullptr;
    }
    // Depth plays no part here: if several active cameras draw into the same target, the first in
    // the world's list is used.
    for (const Camera* c : world.cameras()) {
        if (c->targetTexture == picture->target && c->isActiveAndEnabled()) {
            return c;
        }
    }
    return nullptr;
}

// Where the screen point lies within the image's quad: (0, 0) bottom left .. (1, 1) top
// right, along the quad's own axes (a rotated image has rotated axes).
Vector2 PointInPicture(const Graphic& graphic, Vector2 p) {
    const RectTransform* rect = graphic.rectTransform();
    if (rect == nullptr) {
        return {0.5f, 0.5f};
    }
    const std::array<Vector3, 4> c = rect->GetWorldCorners();
    // Corner 0 is the bottom left, 1 the top left and 3 the bottom right, so the two edges leaving
    // corner 0 are the picture's axes.
    const Vector2 origin{c[0].x, c[0].y};
    const Vector2 xAxis = Vector2{c[3].x, c[3].y} - origin;
    const Vector2 yAxis = Vector2{c[1].x, c[1].y} - origin;
    const Vector2 d = p - origin;
    auto dot = [](Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; };
    const float xx = dot(xAxis, xAxis);
    const float yy = dot(yAxis, yAxis);
    // Projecting onto an axis and dividing by its squared length gives the fraction along it: for
    // an axis (200, 0) and an offset (50, 30), 50 * 200 / 40000 = 0.25. An axis of zero length
    // gives the middle instead of dividing by zero.
    return {xx > 0.0f ? dot(d, xAxis) / xx : 0.5f, yy > 0.0f ? dot(d, yAxis) / yy : 0.5f};
}

// Takes the first match in component order; the cast serves as a test, and the component itself is
// returned.
Component* HandlerOn(GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    for (const auto& c : object->components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<ScenePointerHandler*>(c.get()) != nullptr) {
            return c.get();
        }
    }
    return nullptr;
}

}  // namespace

void ColliderPointer::Install(Runtime& runtime) {
    if (runtime.FindService<ScenePointer>() != nullptr) {
        return;
    }
    // The service keeps this pointer for later calls, so the runtime has to outlive the service it
    // holds.
    Runtime* rt = &runtime;
    runtime.AddService<ScenePointer>(
        [rt](Vector2 screen, Vector2 size, const Graphic* picture) -> Component* {
            return Pick(*rt, screen, size, picture);
        });
}

Component* ColliderPointer::Pick(Runtime& runtime, Vector2 screen, Vector2 screenSize,
                                 const Graphic* picture) {
    const RenderWorld* world = RenderWorld::Find(runtime);
    if (world == nullptr) {
        return nullptr;
    }
    const Camera* camera = nullptr;
    Vector2 viewport;
    if (picture == nullptr) {
        camera = ScreenCamera(*world);
        viewport = {screenSize.x > 0.0f ? screen.x / screenSize.x : 0.5f,
                    screenSize.y > 0.0f ? screen.y / screenSize.y : 0.5f};
    } else {
        camera = PictureCamera(*world, picture);
        viewport = PointInPicture(*picture, screen);
    }
    if (camera == nullptr || viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f ||
        viewport.y > 1.0f) {
        return nullptr;
    }
    const ViewRay ray = camera->ViewportPointToRay(viewport);
    RaycastHit hit;
    // Layer 2 is masked out even when the camera draws it, so objects there let presses through.
    const LayerMask layers = LayerMask(camera->cullingMask) & Physics::DefaultRaycastLayers;
    if (!Physics::Raycast(runtime, ray.origin, ray.direction, hit, camera->farClipPlane, layers)) {
        return nullptr;
    }
    // An object without a handler ends the search too: colliders behind it are not tried, so it
    // shields them from the press.
    return HandlerOn(hit.gameObject());
}

}  // namespace engine
