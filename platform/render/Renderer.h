#pragma once

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Component.h"

namespace engine {

// Base of the components that draw a mesh with materials, one material slot per sub-mesh.
// A slot without a material draws in the renderer's default grey.
class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    // The first slot (empty when there is none).
    std::shared_ptr<Material> material() const;
    void SetMaterial(std::shared_ptr<Material> m);

    // The mesh drawn this frame, or null.
    const Mesh* mesh() const { return meshPtr().get(); }
    // The same, shared: the renderer's GPU cache holds it weakly.
    virtual const std::shared_ptr<Mesh>& meshPtr() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    friend class SceneRenderer;
    int worldIndex_ = -1;
    // Where the renderer was last drawn from, kept while its transform and mesh stay the
    // same, so a still city costs no placement maths per frame.
    struct Placement {
        uint64_t change = ~0ull;
        const Mesh* mesh = nullptr;
        Bounds bounds;
        Matrix4x4 model;
        Vector3 center;
        float radius = 0.0f;
    };
    Placement placed_;
};

}  // namespace engine
