#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/runtime/Component.h"

namespace engine {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
