#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace engine {

// A triangle mesh in the object's local space (vertices, three indices per triangle).
// It never moves with a dynamic body: on its own or under a kinematic body it follows its
// object; under a dynamic body it stays where its object is each step.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Replaces the mesh; a collider already in the simulation is rebuilt at the next step.
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    bool ShapeChanged() const override { return revision_ != builtRevision_; }
    float builtVolume() const override { return 0.0f; }
    bool isMesh() const override { return true; }

private:
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> triangles_;
    int revision_ = 0;
    int builtRevision_ = -1;
    // Bullet reads the mesh through these; they live as long as the shape.
    std::vector<float> scaledVertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface_;
};

}  // namespace engine
