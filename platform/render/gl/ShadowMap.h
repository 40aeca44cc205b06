#pragma once

#include "platform/render/Matrix4x4.h"
#include "platform/render/gl/GlApi.h"

namespace engine {

// The sun's depth picture: a square depth texture seen from the light with an orthographic
// box that covers the camera's view out to the shadow distance.
class ShadowMap {
public:
    void Init(const GlApi& gl);
    void Release();
    // Makes the texture this many texels on a side (again only when the size changes).
    bool Ensure(int size);

    // Fits the light's box around the part of the view between the camera's near plane
    // and the shadow distance. inverseViewProjection is the camera's, with its far plane
    // at that distance.
    void Fit(const Vector3& lightDirection, const Matrix4x4& inverseViewProjection);

    GLuint fbo() const { return fbo_; }
    GLuint texture() const { return texture_; }
    int size() const { return size_; }
    const Matrix4x4& lightViewProjection() const { return lightViewProjection_; }
    // World position to shadow texture coordinates and depth (0..1).
    const Matrix4x4& shadowMatrix() const { return shadowMatrix_; }
    // Size of one texel in world units: the shader's normal offset scales with it.
    float texelWorldSize() const { return texelWorld_; }
    // The light's box in world space, for culling the casters.
    Vector3 center() const { return center_; }
    float radius() const { return radius_; }
    Vector3 direction() const { return direction_; }
    float depthRange() const { return depthRange_; }

private:
    const GlApi* gl_ = nullptr;
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
    int size_ = 0;
    Matrix4x4 lightViewProjection_;
    Matrix4x4 shadowMatrix_;
    float texelWorld_ = 0.1f;
    Vector3 center_;
    float radius_ = 1.0f;
    Vector3 direction_{0, -1, 0};
    float depthRange_ = 1.0f;
};

}  // namespace engine
