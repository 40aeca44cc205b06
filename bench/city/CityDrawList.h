#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture2D.h"

namespace engine {
class Runtime;
}

namespace bench {

// What the engine draws of the city, taken out once so a hand-written loop can draw exactly
// the same: every mesh a camera with `cullingMask` sees, with all its placements (props
// share one mesh each), which sub-meshes are lit or glowing, and the sky.
struct CityDrawList {
    struct Item {
        std::shared_ptr<engine::Mesh> mesh;
        std::vector<bool> glowing;  // per sub-mesh
        std::vector<engine::Matrix4x4> placements;
        std::vector<engine::Vector3> centers;  // bounding spheres, per placement
        std::vector<float> radii;
        bool castShadows = true;
    };
    std::vector<Item> items;
    std::shared_ptr<engine::Texture2D> texture;  // the city atlas every item is painted from
    engine::RenderSettings sky;
    engine::Vector3 sunDirection;
    engine::Color sunColor;
    float sunShadowStrength = 1.0f;

    static CityDrawList From(engine::Runtime& runtime, uint32_t cullingMask);
};

}  // namespace bench
