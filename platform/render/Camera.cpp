/*
 * Turns a camera's transform and lens settings into view and projection matrices, and uses them to
 * convert points between world, viewport and screen space. Projecting a point and casting a ray
 * share the same two matrices, so they agree with each other. Nothing is cached: each call reads
 * the current fields and transform. OnEnable and OnDisable maintain the RenderWorld registration
 * that main() relies on.
 */
#include "platform/render/Camera.h"

#include "platform/render/RenderWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace engine {

Vector2 Camera::pixelSize() const {
    if (targetTexture) {
        return {static_cast<float>(targetTexture->width()),
                static_cast<float>(targetTexture->height())};
    }
    return RenderWorld::Of(runtime()).screenSize;
}

float Camera::aspect() const {
    const Vector2 size = pixelSize();
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Unit scale, so scaling the object does not distort the view.
    const Matrix4x4 cameraToWorld = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    // The flip is applied last: a point 5 units ahead of the camera lands at view z -5.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix(float aspectRatio) const {
    const float zNear = Mathf::Max(nearClipPlane, 0.001f);
    // Far stays beyond near so the depth range cannot collapse: near 5 with far 2 gives far 5.01.
    const float zFar = Mathf::Max(farClipPlane, zNear + 0.01f);
    if (orthographic) {
        // A zero size would divide by zero; keep its sign rule with a tiny magnitude.
        const float size = Mathf::Abs(orthographicSize) < 1e-4f ? 1e-4f : orthographicSize;
        return Matrix4x4::Ortho(-size * aspectRatio, size * aspectRatio, -size, size, zNear, zFar);
    }
    return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 0.01f, 179.0f), aspectRatio, zNear,
                                  zFar);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector3 clip = projectionMatrix().MultiplyPoint(view);
    // Clip -1..1 becomes 0..1. Depth is taken from view space, so it is in world units and
    // negative behind the camera.
    return {clip.x * 0.5f + 0.5f, clip.y * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Vector2 size = pixelSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

ViewRay Camera::ViewportPointToRay(const Vector2& viewport) const {
    const Matrix4x4 inverseViewProjection = (projectionMatrix() * worldToCameraMatrix()).inverse();
    const float x = viewport.x * 2.0f - 1.0f;
    const float y = viewport.y * 2.0f - 1.0f;
    // Unprojecting onto the near (-1) and far (1) clip planes suits both projections; the ray
    // starts on the near plane, not at the camera.
    const Vector3 nearPoint = inverseViewProjection.MultiplyPoint({x, y, -1.0f});
    const Vector3 farPoint = inverseViewProjection.MultiplyPoint({x, y, 1.0f});
    return {nearPoint, (farPoint - nearPoint).normalized()};
}

ViewRay Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector2 size = pixelSize();
    return ViewportPointToRay(
        {size.x > 0 ? screen.x / size.x : 0.0f, size.y > 0 ? screen.y / size.y : 0.0f});
}

Camera* Camera::main(Runtime& runtime) {
    RenderWorld* world = RenderWorld::Find(runtime);
    if (world == nullptr) {
        return nullptr;
    }
    // With several tagged cameras the list order decides, not depth.
    for (Camera* c : world->cameras()) {
        if (c->gameObject()->CompareTag("MainCamera")) {
            return c;
        }
    }
    return nullptr;
}

void Camera::OnEnable() {
    RenderWorld::Of(runtime()).Add(this);
}

void Camera::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find(runtime())) {
        world->Remove(this);
    }
}

}  // namespace engine
