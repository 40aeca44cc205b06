#pragma once

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"

namespace engine {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

// A light. The brightest directional light is the sun: it lights the scene along its
// transform's forward axis and casts the shadows.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    // 0 no shadow at all .. 1 the shadowed side gets only the sky's light.
    float shadowStrength = 1.0f;
    float shadowBias = 0.05f;
    float range = 10.0f;  // point lights

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
