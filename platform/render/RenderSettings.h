#pragma once

#include "platform/runtime/Color.h"

namespace engine {

class Runtime;

// The scene's sky, ambient light and fog. One per runtime, created on first use; a scene
// builder sets it up.
class RenderSettings {
public:
    static RenderSettings& Of(Runtime& runtime);

    // Sky gradient drawn behind everything by cameras that clear to the sky.
    Color skyTopColor{0.33f, 0.58f, 0.86f, 1.0f};
    Color skyHorizonColor{0.80f, 0.88f, 0.95f, 1.0f};
    Color groundColor{0.47f, 0.45f, 0.43f, 1.0f};  // below the horizon, and bounce light
    float ambientIntensity = 1.0f;

    // Linear fog. By default it thickens from a share of the camera's far clipping
    // distance to full at that distance, so objects melt into the horizon before they
    // are clipped, whatever far distance the player picked.
    bool fog = true;
    Color fogColor{0.80f, 0.88f, 0.95f, 1.0f};
    bool fogEndsAtFarPlane = true;
    float fogStartShare = 0.4f;      // of the far distance, when ending at the far plane
    float fogStartDistance = 40.0f;  // otherwise
    float fogEndDistance = 150.0f;

    // The sky's colour in a direction of the given height: -1 straight down .. 1 straight
    // up. The sky shader computes the same.
    Color SkyColor(float directionY) const;
    // Where the fog starts and ends for a camera with this far clipping distance.
    float FogStart(float farClip) const;
    float FogEnd(float farClip) const;
    // How much of the fog colour covers a point this far away (0 none .. 1 all).
    float FogAmount(float distance, float farClip) const;
};

}  // namespace engine
