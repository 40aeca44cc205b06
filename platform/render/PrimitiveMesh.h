#pragma once

#include <memory>

#include "platform/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane, Cone, Quad };

// Builds the procedural primitives the city is made of, sized like the engine's built-in
// ones: a box of 1 x 1 x 1, a sphere 1 across, a cylinder and a capsule 2 high and 1 across,
// a plane of 10 x 10 on the ground facing up, a cone 1 high and 1 across its base, and a
// quad of 1 x 1 facing -z. Every shape is centred on its origin (the plane lies in it).
class PrimitiveMesh {
public:
    static std::shared_ptr<Mesh> Create(PrimitiveType type);

    static std::shared_ptr<Mesh> Box();
    static std::shared_ptr<Mesh> Sphere(int segments = 20, int rings = 12);
    static std::shared_ptr<Mesh> Cylinder(int segments = 20);
    static std::shared_ptr<Mesh> Capsule(int segments = 20, int ringsPerCap = 6);
    static std::shared_ptr<Mesh> Plane(int divisions = 10);
    static std::shared_ptr<Mesh> Cone(int segments = 20);
    static std::shared_ptr<Mesh> Quad();

    static const char* Name(PrimitiveType type);
};

}  // namespace engine
