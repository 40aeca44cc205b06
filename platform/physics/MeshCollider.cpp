/*
 * Turns a triangle list into a Bullet mesh shape. SetMesh stores the data and raises a revision,
 * which ShapeChanged compares with the one last built. BuildShape then bakes the scale into its
 * own vertex copy, filters the indices and wraps both for Bullet.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace engine {

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ++revision_;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) {
    builtRevision_ = revision_;
    scaledVertices_.clear();
    indices_.clear();
    scaledVertices_.reserve(vertices_.size() * 3);
    for (const Vector3& v : vertices_) {
        scaledVertices_.push_back(v.x * scale.x);
        scaledVertices_.push_back(v.y * scale.y);
        scaledVertices_.push_back(v.z * scale.z);
    }
    // Triangles that point past the vertex list are dropped rather than read out of range.
    size_t dropped = 0;
    // The bound leaves out an incomplete triangle at the end: of 7 indices, those starting at 0
    // and 3 are read and the last index is ignored.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) {
            ++dropped;
            continue;
        }
        indices_.push_back(static_cast<int>(a));
        indices_.push_back(static_cast<int>(b));
        indices_.push_back(static_cast<int>(c));
    }
    if (dropped > 0 || triangles_.size() % 3 != 0) {
        Log::Warning("PHYS", "mesh collider on " + gameObject()->path() + ": " +
                                 std::to_string(dropped) + " bad triangles dropped");
    }
    meshInterface_.reset();
    // With no triangle left the caller still gets a shape, one that collides with nothing.
    if (indices_.empty()) {
        return std::make_unique<btEmptyShape>();
    }
    // Bullet keeps pointers into both vectors rather than copies, so they must not change or
    // reallocate while the shape is in use. The strides are in bytes.
    meshInterface_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(vertices_.size()), scaledVertices_.data(),
        3 * static_cast<int>(sizeof(float)));
    return std::make_unique<btBvhTriangleMeshShape>(meshInterface_.get(), true);
}

}  // namespace engine
