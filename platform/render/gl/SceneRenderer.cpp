/*
 * Draws the world through one camera at a time with instanced OpenGL batches. GatherFrame first
 * caches where every drawable renderer stands; the later steps refer to those placements by index,
 * so it must run before them and again once the world changes. For each view, PrepareShadows may
 * fill the shadow map, then Draw clears, culls, and draws opaque meshes, sky and see-through
 * meshes in that order. Shader variants are built on first use, and a few remembered values
 * (current variant, last material, receive flag) avoid repeated GL calls, so code that binds
 * another program must reset currentVariant_. DescribeView lists a view's inputs in a key without
 * drawing.
 */
#include "platform/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/Shaders.h"
#include "platform/runtime/GameObject.h"

namespace engine {
namespace {

// The six planes of a view volume, each (a, b, c, d) with the inside where ax+by+cz+d >= 0.
struct Frustum {
    float planes[6][4];

    // Takes the planes straight from the clip matrix. A point is inside when -w <= x, y, z <= w,
    // so each plane is the w row plus or minus the x, y or z row: w + x >= 0 is one side, w - x >=
    // 0 the opposite one.
    explicit Frustum(const Matrix4x4& m) {
        for (int i = 0; i < 3; ++i) {
            for (int s = 0; s < 2; ++s) {
                float* p = planes[i * 2 + s];
                const float sign = s == 0 ? 1.0f : -1.0f;
                for (int c = 0; c < 4; ++c) {
                    p[c] = m(3, c) + sign * m(i, c);
                }
                // Unit normals make the plane equation a true distance, which Sphere needs to
                // compare it with a radius.
                const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                if (len > 0.0f) {
                    for (float& v : planes[i * 2 + s]) {
                        v /= len;
                    }
                }
            }
        }
    }
    // Rejects a sphere only when it lies wholly behind one plane. Near the corners a sphere
    // outside the volume can still pass, which costs a draw but never loses a visible mesh.
    bool Sphere(const Vector3& c, float r) const {
        for (const auto& p : planes) {
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) {
                return false;
            }
        }
        return true;
    }
};

void SetMatrix(const GlApi& gl, GLint location, const Matrix4x4& m) {
    gl.UniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

// The length of a column of the upper 3x3 part is how far the matrix stretches that axis, whatever
// the rotation.
float ColumnLength(const Matrix4x4& m, int c) {
    return std::sqrt(m(0, c) * m(0, c) + m(1, c) * m(1, c) + m(2, c) * m(2, c));
}

}  // namespace

bool SceneRenderer::Init(const GlApi& gl, GpuMeshCache& meshes, GpuTextureCache& textures) {
    // Set before anything else because UseVariant, called below, builds its program through gl_.
    gl_ = &gl;
    meshes_ = &meshes;
    textures_ = &textures;
    if (!depthProgram_.Build(gl, "depth", shaders::kDepthVertex, shaders::kDepthFragment) ||
        !skyProgram_.Build(gl, "sky", shaders::kSkyVertex, shaders::kSkyFragment)) {
        return false;
    }
    // The plain lit variant is what most of the city uses: it must build.
    if (UseVariant(VariantIndex(defaultMaterial_, false, false)) == nullptr) {
        return false;
    }
    depthViewProjection_ = depthProgram_.Uniform("uViewProjection");
    if (!prepassProgram_.Build(gl, "depth prepass", shaders::kPrepassVertex,
                               shaders::kDepthFragment)) {
        return false;
    }
    prepassViewProjection_ = prepassProgram_.Uniform("uViewProjection");
    skyInverseViewProjection_ = skyProgram_.Uniform("uInverseViewProjection");
    skyGradientSampler_ = skyProgram_.Uniform("uGradient");
    // Core profile draws need a vertex array bound even when no attributes are read, as in
    // DrawSky.
    gl.GenVertexArrays(1, &emptyVao_);
    gl.GenTextures(1, &skyGradient_);
    gl.BindTexture(GL_TEXTURE_2D, skyGradient_);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    shadow_.Init(gl);
    instances_.reserve(1024);
    opaque_.reserve(1024);
    casters_.reserve(1024);
    instanceData_.reserve(1024 * 16);
    return true;
}

// Packs shading, texture, shadows and fog into one number from 0 to 23, which UseVariant unpacks
// again. A textured Lit material with shadows and fog gives 0 + 4 + 2 + 1 = 7; a textured Ice one
// with fog only gives 16 + 4 + 1 = 21. Unlit drops the shadow bit, so it doesn't build a second
// program for the same look.
int SceneRenderer::VariantIndex(const Material& m, bool shadows, bool fog) {
    const int shading = static_cast<int>(m.shader);  // Lit 0, Unlit 1, Ice 2
    const bool textured = m.mainTexture != nullptr;
    return shading * 8 + (textured ? 4 : 0) + (shadows && m.shader != ShaderKind::Unlit ? 2 : 0) +
           (fog ? 1 : 0);
}

// Makes a variant current and returns it, or null when it did not build. The frame's values are
// copied from frame_ only when the program changes, so frame_ must be complete before the first
// call of a view.
SceneRenderer::Variant* SceneRenderer::UseVariant(int index) {
    Variant& v = variants_[static_cast<size_t>(index)];
    if (!v.tried) {
        // Marked before building, so a variant that fails is not compiled again for every batch.
        v.tried = true;
        static constexpr const char* kShading[] = {
            "#define SHADING_LIT\n", "#define SHADING_UNLIT\n", "#define SHADING_ICE\n"};
        // GLSL wants #version ahead of everything but comments and blank space, so it leads the
        // defines and the shader source follows them.
        std::string defines = "#version 330 core\n";
        defines += kShading[index / 8];
        if ((index & 4) != 0) {
            defines += "#define TEXTURED\n";
        }
        if ((index & 2) != 0) {
            defines += "#define SHADOWS\n";
        }
        if ((index & 1) != 0) {
            defines += "#define FOG\n";
        }
        const std::string vs = defines + shaders::kMeshVertex;
        const std::string fs = defines + shaders::kMeshFragment;
        if (v.program.Build(*gl_, "mesh", vs.c_str(), fs.c_str())) {
            const GlProgram& p = v.program;
            // Filled by position: the order here must match the order of the fields in the uniform
            // struct.
            v.u = {p.Uniform("uViewProjection"), p.Uniform("uColor"),
                   p.Uniform("uMainTex"),        p.Uniform("uTexTransform"),
                   p.Uniform("uSmoothness"),     p.Uniform("uEmission"),
                   p.Uniform("uRimColor"),       p.Uniform("uRimPower"),
                   p.Uniform("uLightDir"),       p.Uniform("uLightColor"),
                   p.Uniform("uSkyColor"),       p.Uniform("uGroundColor"),
                   p.Uniform("uAmbient"),        p.Uniform("uReceiveShadows"),
                   p.Uniform("uShadowMap"),      p.Uniform("uShadowMatrix"),
                   p.Uniform("uShadowStrength"), p.Uniform("uShadowTaps"),
                   p.Uniform("uShadowTexel"),    p.Uniform("uShadowNormalOffset"),
                   p.Uniform("uCameraPos"),      p.Uniform("uFogColor"),
                   p.Uniform("uFogRange"),       p.Uniform("uFogFromSky"),
                   p.Uniform("uSkyTop"),         p.Uniform("uSkyHorizon"),
                   p.Uniform("uSkyGround")};
        }
    }
    if (v.program.id() == 0) {
        return nullptr;
    }
    // Uniforms stay with their program, so nothing needs sending while the same variant remains
    // current.
    if (currentVariant_ == index) {
        return &v;
    }
    currentVariant_ = index;
    // The new program holds its own material uniforms, possibly from an earlier draw, so the next
    // batch must apply its material even if it is the same one.
    lastMaterial_ = nullptr;
    const GlApi& gl = *gl_;
    const FrameState& f = frame_;
    gl.UseProgram(v.program.id());
    SetMatrix(gl, v.u.viewProjection, f.viewProjection);
    gl.Uniform3f(v.u.lightDir, f.lightDir.x, f.lightDir.y, f.lightDir.z);
    gl.Uniform3f(v.u.lightColor, f.lightColor.r, f.lightColor.g, f.lightColor.b);
    gl.Uniform3f(v.u.skyColor, f.skyColor.r, f.skyColor.g, f.skyColor.b);
    gl.Uniform3f(v.u.groundColor, f.groundColor.r, f.groundColor.g, f.groundColor.b);
    gl.Uniform1f(v.u.ambient, f.ambient);
    gl.Uniform3f(v.u.cameraPos, f.cameraPos.x, f.cameraPos.y, f.cameraPos.z);
    gl.Uniform3f(v.u.fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
    gl.Uniform2f(v.u.fogRange, f.fogStart, f.fogEnd);
    gl.Uniform1i(v.u.fogFromSky, f.fogFromSky ? 1 : 0);
    gl.Uniform3f(v.u.skyTop, f.skyTop.r, f.skyTop.g, f.skyTop.b);
    gl.Uniform3f(v.u.skyHorizon, f.skyHorizon.r, f.skyHorizon.g, f.skyHorizon.b);
    gl.Uniform3f(v.u.skyGround, f.skyGround.r, f.skyGround.g, f.skyGround.b);
    // Unit 0 for the picture and unit 1 for the shadow map, matching the units Draw and
    // ApplyMaterial bind to.
    gl.Uniform1i(v.u.mainTex, 0);
    gl.Uniform1i(v.u.shadowMap, 1);
    gl.Uniform1f(v.u.shadowStrength, f.shadowStrength);
    gl.Uniform1i(v.u.shadowTaps, f.shadowTaps);
    SetMatrix(gl, v.u.shadowMatrix, shadow_.shadowMatrix());
    // Init gets here before the shadow map is set up; the max keeps the division defined for a
    // size of zero.
    gl.Uniform1f(v.u.shadowTexel, 1.0f / static_cast<float>(std::max(1, shadow_.size())));
    // One and a half shadow texels in world units: a texel 0.1 wide gives an offset of 0.15.
    gl.Uniform1f(v.u.shadowNormalOffset, shadow_.texelWorldSize() * 1.5f);
    // The uniform and lastReceive_ are set together, so IssueBatches sends the flag only when a
    // batch differs.
    gl.Uniform1i(v.u.receiveShadows, 1);
    lastReceive_ = true;
    return &v;
}

void SceneRenderer::Release() {
    // A null gl_ means nothing is held, so calling this before Init or twice does nothing.
    if (gl_ == nullptr) {
        return;
    }
    for (Variant& v : variants_) {
        v.program.Release();
        // Lets a later Init build the variant again.
        v.tried = false;
    }
    currentVariant_ = -1;
    depthProgram_.Release();
    prepassProgram_.Release();
    skyProgram_.Release();
    shadow_.Release();
    gl_->DeleteVertexArrays(1, &emptyVao_);
    gl_->DeleteTextures(1, &skyGradient_);
    emptyVao_ = 0;
    skyGradient_ = 0;
    gl_ = nullptr;
}

// Rebuilds the instance list in world order. The matrix and bounding sphere are kept on the
// renderer itself and worked out again only when its transform, mesh or bounds differ from last
// time, so a standing object costs a few comparisons.
void SceneRenderer::GatherFrame(const RenderWorld& world) {
    instances_.clear();
    for (Renderer* r : world.renderers()) {
        const Mesh* mesh = r->mesh();
        if (mesh == nullptr || mesh->indices.empty()) {
            continue;
        }
        const Transform* t = r->transform();
        Renderer::Placement& p = r->placed_;
        const uint64_t change = t->lastChange();
        const Bounds& b = mesh->bounds();
        // Bounds are compared as well as the mesh pointer, because a mesh edited in place keeps
        // its address.
        if (p.change != change || p.mesh != mesh || !(p.bounds.center == b.center) ||
            !(p.bounds.extents == b.extents)) {
            p.change = change;
            p.mesh = mesh;
            p.bounds = b;
            p.model = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
            p.center = p.model.MultiplyPoint3x4(b.center);
            const float scale = std::max(
                {ColumnLength(p.model, 0), ColumnLength(p.model, 1), ColumnLength(p.model, 2)});
            // The largest axis scale makes the sphere cover the mesh at any rotation. Extents (3,
            // 4, 0) have length 5; with scale (1, 2, 1) the radius is 10.
            p.radius = b.extents.magnitude() * scale;
        }
        instances_.push_back({r, p.model, p.center, p.radius});
    }
}

// Fills opaque_ and transparent_ with one item per visible submesh, still in gather order; sorting
// comes later. Both lists are shared by Draw and DescribeView, and each call throws away what the
// last one left.
void SceneRenderer::CollectItems(const CameraView& view, bool shadows) {
    opaque_.clear();
    transparent_.clear();
    const Frustum frustum(view.viewProjection);
    for (size_t i = 0; i < instances_.size(); ++i) {
        const Instance& inst = instances_[i];
        Renderer* r = inst.renderer;
        const int layer = r->gameObject()->layer;
        // The range test comes first, since shifting by a negative amount or by the full width of
        // the mask is undefined.
        if (layer < 0 || layer >= 32 || ((view.cullingMask >> layer) & 1u) == 0) {
            continue;
        }
        if (!frustum.Sphere(inst.center, inst.radius)) {
            continue;
        }
        // Asked for only after the layer and frustum tests, so culled renderers never reach the
        // mesh cache here.
        const GpuMesh* gpu = meshes_->Get(r->meshPtr());
        if (gpu == nullptr) {
            continue;
        }
        const Mesh& mesh = *r->mesh();
        // Distance along the view direction to the centre of the bounds, one value for the whole
        // renderer. It orders opaque items near to far and see-through ones far to near.
        const float depth = Vector3::Dot(inst.center - view.position, view.forward);
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const SubMesh sub = mesh.GetSubMesh(s);
            if (sub.indexCount == 0) {
                continue;
            }
            const Material* m = &defaultMaterial_;
            if (!r->materials.empty()) {
                // Submeshes beyond the last slot share the last material: with two materials,
                // submesh 2 uses slot 1. An empty slot falls back to the default material.
                const auto& slot =
                    r->materials[std::min(static_cast<size_t>(s), r->materials.size() - 1)];
                if (slot) {
                    m = slot.get();
                }
            }
            DrawItem item{gpu,
                          m,
                          sub.indexStart,
                          sub.indexCount,
                          static_cast<uint32_t>(i),
                          depth,
                          r->receiveShadows,
                          static_cast<uint8_t>(VariantIndex(*m, shadows, view.fog))};
            (m->transparent() ? transparent_ : opaque_).push_back(item);
        }
    }
}

// Draws the shadow map for one view, or returns false when the view, the sun or the quality level
// rules shadows out or the map can't be had. On success the shadow framebuffer and its viewport
// stay bound, so the view's own target has to be bound again before Draw.
bool SceneRenderer::PrepareShadows(const CameraView& view, const RenderWorld& world,
                                   const QualityLevel& quality, bool allowShadows,
                                   RenderStats& stats) {
    const Light* sun = world.sun();
    if (!allowShadows || view.orthographic || sun == nullptr || !quality.shadows ||
        sun->shadows == LightShadows::None || sun->shadowStrength <= 0.0f ||
        quality.shadowDistance <= 0.0f) {
        return false;
    }
    if (!shadow_.Ensure(quality.shadowMapSize)) {
        return false;
    }
    // The part of the view that gets shadows: the camera's volume cut at the shadow distance.
    const Camera& cam = *view.camera;
    const float aspect =
        static_cast<float>(view.width) / static_cast<float>(std::max(1, view.height));
    // A camera that sees 1000 units with a shadow distance of 150 spends the whole map on the
    // nearest 150.
    const float farShadow = std::min(view.farClip, quality.shadowDistance);
    const Matrix4x4 slice =
        Matrix4x4::Perspective(Mathf::Clamp(cam.fieldOfView, 1.0f, 179.0f), aspect,
                               Mathf::Max(cam.nearClipPlane, 0.01f), Mathf::Max(farShadow, 1.0f)) *
        view.view;
    // The inverse takes the corners of the clip cube back to world space, giving the outline of
    // the slice to fit around.
    shadow_.Fit(sun->transform()->forward(), slice.inverse());

    // Casters inside the light's box, sorted so equal meshes batch.
    casters_.clear();
    const Vector3 dir = shadow_.direction();
    // Crossing with a parallel vector gives zero, so a nearly vertical light uses forward in place
    // of up.
    const Vector3 helper = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Vector3 right = Vector3::Cross(helper, dir).normalized();
    const Vector3 up = Vector3::Cross(dir, right).normalized();
    const float radius = shadow_.radius();
    for (size_t i = 0; i < instances_.size(); ++i) {
        const Instance& inst = instances_[i];
        Renderer* r = inst.renderer;
        if (!r->castShadows) {
            continue;
        }
        // Tested against the light's box and not the camera's frustum: something off screen can
        // still throw its shadow into view.
        const Vector3 d = inst.center - shadow_.center();
        const float along = Vector3::Dot(d, dir);
        // The box reaches radius to each side and downstream, but depthRange - radius upstream,
        // where casters stand between the light and the view. With depthRange 300 and radius 100,
        // centres from -200 to 100 along dir are kept, each end widened by the caster's own
        // radius.
        if (std::fabs(Vector3::Dot(d, right)) > radius + inst.radius ||
            std::fabs(Vector3::Dot(d, up)) > radius + inst.radius || along > radius + inst.radius ||
            along < -(shadow_.depthRange() - radius) - inst.radius) {
            continue;
        }
        const GpuMesh* gpu = meshes_->Get(r->meshPtr());
        if (gpu == nullptr) {
            continue;
        }
        const Mesh& mesh = *r->mesh();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const SubMesh sub = mesh.GetSubMesh(s);
            const auto slot = static_cast<size_t>(s);
            const bool transparent = slot < r->materials.size() && r->materials[slot] &&
                                     r->materials[slot]->transparent();
            if (sub.indexCount > 0 && !transparent) {
                // The null material marks a caster: IssueBatches then leaves the depth program
                // bound and sets culling per mesh.
                casters_.push_back({gpu, nullptr, sub.indexStart, sub.indexCount,
                                    static_cast<uint32_t>(i), 0.0f, true, 0});
            }
        }
    }

    const GlApi& gl = *gl_;
    gl.BindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo());
    gl.Viewport(0, 0, shadow_.size(), shadow_.size());
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    // Closed solids cast with their faces turned from the light only (half the work, and
    // no self-shadowing of lit faces); open shapes (planes, quads) cast from both sides.
    // The offset keeps surfaces from shadowing themselves.
    gl.Disable(GL_CULL_FACE);
    gl.CullFace(GL_FRONT);
    gl.FrontFace(GL_CW);
    // Mirrors GL_CULL_FACE, just disabled above. If the two disagreed, IssueBatches would skip a
    // switch that is needed.
    casterCulling_ = false;
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // The first factor grows with the slope of the surface towards the light, the second adds a
    // constant few depth steps.
    gl.PolygonOffset(1.5f, 3.0f);
    gl.UseProgram(depthProgram_.id());
    SetMatrix(gl, depthViewProjection_, shadow_.lightViewProjection());
    // The depth program is bound now, so no mesh variant may count as current.
    currentVariant_ = -1;
    DrawBatches(casters_, true, stats);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    gl.CullFace(GL_BACK);
    return true;
}

void SceneRenderer::ClearTarget(const CameraView& view) {
    const GlApi& gl = *gl_;
    const Camera& cam = *view.camera;
    // glClear obeys the depth mask; with writes off the depth buffer would keep its old contents.
    gl.DepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
            // The sky fills in after the opaque meshes, where the far plane still shows.
            gl.Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor: {
            const Color& c = cam.backgroundColor;
            gl.ClearColor(c.r, c.g, c.b, c.a);
            gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            gl.Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

void SceneRenderer::UpdateSkyGradient(const RenderSettings& settings) {
    // The strip depends on these three colours here, so it is rebuilt only when one of them
    // changes.
    if (skyKey_[0] == settings.skyTopColor && skyKey_[1] == settings.skyHorizonColor &&
        skyKey_[2] == settings.groundColor) {
        return;
    }
    skyKey_[0] = settings.skyTopColor;
    skyKey_[1] = settings.skyHorizonColor;
    skyKey_[2] = settings.groundColor;
    // Texel i sits at direction height (i + 0.5) / 512 * 2 - 1.
    constexpr int kTexels = 1024;
    uint8_t strip[kTexels * 4];
    for (int i = 0; i < kTexels; ++i) {
        // Samples texel centres, so with 1024 texels y runs from about -0.999 to 0.999.
        const float y = (static_cast<float>(i) + 0.5f) / static_cast<float>(kTexels) * 2.0f - 1.0f;
        const Color c = settings.SkyColor(y);
        // Clamped first so the cast can't wrap, then rounded to nearest: 0.5 becomes 127.5 and is
        // stored as 128.
        strip[i * 4 + 0] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255.0f));
        strip[i * 4 + 1] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255.0f));
        strip[i * 4 + 2] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255.0f));
        strip[i * 4 + 3] = 255;
    }
    gl_->BindTexture(GL_TEXTURE_2D, skyGradient_);
    gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTexels, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, strip);
}

void SceneRenderer::DrawSky(const CameraView& view, const RenderSettings& settings) {
    const GlApi& gl = *gl_;
    UpdateSkyGradient(settings);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    // The sky is tested against depth but doesn't write it, so the see-through meshes drawn next
    // are hidden only by opaque ones.
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    gl.UseProgram(skyProgram_.id());
    currentVariant_ = -1;
    SetMatrix(gl, skyInverseViewProjection_, view.viewProjection.inverse());
    gl.Uniform1i(skyGradientSampler_, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, skyGradient_);
    gl.BindVertexArray(emptyVao_);
    // One triangle with no vertex buffer behind it.
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_CULL_FACE);
}

// Sends a material's uniforms and sets its blending. Uniform calls act on the bound program, so v
// must be the variant UseVariant just made current.
void SceneRenderer::ApplyMaterial(const Variant& v, const Material& m) {
    const GlApi& gl = *gl_;
    gl.Uniform4f(v.u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    if (m.mainTexture) {
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, textures_->Get(m.mainTexture));
    }
    gl.Uniform4f(v.u.texTransform, m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                 m.textureOffset.y);
    gl.Uniform1f(v.u.smoothness, Mathf::Clamp01(m.smoothness));
    gl.Uniform3f(v.u.emission, m.emission.r, m.emission.g, m.emission.b);
    gl.Uniform3f(v.u.rimColor, m.rimColor.r, m.rimColor.g, m.rimColor.b);
    gl.Uniform1f(v.u.rimPower, Mathf::Max(m.rimPower, 0.01f));
    switch (m.blendMode) {
        case BlendMode::Opaque:
            gl.Disable(GL_BLEND);
            break;
        case BlendMode::Transparent:
            gl.Enable(GL_BLEND);
            // Alpha has its own factors so that drawing over a solid target keeps it solid: source
            // 0.5 over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                 GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            gl.Enable(GL_BLEND);
            // Adds light to the colour and leaves the target's alpha alone.
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

// Sorts if asked, uploads the placements in the final order and draws. With sortByState false the
// caller's order is kept and each item is drawn by itself.
void SceneRenderer::DrawBatches(std::vector<DrawItem>& items, bool sortByState, RenderStats& stats,
                                bool depthOnly) {
    if (items.empty()) {
        return;
    }
    if (sortByState) {
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            // The costliest change comes first: program, then material, then mesh. Pointer order
            // means nothing in itself; it only brings equal items together.
            if (a.variant != b.variant) {
                return a.variant < b.variant;
            }
            if (a.material != b.material) {
                return a.material < b.material;
            }
            if (a.mesh != b.mesh) {
                return a.mesh < b.mesh;
            }
            if (a.indexStart != b.indexStart) {
                return a.indexStart < b.indexStart;
            }
            if (a.receiveShadows != b.receiveShadows) {
                return a.receiveShadows < b.receiveShadows;
            }
            // Near to far within a batch: hidden pixels fail the depth test before shading.
            return a.depth < b.depth;
        });
    }
    // Placements in drawing order, so every batch is one run of the instance buffer.
    instanceData_.resize(items.size() * 16);
    for (size_t i = 0; i < items.size(); ++i) {
        std::copy(std::begin(instances_[items[i].instance].model.m),
                  std::end(instances_[items[i].instance].model.m),
                  instanceData_.begin() + static_cast<std::ptrdiff_t>(i * 16));
    }
    // IssueBatches finds its instances by item position, so neither the list nor this upload may
    // change until the last pass that uses them.
    meshes_->UploadInstances(instanceData_.data(), items.size());
    IssueBatches(items, sortByState, depthOnly, stats);
}

// Draws items whose placements are already uploaded, joining neighbours that differ only in
// placement into one instanced call. Items 2 to 6 with the same mesh, range and material become
// one call with start 2 and count 5.
void SceneRenderer::IssueBatches(const std::vector<DrawItem>& items, bool sortByState,
                                 bool depthOnly, RenderStats& stats) {
    const GlApi& gl = *gl_;
    size_t start = 0;
    while (start < items.size()) {
        const DrawItem& first = items[start];
        size_t end = start + 1;
        if (sortByState) {
            // The variant needs no check: within a view it follows from the material, as shadows
            // and fog are the same for every item.
            while (end < items.size() && items[end].material == first.material &&
                   items[end].mesh == first.mesh && items[end].indexStart == first.indexStart &&
                   items[end].indexCount == first.indexCount &&
                   items[end].receiveShadows == first.receiveShadows) {
                ++end;
            }
        }
        if (first.material != nullptr && !depthOnly) {
            const Variant* v = UseVariant(first.variant);
            if (v == nullptr) {
                start = end;  // a variant that did not build was logged once
                continue;
            }
            // UseVariant clears lastMaterial_ on a program change, so this also catches the same
            // material under a new program.
            if (first.material != lastMaterial_) {
                ApplyMaterial(*v, *first.material);
                lastMaterial_ = first.material;
            }
            if (first.receiveShadows != lastReceive_) {
                gl.Uniform1i(v->u.receiveShadows, first.receiveShadows ? 1 : 0);
                lastReceive_ = first.receiveShadows;
            }
        }
        // Only shadow casters have a null material. The depth prepass keeps its materials and so
        // keeps the culling Draw has set.
        if (first.material == nullptr && first.mesh->closed != casterCulling_) {
            casterCulling_ = first.mesh->closed;
            if (casterCulling_) {
                gl.Enable(GL_CULL_FACE);
            } else {
                gl.Disable(GL_CULL_FACE);
            }
        }
        gl.BindVertexArray(first.mesh->vao);
        meshes_->BindInstances(*first.mesh, start);
        const auto count = static_cast<GLsizei>(end - start);
        // The start is a byte offset into 32-bit indices: indexStart 300 lies at byte 1200.
        gl.DrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(first.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(first.indexStart) * 4), count);
        stats.drawCalls++;
        // A cube of 36 indices drawn five times adds 12 * 5 = 60. Prepass and shadow draws count
        // too.
        stats.triangles +=
            static_cast<uint64_t>(first.indexCount / 3) * static_cast<uint64_t>(count);
        start = end;
    }
}

// Draws one view into the framebuffer and viewport already bound. Pass shadows as true only when
// PrepareShadows succeeded for this same view, since the map and its matrix are read from shadow_.
void SceneRenderer::Draw(const CameraView& view, const RenderWorld& world,
                         const RenderSettings& settings, const QualityLevel& quality, bool shadows,
                         RenderStats& stats) {
    const GlApi& gl = *gl_;
    ClearTarget(view);
    CollectItems(view, shadows);
    // Counts submesh items: a renderer with three visible submeshes adds 3.
    stats.visibleRenderers += static_cast<uint32_t>(opaque_.size() + transparent_.size());

    FrameState& f = frame_;
    f.viewProjection = view.viewProjection;
    const Light* sun = world.sun();
    if (sun != nullptr) {
        f.lightDir = sun->transform()->forward();
        const float k = sun->intensity;
        f.lightColor = {sun->color.r * k, sun->color.g * k, sun->color.b * k, 1.0f};
        f.shadowStrength = Mathf::Clamp01(sun->shadowStrength);
        // Hard shadows take a single sample, whatever the quality level asks for.
        f.shadowTaps = sun->shadows == LightShadows::Hard ? 1 : std::max(1, quality.shadowSamples);
    } else {
        f.lightDir = Vector3::down();
        f.lightColor = Color::black();
        f.shadowStrength = 0.0f;
        f.shadowTaps = 1;
    }
    // Light from the sky is paler than its zenith: a blend towards the horizon.
    const Color& top = settings.skyTopColor;
    const Color& horizon = settings.skyHorizonColor;
    // A horizon of 0.8 and a zenith of 0.3 give 0.8 - 0.5 * 0.4 = 0.6.
    f.skyColor = {Mathf::Lerp(horizon.r, top.r, 0.4f), Mathf::Lerp(horizon.g, top.g, 0.4f),
                  Mathf::Lerp(horizon.b, top.b, 0.4f), 1.0f};
    f.groundColor = settings.groundColor;
    f.ambient = settings.ambientIntensity;
    f.cameraPos = view.position;
    f.fogColor = view.fogColor;
    f.fogStart = view.fogStart;
    f.fogEnd = view.fogEnd;
    f.fogFromSky = view.camera->clearFlags == CameraClearFlags::Skybox;
    f.skyTop = settings.skyTopColor;
    f.skyHorizon = settings.skyHorizonColor;
    f.skyGround = settings.groundColor;
    f.shadows = shadows;
    f.fog = view.fog;
    // frame_ has new values, so the variant left from the last view must be set up again;
    // otherwise its program would keep the old camera and light.
    currentVariant_ = -1;
    lastMaterial_ = nullptr;

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    // Our meshes wind clockwise seen from the front.
    gl.FrontFace(GL_CW);
    gl.Disable(GL_BLEND);
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, shadows ? shadow_.texture() : 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, textures_->white());

    if (quality.depthPrepass && !opaque_.empty()) {
        // Depth first, then shading only where a surface is the nearest: every visible
        // pixel is shaded once however many buildings stand behind it.
        gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        gl.UseProgram(prepassProgram_.id());
        SetMatrix(gl, prepassViewProjection_, view.viewProjection);
        currentVariant_ = -1;
        DrawBatches(opaque_, true, stats, true);  // sorts and uploads the placements
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Depth is final after the first pass. The LEQUAL test lets the nearest surface through at
        // equal depth, where LESS would reject it.
        gl.DepthMask(GL_FALSE);
        // Uses the order and the instance buffer that DrawBatches left a moment ago, so nothing
        // may sort or upload in between.
        IssueBatches(opaque_, true, false, stats);
        gl.DepthMask(GL_TRUE);
    } else {
        DrawBatches(opaque_, true, stats);
    }
    // After the opaque meshes, so covered sky pixels fail the depth test, and before the
    // see-through ones, which must blend over it.
    if (view.camera->clearFlags == CameraClearFlags::Skybox) {
        DrawSky(view, settings);
        currentVariant_ = -1;
    }

    if (!transparent_.empty()) {
        // Blending depends on order, so the farthest goes first.
        std::sort(transparent_.begin(), transparent_.end(),
                  [](const DrawItem& x, const DrawItem& y) { return x.depth > y.depth; });
        // Without depth writes, one see-through surface can't cut out another that overlaps it;
        // opaque ones still hide both.
        gl.DepthMask(GL_FALSE);
        DrawBatches(transparent_, false, stats);
        gl.DepthMask(GL_TRUE);
        gl.Disable(GL_BLEND);
    }
    gl.ActiveTexture(GL_TEXTURE1);
    // Unbound so the shadow map isn't still set up for reading when it is next drawn into. Unit 0
    // is left active.
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.ActiveTexture(GL_TEXTURE0);
}

// Adds what decides how one item looks: mesh, index range, placement and material. Versions go in
// beside the mesh and texture pointers, because contents can change while the address stays the
// same.
void SceneRenderer::DescribeItem(const DrawItem& item, ViewKey& key) const {
    const Renderer& r = *instances_[item.instance].renderer;
    key.Hold(r.meshPtr());
    key.Add(r.mesh()->version());
    key.Add(item.indexStart);
    key.Add(item.indexCount);
    key.Add(static_cast<uint32_t>(item.variant));
    key.Add(item.receiveShadows);
    key.Add(instances_[item.instance].model);
    const Material& m = *item.material;
    if (&m == &defaultMaterial_) {
        key.Add(static_cast<const void*>(&m));
    } else {
        // The item has only a raw pointer, so the owning slot is looked up to give Hold the shared
        // pointer. The default material belongs to this class and goes in by address.
        for (const std::shared_ptr<Material>& slot : r.materials) {
            if (slot.get() == &m) {
                key.Hold(slot);
                break;
            }
        }
    }
    // Materials can be edited in place, so their values are added along with their identity.
    key.Add(static_cast<int>(m.shader));
    key.Add(static_cast<int>(m.blendMode));
    key.Add(m.color);
    key.Hold(m.mainTexture);
    key.Add(m.mainTexture ? m.mainTexture->version() : 0u);
    key.Add(m.textureScale);
    key.Add(m.textureOffset);
    key.Add(m.smoothness);
    key.Add(m.emission);
    key.Add(m.rimColor);
    key.Add(m.rimPower);
}

// Builds a key from the camera, sky, sun and visible items, so that two equal keys stand for the
// same picture. It needs GatherFrame to have run, and it overwrites the item lists, which Draw
// collects again for itself.
void SceneRenderer::DescribeView(const CameraView& view, const RenderWorld& world,
                                 const RenderSettings& settings, const QualityLevel& quality,
                                 ViewKey& key) {
    key.Clear();
    const Camera& cam = *view.camera;
    key.Add(view.viewProjection);
    key.Add(view.position);
    key.Add(view.forward);
    key.Add(view.right);
    key.Add(view.up);
    key.Add(view.width);
    key.Add(view.height);
    key.Add(view.orthographic);
    key.Add(view.fog);
    key.Add(view.fogColor);
    key.Add(view.fogStart);
    key.Add(view.fogEnd);
    key.Add(view.cullingMask);
    key.Add(static_cast<int>(cam.clearFlags));
    key.Add(cam.backgroundColor);
    key.Add(quality.depthPrepass);
    if (const Light* sun = world.sun()) {
        key.Add(sun->transform()->forward());
        key.Add(sun->color);
        key.Add(sun->intensity);
        key.Add(sun->shadowStrength);
        key.Add(static_cast<int>(sun->shadows));
    } else {
        key.Add(false);
    }
    key.Add(settings.skyTopColor);
    key.Add(settings.skyHorizonColor);
    key.Add(settings.groundColor);
    key.Add(settings.ambientIntensity);
    // Collected without shadows, so the variants in the key have the shadow bit clear. Items go in
    // unsorted, in the order the world lists them.
    CollectItems(view, false);
    for (const DrawItem& item : opaque_) {
        DescribeItem(item, key);
    }
    key.Add(0xFFFFFFFFu);  // where the see-through ones start
    for (const DrawItem& item : transparent_) {
        DescribeItem(item, key);
    }
}

}  // namespace engine
