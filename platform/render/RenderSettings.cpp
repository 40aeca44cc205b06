/*
 * Computes sky and fog values from the scene's settings; the fog functions build on each other,
 * from FogEnd to FogStart to FogAmount.
 */
#include "platform/render/RenderSettings.h"

#include <cmath>

#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

}  // namespace

RenderSettings& RenderSettings::Of(Runtime& runtime) {
    if (RenderSettings* s = runtime.FindService<RenderSettings>()) {
        return *s;
    }
    return runtime.AddService<RenderSettings>();
}

Color RenderSettings::SkyColor(float directionY) const {
    const float y = Mathf::Clamp(directionY, -1.0f, 1.0f);
    if (y >= 0.0f) {
        // The exponent below 1 leaves the horizon colour quickly: at y = 0.25 the mix is already
        // about 0.47.
        return Mix(skyHorizonColor, skyTopColor, std::pow(y, 0.55f));
    }
    // The ground colour is fully reached at y = -0.25.
    return Mix(skyHorizonColor, groundColor, Mathf::Clamp01(-y * 4.0f));
}

float RenderSettings::FogEnd(float farClip) const {
    return fogEndsAtFarPlane ? farClip : fogEndDistance;
}

float RenderSettings::FogStart(float farClip) const {
    const float end = FogEnd(farClip);
    const float start = fogEndsAtFarPlane ? end * fogStartShare : fogStartDistance;
    // Keeps the start below a positive end, so the fog range does not collapse or reverse.
    return Mathf::Min(start, end * 0.999f);
}

float RenderSettings::FogAmount(float distance, float farClip) const {
    if (!fog) {
        return 0.0f;
    }
    const float start = FogStart(farClip);
    const float end = FogEnd(farClip);
    // With the default shares and a far distance of 100, fog runs from 40 to 100, so a point at 70
    // gets 0.5.
    return Mathf::Clamp01((distance - start) / Mathf::Max(end - start, 1e-4f));
}

}  // namespace engine
