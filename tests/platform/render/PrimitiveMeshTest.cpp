/*
 * Checks each primitive mesh as pure geometry: triangle count, bounds, unit normals, texture
 * coordinates, winding and shared edges. One parameterised test applies the same checks to a table
 * of shapes, and the flags in each Case skip those that an open or non-convex shape can't meet. A
 * separate test pins the direction in which the flat shapes face.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/PrimitiveMesh.h"

namespace engine {
namespace {

struct Case {
    PrimitiveType type;
    int triangles;
    // Half the size along each axis, as in the mesh bounds: a box 1 unit wide has 0.5.
    Vector3 extents;
    bool closed;  // every edge shared by exactly two triangles
    bool convex;  // every normal points away from the centre
};

// Edges are compared by position, so seams and split face corners still count as joined.
using Key = std::tuple<long, long, long>;
Key KeyOf(const Vector3& p) {
    // Rounding to 1/10000 of a unit gives copies of a corner the same key despite small float
    // differences; 0.5 becomes 5000.
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

class PrimitiveMeshTest : public ::testing::TestWithParam<Case> {};

TEST_P(PrimitiveMeshTest, GeometryIsConsistent) {
    const Case c = GetParam();
    auto mesh = PrimitiveMesh::Create(c.type);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->triangleCount(), c.triangles);
    EXPECT_EQ(mesh->indices.size() % 3, 0u);
    EXPECT_NEAR(mesh->bounds().extents.x, c.extents.x, 1e-4f);
    EXPECT_NEAR(mesh->bounds().extents.y, c.extents.y, 1e-4f);
    EXPECT_NEAR(mesh->bounds().extents.z, c.extents.z, 1e-4f);
    EXPECT_NEAR(mesh->bounds().center.magnitude(), 0.0f, 1e-4f);

    for (const MeshVertex& v : mesh->vertices) {
        EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
        if (c.convex) {
            // Works because the bounds are centred on the origin, so a position is also the
            // direction from the centre. A flat plane through the origin would give exactly 0 and
            // fail.
            EXPECT_GT(Vector3::Dot(v.normal, v.position), 0.0f) << mesh->name;
        }
    }

    std::map<std::pair<Key, Key>, int> edges;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const uint32_t idx[3] = {mesh->indices[i], mesh->indices[i + 1], mesh->indices[i + 2]};
        for (uint32_t k : idx) {
            // Has to abort the test, since the indices are used to read vertices just below.
            ASSERT_LT(k, mesh->vertices.size());
        }
        const Vector3& a = mesh->vertices[idx[0]].position;
        const Vector3& b = mesh->vertices[idx[1]].position;
        const Vector3& d = mesh->vertices[idx[2]].position;
        const Vector3 face = Vector3::Cross(b - a, d - a);
        // The cross product's length is twice the triangle's area, so a value near zero means its
        // corners coincide or lie on one line.
        ASSERT_GT(face.magnitude(), 1e-7f) << "degenerate triangle in " << mesh->name;
        // Front faces wind clockwise seen from the front: the face normal agrees with
        // the corner normals.
        for (uint32_t k : idx) {
            EXPECT_GT(Vector3::Dot(face, mesh->vertices[k].normal), 0.0f) << mesh->name;
        }
        for (int e = 0; e < 3; ++e) {
            const Key p = KeyOf(mesh->vertices[idx[e]].position);
            // The modulo wraps the last corner to the first, giving the sides 0-1, 1-2 and 2-0.
            const Key q = KeyOf(mesh->vertices[idx[(e + 1) % 3]].position);
            // Neighbouring triangles walk a shared side in opposite directions. Putting the
            // smaller key first makes both count towards one entry.
            edges[p < q ? std::pair{p, q} : std::pair{q, p}]++;
        }
    }
    if (c.closed) {
        for (const auto& [edge, count] : edges) {
            // A count of 1 is a gap in the surface. The box's 12 triangles have 36 sides, which
            // pair up into 18 edges: 12 outer ones and 6 face diagonals.
            EXPECT_EQ(count, 2) << mesh->name << " has an open or over-shared edge";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshTest,
    ::testing::Values(Case{PrimitiveType::Box, 12, {0.5f, 0.5f, 0.5f}, true, true},
                      Case{PrimitiveType::Sphere, 440, {0.5f, 0.5f, 0.5f}, true, true},
                      Case{PrimitiveType::Cylinder, 80, {0.5f, 1.0f, 0.5f}, true, true},
                      Case{PrimitiveType::Capsule, 480, {0.5f, 1.0f, 0.5f}, true, true},
                      Case{PrimitiveType::Plane, 200, {5.0f, 0.0f, 5.0f}, false, false},
                      Case{PrimitiveType::Cone, 40, {0.5f, 0.5f, 0.5f}, true, false},
                      Case{PrimitiveType::Quad, 2, {0.5f, 0.5f, 0.0f}, false, false}),
    [](const auto& shape) { return std::string(PrimitiveMesh::Name(shape.param.type)); });

TEST(PrimitiveMeshFacing, FlatShapesFaceTheirDocumentedWay) {
    const auto plane = PrimitiveMesh::Plane();
    for (const MeshVertex& v : plane->vertices) {
        EXPECT_EQ(v.normal, Vector3::up());
    }
    const auto quad = PrimitiveMesh::Quad();
    for (const MeshVertex& v : quad->vertices) {
        // The normal points back, so a viewer looking along forward sees the quad's front.
        EXPECT_EQ(v.normal, Vector3::back());
    }
}

}  // namespace
}  // namespace engine
