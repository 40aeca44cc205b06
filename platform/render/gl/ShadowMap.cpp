/*
 * Owns the light's depth texture with its framebuffer and works out the matrices that lead from
 * world space into it. Ensure allocates the square texture, and Fit then places an orthographic
 * box around the camera's view slice. Fit derives its texel grid from the size Ensure stored, so
 * Ensure comes first. Init must come before Ensure, which calls GL through the pointer kept there.
 */
#include "platform/render/gl/ShadowMap.h"

#include <cmath>

namespace engine {
namespace {

// Casters outside the view (a tower behind the camera) still throw their shadow into it.
constexpr float kCasterReach = 120.0f;

}  // namespace

void ShadowMap::Init(const GlApi& gl) {
    gl_ = &gl;
}

// Zeroes the names after deleting them, so a repeated call, or the one at the start of Ensure,
// finds nothing left to delete.
void ShadowMap::Release() {
    if (gl_ == nullptr) {
        return;
    }
    if (fbo_ != 0) {
        gl_->DeleteFramebuffers(1, &fbo_);
    }
    if (texture_ != 0) {
        gl_->DeleteTextures(1, &texture_);
    }
    fbo_ = texture_ = 0;
    size_ = 0;
}

// The size is stored only once the framebuffer is complete, so after a failure the next call tries
// again. Building leaves framebuffer 0 bound, and the caller has to bind its own target
// afterwards.
bool ShadowMap::Ensure(int size) {
    if (size == size_ && fbo_ != 0) {
        return true;
    }
    Release();
    const GlApi& gl = *gl_;
    gl.GenTextures(1, &texture_);
    gl.BindTexture(GL_TEXTURE_2D, texture_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                  GL_FLOAT, nullptr);
    // Linear filtering of a comparison texture gives a 2x2 soft edge for free.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing a reference depth with the stored one: 1 where the
    // reference is not farther (lit), 0 where it is.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.GenFramebuffers(1, &fbo_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour drawing and reading are switched off; otherwise the
    // framebuffer could count as incomplete.
    gl.DrawBuffer(GL_NONE);
    gl.ReadBuffer(GL_NONE);
    const bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Release();
        return false;
    }
    size_ = size;
    return true;
}

void ShadowMap::Fit(const Vector3& lightDirection, const Matrix4x4& inverseViewProjection) {
    // The eight corners of the view slice and the sphere around them.
    Vector3 corners[8];
    Vector3 sum;
    int n = 0;
    for (int z = -1; z <= 1; z += 2) {
        for (int y = -1; y <= 1; y += 2) {
            for (int x = -1; x <= 1; x += 2) {
                corners[n] = inverseViewProjection.MultiplyPoint(
                    {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
                sum += corners[n];
                ++n;
            }
        }
    }
    Vector3 center = sum / 8.0f;
    float radius = 0.0f;
    for (const Vector3& c : corners) {
        radius = std::fmax(radius, Vector3::Distance(c, center));
    }
    // Whole units keep the box from breathing as the camera turns.
    radius = std::ceil(radius);

    direction_ = lightDirection.normalized();
    // Without a usable direction the light falls straight down, so the axes below still get a
    // length.
    if (direction_.sqrMagnitude() < 0.5f) {
        direction_ = Vector3::down();
    }
    // The helper must not be parallel to the light, or the cross product would vanish.
    const Vector3 helper = std::fabs(direction_.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Vector3 right = Vector3::Cross(helper, direction_).normalized();
    const Vector3 up = Vector3::Cross(direction_, right).normalized();

    // Snap the centre to whole texels across the light, so edges do not crawl.
    const float texel = 2.0f * radius / static_cast<float>(size_ > 0 ? size_ : 1024);
    // With radius 32 and 1024 texels a texel is 0.0625 units, so 10.1 snaps to 10.0625. Depth
    // stays unsnapped, as moving along the light shifts no texel.
    const float cr = std::floor(Vector3::Dot(center, right) / texel) * texel;
    const float cu = std::floor(Vector3::Dot(center, up) / texel) * texel;
    const float cd = Vector3::Dot(center, direction_);
    center = right * cr + up * cu + direction_ * cd;

    // With radius 32 the eye stands 152 units before the centre, and the depth range of 184 ends
    // at the sphere's far side.
    const Vector3 eye = center - direction_ * (radius + kCasterReach);
    const Vector3 back = -direction_;  // view space looks down -z
    Matrix4x4 view;
    const Vector3 rows[3] = {right, up, back};
    for (int r = 0; r < 3; ++r) {
        view(r, 0) = rows[r].x;
        view(r, 1) = rows[r].y;
        view(r, 2) = rows[r].z;
        view(r, 3) = -Vector3::Dot(rows[r], eye);
    }
    depthRange_ = 2.0f * radius + kCasterReach;
    const Matrix4x4 projection =
        Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.0f, depthRange_);
    lightViewProjection_ = projection * view;
    // Maps clip space -1..1 to texture space 0..1: -1 becomes 0 and 1 becomes 1.
    Matrix4x4 bias = Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    bias(0, 3) = bias(1, 3) = bias(2, 3) = 0.5f;
    shadowMatrix_ = bias * lightViewProjection_;
    texelWorld_ = texel;
    center_ = center;
    radius_ = radius;
}

}  // namespace engine
