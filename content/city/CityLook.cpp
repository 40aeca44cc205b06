#include "content/city/CityBuilder.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {

// Late afternoon: a deep blue zenith over a warm haze, the sun low in the south-west, and
// fog of the horizon's colour that ends at the far plane, so the edge of the view melts into
// the sky instead of popping.
void ApplyCityLook(engine::Runtime& runtime) {
    engine::RenderSettings& s = engine::RenderSettings::Of(runtime);
    s.skyTopColor = engine::Color::Hex(0x3a78d0);
    s.skyHorizonColor = engine::Color::Hex(0xdfe3e4);
    s.groundColor = engine::Color::Hex(0xb3b0a6);  // below the horizon, and light from below
    s.ambientIntensity = 1.05f;
    s.fog = true;
    s.fogColor = s.skyHorizonColor;
    s.fogEndsAtFarPlane = true;
    s.fogStartShare = 0.55f;

    engine::GameObject* sun = runtime.CreateObject("Sun");
    sun->transform()->SetEulerAngles({38.0f, 35.0f, 0.0f});
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->color = engine::Color::Hex(0xffe7c4);
    light->intensity = 1.12f;
    light->shadows = engine::LightShadows::Soft;
    light->shadowStrength = 0.8f;
}

}  // namespace content
