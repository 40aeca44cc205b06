#pragma once

#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Object.h"

namespace engine {

// Draws the mesh of the MeshFilter on its object.
class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& meshPtr() const override;

private:
    mutable Ref<MeshFilter> filter_;
    std::shared_ptr<Mesh> none_;
};

}  // namespace engine
