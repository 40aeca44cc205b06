#pragma once

#include <vector>

#include "platform/nav/NavMeshTypes.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class NavMesh;
class NavMeshGeometry;

// Scene geometry that shapes the navigation mesh: a ground surface to walk on or a solid
// that blocks (a building's footprint). The source joins the mesh when its object first
// becomes active and leaves it when destroyed; its shape and placement are read when the
// mesh is built (the next frame, or NavMesh::Build), so fields set right after adding the
// component count. After moving or reshaping a source, call Refresh.
class NavMeshSource : public Component {
public:
    enum class Shape { Box, Mesh };

    Shape shape = Shape::Box;
    NavMeshArea area = NavMeshArea::Walkable;
    // Box, in the object's local space.
    Vector3 center;
    Vector3 size = Vector3::one();
    // Mesh, in the object's local space: index triples into vertices.
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    ~NavMeshSource() override;

    // Asks for a rebuild with the source's current shape and placement.
    void Refresh();
    // Adds the source's world-space shape.
    void AppendGeometry(NavMeshGeometry& geometry) const;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class NavMesh;
    NavMesh* navMesh_ = nullptr;
};

}  // namespace engine
