#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/Matrix4x4.h"
#include "platform/render/RenderTexture.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A ray from a camera through a point of its picture.
struct ViewRay {
    Vector3 origin;
    Vector3 direction;  // unit length
};

// A view of the scene. Every active, enabled camera draws each frame: those with a target
// texture first (the maps), then the screen cameras from the lowest depth to the highest,
// each later one drawing over the earlier ones after its own clear.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    // Half the height of the view in world units. A negative size turns the picture half a
    // turn (both axes flip); the size's magnitude sets the area, as the maps use it.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xffffffffu;  // one bit per layer
    std::shared_ptr<RenderTexture> targetTexture;

    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
    }

    // Pixel size of what the camera draws into: its texture, or the screen.
    Vector2 pixelSize() const;
    float aspect() const;

    // World to a right-handed view space looking down -z (what OpenGL expects); the
    // camera itself looks along its transform's +z.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix(float aspectRatio) const;
    Matrix4x4 projectionMatrix() const { return projectionMatrix(aspect()); }

    // Viewport: (0, 0) bottom left .. (1, 1) top right, z the distance in front.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // Screen: pixels from the bottom left, z the distance in front.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    ViewRay ViewportPointToRay(const Vector2& viewport) const;
    ViewRay ScreenPointToRay(const Vector2& screen) const;

    // The first active, enabled camera tagged "MainCamera", or null.
    static Camera* main(Runtime& runtime);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
