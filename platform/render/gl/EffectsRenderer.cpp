/*
 * Turns the lines and particles a camera can see into triangles and draws them blended over the
 * scene. Draw has BuildLine and BuildParticles append to one shared vertex stream, notes each run
 * of vertices as a batch with its texture and blend mode, uploads the stream once and then draws
 * run by run. The lines form one batch and come first; each particle system gets its own. The
 * stream, batches_ and lengths_ are working storage refilled as the drawing goes, so nothing in
 * them carries over from one camera to the next. Init must succeed before Draw is used.
 */
#include "platform/render/gl/EffectsRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/Shaders.h"
#include "platform/runtime/GameObject.h"

namespace engine {
namespace {

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

StreamVertex MakeVertex(const Vector3& p, float u, float v, const Color& c) {
    return {p.x, p.y, p.z, u, v, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

Color Mul(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Mix(const Color& a, const Color& b, float t) {
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t),
            Mathf::Lerp(a.a, b.a, t)};
}

// Layers outside 0 to 31 are not drawn; the range test comes first because shifting a 32-bit mask
// by 32 or more is undefined. A mask of 4 (binary 100) lets only layer 2 through.
bool DrawsLayer(const CameraView& view, int layer) {
    return layer >= 0 && layer < 32 && ((view.cullingMask >> layer) & 1u) != 0;
}

}  // namespace

bool EffectsRenderer::Init(const GlApi& gl, GpuTextureCache& textures) {
    // Both arguments are kept as pointers and must outlive the use of this object.
    gl_ = &gl;
    textures_ = &textures;
    if (!program_.Build(gl, "effects", shaders::kColorVertex, shaders::kColorFragment)) {
        return false;
    }
    viewProjection_ = program_.Uniform("uViewProjection");
    tex_ = program_.Uniform("uTex");
    fogMode_ = program_.Uniform("uFogMode");
    fogColor_ = program_.Uniform("uFogColor");
    fogRange_ = program_.Uniform("uFogRange");
    cameraPos_ = program_.Uniform("uCameraPos");
    stream_.Init(gl);

    constexpr int kDot = 32;
    dot_ = std::make_shared<Texture2D>(kDot, kDot, Color::clear());
    dot_->name = "ParticleDot";
    dot_->wrapMode = WrapMode::Clamp;
    for (int y = 0; y < kDot; ++y) {
        for (int x = 0; x < kDot; ++x) {
            // Maps texel centres to the range -1 to 1: x = 0 gives -0.97 and x = 31 gives 0.97, so
            // the spot is centred between texels 15 and 16.
            const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = Mathf::Clamp01(1.0f - r);
            // A smoothstep of the distance to the rim: full in the middle, 0.5 halfway out and 0
            // from the rim on, with no visible edge. The colour stays white, so the particle's own
            // colour shows unchanged.
            dot_->SetPixel(x, y, {1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a)});
        }
    }
    return true;
}

void EffectsRenderer::Release() {
    // A null gl_ means Init has not run or Release already has, so a repeated call does nothing.
    if (gl_ == nullptr) {
        return;
    }
    program_.Release();
    stream_.Release();
    gl_ = nullptr;
}

// Builds a flat ribbon. Each point is widened into a left and a right edge point, and each pair is
// joined to the pair before it by two triangles.
void EffectsRenderer::BuildLine(const CameraView& view, const LineRenderer& line) {
    const int n = line.positionCount();
    if (n < 2) {
        return;
    }
    // A loop visits its first point again at the end: 4 points give 5 stops, and i % n turns stop
    // 4 back into point 0.
    const int points = line.loop ? n + 1 : n;
    lengths_.resize(static_cast<size_t>(points));
    lengths_[0] = 0.0f;
    // Adds up the distance along the line. Width, colour and texture position follow this distance
    // and not the point number, so unevenly spaced points still give an even change.
    for (int i = 1; i < points; ++i) {
        lengths_[static_cast<size_t>(i)] =
            lengths_[static_cast<size_t>(i - 1)] +
            Vector3::Distance(line.WorldPosition((i - 1) % n), line.WorldPosition(i % n));
    }
    const float total = lengths_.back();
    if (total <= 0.0f) {
        return;  // every point in one place: the rope is cleared
    }
    const Color tint = line.material ? line.material->color : Color::white();
    const Vector3 planeNormal = line.transform()->forward();
    auto& out = stream_.vertices();
    Vector3 prevLeft, prevRight;
    Color prevColor;
    float prevU = 0.0f;
    for (int i = 0; i < points; ++i) {
        const Vector3 p = line.WorldPosition(i % n);
        // The direction at a point runs from its neighbour before to its neighbour after. The ends
        // of an open line use themselves as the missing neighbour. In a loop of 4, stops 0 and 4
        // both use points 3 and 1, so the ribbon closes without a gap.
        const Vector3 before = line.WorldPosition(i == 0 ? (line.loop ? n - 1 : 0) : (i - 1) % n);
        const Vector3 after =
            line.WorldPosition(i == points - 1 ? (line.loop ? 1 % n : n - 1) : (i + 1) % n);
        Vector3 tangent = (after - before).normalized();
        // A unit vector has a squared length of 1, so less than half means there was no direction
        // to find, as when both neighbours lie in the same place.
        if (tangent.sqrMagnitude() < 0.5f) {
            tangent = view.forward;
        }
        // The ribbon is turned towards this direction: the object's own forward axis for
        // TransformZ, otherwise the viewer. An orthographic camera looks the same way everywhere,
        // so the direction doesn't depend on the point.
        const Vector3 facing =
            line.alignment == LineAlignment::TransformZ
                ? planeNormal
                : (view.orthographic ? -view.forward : (view.position - p).normalized());
        Vector3 side = Vector3::Cross(tangent, facing).normalized();
        // The cross product vanishes where the line runs straight along the facing direction; the
        // camera's right then keeps the ribbon's width.
        if (side.sqrMagnitude() < 0.5f) {
            side = view.right;
        }
        // Points at distances 0, 1 and 4 give t = 0, 0.25 and 1. The total is above zero here
        // because of the early return.
        const float t = lengths_[static_cast<size_t>(i)] / total;
        const float width = Mathf::Lerp(line.startWidth, line.endWidth, t);
        const Color c = Mul(Mix(line.startColor, line.endColor, t), tint);
        const Vector3 left = p - side * (width * 0.5f);
        const Vector3 right = p + side * (width * 0.5f);
        // The first point only sets the previous edge. Every later one adds six vertices, so 3
        // stops give 12 vertices.
        if (i > 0) {
            out.push_back(MakeVertex(prevLeft, prevU, 0.0f, prevColor));
            out.push_back(MakeVertex(prevRight, prevU, 1.0f, prevColor));
            out.push_back(MakeVertex(right, t, 1.0f, c));
            out.push_back(MakeVertex(prevLeft, prevU, 0.0f, prevColor));
            out.push_back(MakeVertex(right, t, 1.0f, c));
            out.push_back(MakeVertex(left, t, 0.0f, c));
        }
        prevLeft = left;
        prevRight = right;
        prevColor = c;
        prevU = t;
    }
}

void EffectsRenderer::BuildParticles(const CameraView& view, const ParticleSystem& system,
                                     float share) {
    const auto& particles = system.particles();
    // Rounds up, so any share above zero keeps at least one particle: 5 particles at a share of
    // 0.5 draw the first 3.
    const size_t count =
        static_cast<size_t>(std::ceil(static_cast<float>(particles.size()) * share));
    const Color tint = system.material ? system.material->color : Color::white();
    auto& out = stream_.vertices();
    for (size_t i = 0; i < count && i < particles.size(); ++i) {
        const Particle& p = particles[i];
        const float half = system.SizeOf(p) * 0.5f;
        const Color c = Mul(system.ColorOf(p), tint);
        Vector3 r = view.right * half;
        Vector3 u = view.up * half;
        // Turns the two half axes in the camera's plane, by an angle in degrees. At 90 the right
        // axis becomes up and the up axis becomes left. The old right axis is kept in r0 because u
        // needs it after r has changed.
        if (p.rotation != 0.0f) {
            const float a = p.rotation * Mathf::Deg2Rad;
            const float cs = std::cos(a);
            const float sn = std::sin(a);
            const Vector3 r0 = r;
            r = r0 * cs + u * sn;
            u = u * cs - r0 * sn;
        }
        const Vector3 bl = p.position - r - u;
        const Vector3 br = p.position + r - u;
        const Vector3 tr = p.position + r + u;
        const Vector3 tl = p.position - r + u;
        out.push_back(MakeVertex(bl, 0, 0, c));
        out.push_back(MakeVertex(br, 1, 0, c));
        out.push_back(MakeVertex(tr, 1, 1, c));
        out.push_back(MakeVertex(bl, 0, 0, c));
        out.push_back(MakeVertex(tr, 1, 1, c));
        out.push_back(MakeVertex(tl, 0, 1, c));
    }
}

// Mode 0 turns fog off for views without it. The uniform goes to the program in use, so Draw binds
// its program first.
void EffectsRenderer::SetFog(const CameraView& view, int mode) {
    gl_->Uniform1i(fogMode_, view.fog ? mode : 0);
}

// Applies the same layer test as Draw but builds no geometry, and stops at the first hit.
bool EffectsRenderer::DrawsAny(const CameraView& view, const RenderWorld& world) {
    for (const LineRenderer* line : world.lines()) {
        if (DrawsLayer(view, line->gameObject()->layer)) {
            return true;
        }
    }
    for (const ParticleSystem* system : world.particleSystems()) {
        if (system->particleCount() > 0 && DrawsLayer(view, system->gameObject()->layer)) {
            return true;
        }
    }
    return false;
}

void EffectsRenderer::Draw(const CameraView& view, const RenderWorld& world,
                           const QualityLevel& quality, RenderStats& stats) {
    if (world.lines().empty() && world.particleSystems().empty()) {
        return;
    }
    stream_.Clear();
    batches_.clear();
    const GLuint white = textures_->white();
    for (const LineRenderer* line : world.lines()) {
        if (DrawsLayer(view, line->gameObject()->layer)) {
            BuildLine(view, *line);
        }
    }
    // One batch is enough for all the lines: they share the white texture and ordinary blending,
    // and their material colour is already in the vertices.
    if (!stream_.vertices().empty()) {
        batches_.push_back({0, stream_.vertices().size(), white, false});
    }
    for (const ParticleSystem* system : world.particleSystems()) {
        if (system->particleCount() == 0 || !DrawsLayer(view, system->gameObject()->layer)) {
            continue;
        }
        // Remembers where this system's run starts. After 60 line vertices, a system drawing 10
        // particles gets first = 60 and count = 60.
        const size_t first = stream_.vertices().size();
        BuildParticles(view, *system, Mathf::Clamp01(quality.particleShare));
        const size_t count = stream_.vertices().size() - first;
        if (count == 0) {
            continue;
        }
        const bool additive =
            system->material && system->material->blendMode == BlendMode::Additive;
        // A system without a material or a texture of its own is drawn with the soft dot made in
        // Init.
        const GLuint texture = textures_->Get(system->material && system->material->mainTexture
                                                  ? system->material->mainTexture
                                                  : dot_);
        batches_.push_back({first, count, texture, additive});
    }
    if (batches_.empty()) {
        return;
    }

    const GlApi& gl = *gl_;
    stream_.Upload();
    gl.UseProgram(program_.id());
    gl.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, view.viewProjection.m);
    gl.Uniform1i(tex_, 0);
    gl.Uniform3f(fogColor_, view.fogColor.r, view.fogColor.g, view.fogColor.b);
    gl.Uniform2f(fogRange_, view.fogStart, view.fogEnd);
    gl.Uniform3f(cameraPos_, view.position.x, view.position.y, view.position.z);
    gl.Enable(GL_DEPTH_TEST);
    // Meshes in front still hide the effects through the depth test, but effects write no depth,
    // or a nearer see-through one would cut out those drawn after it.
    gl.DepthMask(GL_FALSE);
    // A ribbon's winding depends on which way the line runs across the view, so both faces have to
    // be drawn.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    gl.ActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
        if (b.additive) {
            // Adds the colour scaled by its alpha and leaves the target's alpha as it is.
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            SetFog(view, 2);
        } else {
            // The usual mix for colour. Alpha has its own factors so that coverage builds up: 0.5
            // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                 GL_ONE_MINUS_SRC_ALPHA);
            SetFog(view, 1);
        }
        gl.BindTexture(GL_TEXTURE_2D, b.texture);
        stream_.Draw(b.first, b.count);
        stats.drawCalls++;
        stats.triangles += b.count / 3;
    }
    // Depth writes must come back on, because the mask also holds for glClear and a later depth
    // clear would have no effect. Face culling is left off.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
}

}  // namespace engine
