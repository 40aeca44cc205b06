#pragma once

#include "platform/runtime/Vector2.h"

namespace engine {

class Component;
class Graphic;
class Runtime;

// Presses on scene colliders: the ScenePointer service that the interface system asks about
// presses no widget took, answered with a ray cast.
//
// A press on no graphic casts from the screen camera drawn last there (the highest depth);
// a press on an image that shows a camera's render texture casts from that camera through
// the pressed point of the image. The first collider hit within the camera's far distance,
// on the layers the camera draws, reaches the active, enabled ScenePointerHandler on the
// collider's object.
class ColliderPointer {
public:
    // Adds the ScenePointer service to the runtime (once).
    static void Install(Runtime& runtime);

    static Component* Pick(Runtime& runtime, Vector2 screenPosition, Vector2 screenSize,
                           const Graphic* picture);
};

}  // namespace engine
