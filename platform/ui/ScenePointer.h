#pragma once

#include <functional>
#include <utility>

#include "platform/runtime/Vector2.h"

namespace engine {

class Component;
class Graphic;

// A component on a scene object with a collider that takes the presses no interface widget
// takes: the press that lands on its collider, every frame while it is held, and its release
// (wherever that happens).
class ScenePointerHandler {
public:
    virtual ~ScenePointerHandler() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
};

// The service that finds which scene handler a press reaches. The interface system asks it
// for presses that land on no graphic (`picture` null: the ray goes from the camera that
// draws the screen there) or on a picture that shows a camera's render texture and has no
// pointer handler of its own (the ray goes from that camera through the pressed point of
// the picture). Installed by the physics side, which can cast rays; without it, presses
// never reach the scene.
class ScenePointer {
public:
    using Picker = std::function<Component*(Vector2 screenPosition, Vector2 screenSize,
                                            const Graphic* picture)>;

    explicit ScenePointer(Picker picker) : pick_(std::move(picker)) {}
    // The active, enabled component that implements ScenePointerHandler, or null.
    Component* Pick(Vector2 screenPosition, Vector2 screenSize, const Graphic* picture) const {
        return pick_ ? pick_(screenPosition, screenSize, picture) : nullptr;
    }

private:
    Picker pick_;
};

}  // namespace engine
