#pragma once

#include <memory>

#include "platform/render/Renderer.h"

namespace engine {

// A character's body mesh. Our characters are rigid low-poly figures, so the mesh is
// drawn as it is, posed by the object's transform.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;

    const std::shared_ptr<Mesh>& meshPtr() const override { return sharedMesh; }
};

}  // namespace engine
