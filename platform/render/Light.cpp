/*
 * Registers a light with its runtime's RenderWorld while enabled and removes it when disabled.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderWorld.h"

namespace engine {

void Light::OnEnable() {
    RenderWorld::Of(runtime()).Add(this);
}

void Light::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find(runtime())) {
        world->Remove(this);
    }
}

}  // namespace engine
