/*
 * Treats the first material slot as the renderer's single material, and enters the component in
 * its runtime's RenderWorld on enable and takes it out on disable.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderWorld.h"

namespace engine {

std::shared_ptr<Material> Renderer::material() const {
    return materials.empty() ? nullptr : materials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials.empty()) {
        materials.push_back(std::move(m));
    } else {
        materials.front() = std::move(m);
    }
}

void Renderer::OnEnable() {
    RenderWorld::Of(runtime()).Add(this);
}

void Renderer::OnDisable() {
    // A null world means there is no list to leave.
    if (RenderWorld* world = RenderWorld::Find(runtime())) {
        world->Remove(this);
    }
}

}  // namespace engine
