/*
 * Draws a prepared city list with instanced OpenGL into an offscreen picture and copies that to an
 * SDL window. Open makes the context, programs, buffers and textures once and has to succeed
 * before Frame is called. Frame then culls the placements into runs, fills the shadow map, draws
 * optional depth, lit, glowing and sky passes, and finishes with smoothing, the overlay, a saved
 * picture and the swap. The runs index both the list's items and the uploaded meshes, so the list
 * must outlive the renderer and keep its items in the same order.
 */
#include "bench/city/BareCityRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/gl/PngWriter.h"
#include "platform/render/gl/Shaders.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"

namespace bench {
namespace {

using engine::Matrix4x4;
using engine::Vector3;

void* LoadGl(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

// The six planes of a view volume, as the engine extracts them.
struct Frustum {
    // Each plane is a, b, c, d with its normal pointing into the view volume, so points inside
    // give a value of zero or more.
    float planes[6][4];
    // A point is inside when its clip x, y and z lie between -w and w. Adding row i to row 3 gives
    // the lower bound and subtracting it gives the upper one, so i = 0 yields the left plane and
    // then the right.
    explicit Frustum(const Matrix4x4& m) {
        for (int i = 0; i < 3; ++i) {
            for (int s = 0; s < 2; ++s) {
                float* p = planes[i * 2 + s];
                const float sign = s == 0 ? 1.0f : -1.0f;
                for (int c = 0; c < 4; ++c) {
                    p[c] = m(3, c) + sign * m(i, c);
                }
                // With the normal at unit length, the plane equation gives a distance in world
                // units, which Sphere can compare directly with a radius.
                const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                for (float& v : planes[i * 2 + s]) {
                    v /= len;
                }
            }
        }
    }
    // Rejects a sphere only when it lies wholly behind one plane: with r = 2, a centre 1.5 behind
    // is kept and one 2.5 behind is dropped. Near the corners of the volume a sphere outside may
    // still pass, which costs a draw but loses nothing visible.
    bool Sphere(const Vector3& c, float r) const {
        for (const auto& p : planes) {
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) {
                return false;
            }
        }
        return true;
    }
};

// The result goes in front of a shader's source. GLSL wants the version line before everything
// else, and the defines have to come before the code that tests them, so this order matters.
std::string Defines(const char* shading, bool shadows) {
    std::string d = "#version 330 core\n";
    d += shading;
    d += "#define TEXTURED\n#define FOG\n";
    if (shadows) {
        d += "#define SHADOWS\n";
    }
    return d;
}

}  // namespace

// Releasing GL objects needs their own context to be current, hence MakeCurrent first and the
// context's deletion last. The mesh buffers, textures and framebuffer have no delete call of their
// own and go with the context. The null checks let this run after an Open that stopped early.
BareCityRenderer::~BareCityRenderer() {
    if (context_ != nullptr) {
        MakeCurrent();
        shadow_.Release();
        smooth_.Release();
        for (engine::GlProgram* p : {&lit_, &litShadowed_, &glow_, &depth_, &prepass_, &sky_}) {
            p->Release();
        }
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Records the mesh's layout in a vertex array: attributes 0 to 2 read the vertex buffer, and 3 to
// 6 are kept for the four columns of the instance matrix. The element buffer is bound while the
// array is bound, because that binding is stored in it.
void BareCityRenderer::Upload(const CityDrawList::Item& item, Gpu& b) {
    const engine::Mesh& mesh = *item.mesh;
    gl_.GenVertexArrays(1, &b.vao);
    gl_.GenBuffers(1, &b.vbo);
    gl_.GenBuffers(1, &b.ebo);
    gl_.BindVertexArray(b.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
    gl_.BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(engine::MeshVertex)),
                   mesh.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(engine::MeshVertex));
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(engine::MeshVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(engine::MeshVertex, normal)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(engine::MeshVertex, uv)));
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    // A divisor of 1 advances these once per instance instead of once per vertex. Their pointers
    // are left unset here, since Draw aims them at a different place in the instance buffer for
    // every run.
    for (GLuint i = 0; i < 4; ++i) {
        gl_.EnableVertexAttribArray(3 + i);
        gl_.VertexAttribDivisor(3 + i, 1);
    }
    // Unbinding keeps later element buffer binds from changing this mesh's array.
    gl_.BindVertexArray(0);
}

void BareCityRenderer::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

// The steps depend on each other: the attributes must be set before the window is created, and the
// context must exist before the GL functions are loaded and the shaders built. A false return
// leaves what was made so far to the destructor.
bool BareCityRenderer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window needs no depth buffer of its own, because the scene is drawn into fbo_ and only
    // its colour is copied over.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow("bare city", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                               height_, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr || (context_ = SDL_GL_CreateContext(window_)) == nullptr) {
        return false;
    }
    // Swapping does not wait for the display's refresh, so the frame rate is not held to it.
    SDL_GL_SetSwapInterval(0);
    const char* missing = nullptr;
    if (!gl_.Load(&LoadGl, &missing)) {
        return false;
    }
    // Lit shading is built with and without shadows, and Frame picks one of the two; glowing
    // surfaces have a single program without shadows.
    const std::string litD = Defines("#define SHADING_LIT\n", false);
    const std::string litS = Defines("#define SHADING_LIT\n", true);
    const std::string glowD = Defines("#define SHADING_UNLIT\n", false);
    using namespace engine::shaders;
    if (!lit_.Build(gl_, "bare lit", (litD + kMeshVertex).c_str(),
                    (litD + kMeshFragment).c_str()) ||
        !litShadowed_.Build(gl_, "bare lit shadowed", (litS + kMeshVertex).c_str(),
                            (litS + kMeshFragment).c_str()) ||
        !glow_.Build(gl_, "bare glow", (glowD + kMeshVertex).c_str(),
                     (glowD + kMeshFragment).c_str()) ||
        !depth_.Build(gl_, "bare depth", kDepthVertex, kDepthFragment) ||
        !prepass_.Build(gl_, "bare prepass", kPrepassVertex, kDepthFragment) ||
        !sky_.Build(gl_, "bare sky", kSkyVertex, kSkyFragment) || !smooth_.Init(gl_)) {
        return false;
    }
    shadow_.Init(gl_);
    // meshes_ runs parallel to list_.items: Draw uses one index for the GL buffers and for the
    // mesh they came from.
    meshes_.resize(list_.items.size());
    for (size_t i = 0; i < list_.items.size(); ++i) {
        Upload(list_.items[i], meshes_[i]);
    }
    gl_.GenBuffers(1, &visibleBuffer_);
    gl_.GenBuffers(1, &casterBuffer_);
    // The core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes, as with the sky's triangle.
    gl_.GenVertexArrays(1, &emptyVao_);

    // The atlas as the engine keeps it: mipmapped, sharp up close.
    const engine::Texture2D& t = *list_.texture;
    // From here on the list must have a texture. All the items share this one, so Frame binds it
    // once for both material passes.
    gl_.GenTextures(1, &texture_);
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   t.pixels().data());
    gl_.GenerateMipmap(GL_TEXTURE_2D);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // The sky's strip, as the engine makes it.
    std::vector<uint8_t> strip(1024 * 4);
    // Samples the sky at the texel centres over the range -1 to 1: i = 0 asks for about -0.999 and
    // i = 1023 for about 0.999. The colours are clamped before scaling, so values above 1 become
    // 255 rather than wrapping round in a byte.
    for (int i = 0; i < 1024; ++i) {
        const engine::Color c =
            list_.sky.SkyColor((static_cast<float>(i) + 0.5f) / 1024.0f * 2.0f - 1.0f);
        strip[static_cast<size_t>(i) * 4 + 0] =
            static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(c.r) * 255.0f));
        strip[static_cast<size_t>(i) * 4 + 1] =
            static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(c.g) * 255.0f));
        strip[static_cast<size_t>(i) * 4 + 2] =
            static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(c.b) * 255.0f));
        strip[static_cast<size_t>(i) * 4 + 3] = 255;
    }
    gl_.GenTextures(1, &gradient_);
    gl_.BindTexture(GL_TEXTURE_2D, gradient_);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering at one end of the strip from mixing in the colour of the
    // other end.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1024, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());

    // The screen picture, drawn offscreen as the engine does.
    gl_.GenTextures(1, &color_);
    gl_.BindTexture(GL_TEXTURE_2D, color_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
    // This texture has a single level, and the default minifying filter expects mipmaps, so
    // without this line it would be incomplete when sampled.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Depth is only tested against and not read by a shader, so a renderbuffer is enough.
    gl_.GenRenderbuffers(1, &depthRb_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    gl_.GenFramebuffers(1, &fbo_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Issues one instanced call for each run, with the program and pass state already set by the
// caller. The instance buffer must be the one that the runs' first values were counted in:
// visibleBuffer_ for visible_, casterBuffer_ for casters_.
void BareCityRenderer::Draw(const std::vector<Run>& runs, GLuint instances, bool withMaterial,
                            bool glowPass) {
    for (const Run& r : runs) {
        const CityDrawList::Item& item = list_.items[r.item];
        // Depth passes set withMaterial to false and take every submesh. The material passes run
        // once with glowPass false and once with it true, so each submesh is shaded by exactly one
        // of the two programs.
        if (withMaterial && item.glowing[static_cast<size_t>(r.subMesh)] != glowPass) {
            continue;
        }
        const engine::SubMesh sub = item.mesh->GetSubMesh(r.subMesh);
        gl_.BindVertexArray(meshes_[r.item].vao);
        gl_.BindBuffer(GL_ARRAY_BUFFER, instances);
        // GL 3.3 has no base instance parameter, so the pointers themselves are moved to the run's
        // first matrix. A matrix is 16 floats, or 64 bytes, and a column 16 bytes: with first =
        // 10, column 2 starts at 640 + 32 = 672. Each call also captures the array buffer bound
        // just above.
        for (GLuint c = 0; c < 4; ++c) {
            gl_.VertexAttribPointer(
                3 + c, 4, GL_FLOAT, GL_FALSE, 64,
                reinterpret_cast<const void*>(static_cast<size_t>(r.first) * 64 + c * 16));
        }
        // The offset is in bytes and an index takes four, so a submesh starting at index 300
        // starts at byte 1200.
        gl_.DrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(sub.indexStart) * 4), r.count);
        // Shadow, prepass, lit and glowing draws all count towards the total; the sky and the
        // smoothing do not pass through here.
        ++drawCalls;
    }
}

// Uniform calls act on the program in use, so it is selected first. The shadow values come from
// shadow_, which Frame must have fitted for this view before calling with shadows set.
void BareCityRenderer::SetFrameUniforms(const engine::GlProgram& p, const CityView& view,
                                        const Matrix4x4& vp, bool shadows) {
    const engine::RenderSettings& s = list_.sky;
    gl_.UseProgram(p.id());
    gl_.UniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, vp.m);
    gl_.Uniform4f(p.Uniform("uColor"), 1, 1, 1, 1);
    gl_.Uniform4f(p.Uniform("uTexTransform"), 1, 1, 0, 0);
    gl_.Uniform1i(p.Uniform("uMainTex"), 0);
    gl_.Uniform1f(p.Uniform("uSmoothness"), 0.1f);
    gl_.Uniform3f(p.Uniform("uEmission"), 0, 0, 0);
    const Vector3& d = list_.sunDirection;
    gl_.Uniform3f(p.Uniform("uLightDir"), d.x, d.y, d.z);
    gl_.Uniform3f(p.Uniform("uLightColor"), list_.sunColor.r, list_.sunColor.g, list_.sunColor.b);
    // The ambient sky colour lies 40 percent of the way from the horizon to the top: a channel of
    // 0.5 at the horizon and 1.0 at the top gives 0.7.
    const engine::Color sky{engine::Mathf::Lerp(s.skyHorizonColor.r, s.skyTopColor.r, 0.4f),
                            engine::Mathf::Lerp(s.skyHorizonColor.g, s.skyTopColor.g, 0.4f),
                            engine::Mathf::Lerp(s.skyHorizonColor.b, s.skyTopColor.b, 0.4f), 1.0f};
    gl_.Uniform3f(p.Uniform("uSkyColor"), sky.r, sky.g, sky.b);
    gl_.Uniform3f(p.Uniform("uGroundColor"), s.groundColor.r, s.groundColor.g, s.groundColor.b);
    gl_.Uniform1f(p.Uniform("uAmbient"), s.ambientIntensity);
    gl_.Uniform3f(p.Uniform("uCameraPos"), view.position.x, view.position.y, view.position.z);
    gl_.Uniform3f(p.Uniform("uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b);
    gl_.Uniform2f(p.Uniform("uFogRange"), s.FogStart(view.farClip), s.FogEnd(view.farClip));
    gl_.Uniform1i(p.Uniform("uFogFromSky"), 1);
    gl_.Uniform3f(p.Uniform("uSkyTop"), s.skyTopColor.r, s.skyTopColor.g, s.skyTopColor.b);
    gl_.Uniform3f(p.Uniform("uSkyHorizon"), s.skyHorizonColor.r, s.skyHorizonColor.g,
                  s.skyHorizonColor.b);
    gl_.Uniform3f(p.Uniform("uSkyGround"), s.groundColor.r, s.groundColor.g, s.groundColor.b);
    if (shadows) {
        // Has to match the unit where Frame binds the shadow texture, GL_TEXTURE1; the atlas stays
        // on unit 0.
        gl_.Uniform1i(p.Uniform("uShadowMap"), 1);
        gl_.UniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, shadow_.shadowMatrix().m);
        gl_.Uniform1f(p.Uniform("uShadowStrength"), list_.sunShadowStrength);
        gl_.Uniform1i(p.Uniform("uShadowTaps"), std::max(1, quality_.shadowSamples));
        // The size of one shadow texel in texture coordinates, for example 1/2048 for a map 2048
        // wide. The lower bound of 1 avoids dividing by zero.
        gl_.Uniform1f(p.Uniform("uShadowTexel"),
                      1.0f / static_cast<float>(std::max(1, shadow_.size())));
        // One and a half texels in world units, so the offset grows as the map gets coarser:
        // texels of 0.1 give 0.15.
        gl_.Uniform1f(p.Uniform("uShadowNormalOffset"), shadow_.texelWorldSize() * 1.5f);
        gl_.Uniform1i(p.Uniform("uReceiveShadows"), 1);
    }
}

void BareCityRenderer::Frame(const CityView& view) {
    drawCalls = 0;
    const engine::Quaternion rot = engine::Quaternion::Euler(view.euler);
    // The camera looks along +z in the engine but along -z in OpenGL, so z is flipped after the
    // move into camera space: a point 5 ahead goes from z = 5 to z = -5.
    const Matrix4x4 viewM = Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
                            Matrix4x4::TRS(view.position, rot, {1, 1, 1}).inverse();
    const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
    const Matrix4x4 vp =
        Matrix4x4::Perspective(view.fieldOfView, aspect, view.nearClip, view.farClip) * viewM;

    // The visible placements, item by item, in one upload.
    const Frustum frustum(vp);
    // Clearing keeps the vectors' capacity, so later frames can mostly refill them without
    // allocating.
    visible_.clear();
    visibleData_.clear();
    for (size_t i = 0; i < list_.items.size(); ++i) {
        const CityDrawList::Item& item = list_.items[i];
        // Counts matrices, not floats: if the items before this one left 3 visible placements, the
        // data holds 48 floats and this item starts at 3.
        const auto first = static_cast<GLint>(visibleData_.size() / 16);
        for (size_t k = 0; k < item.placements.size(); ++k) {
            if (frustum.Sphere(item.centers[k], item.radii[k])) {
                visibleData_.insert(visibleData_.end(), item.placements[k].m,
                                    item.placements[k].m + 16);
            }
        }
        const auto count = static_cast<GLsizei>(visibleData_.size() / 16) - first;
        // Items with nothing in view get no run. The submeshes of the others share one range of
        // matrices, so each placement is uploaded once however many submeshes it has.
        if (count > 0) {
            for (int s = 0; s < item.mesh->subMeshCount(); ++s) {
                visible_.push_back({i, s, first, count});
            }
        }
    }

    const bool shadows = quality_.shadows && quality_.shadowDistance > 0.0f;
    if (shadows) {
        shadow_.Ensure(quality_.shadowMapSize);
        // The part of the view that gets shadows, ending at the nearer of the far clip and the
        // shadow distance: 150 and 40 give 40. Its inverse leads from clip space back to the
        // world, which is what the fit works from.
        const Matrix4x4 slice =
            Matrix4x4::Perspective(
                view.fieldOfView, aspect, std::max(view.nearClip, 0.01f),
                std::max(std::min(view.farClip, quality_.shadowDistance), 1.0f)) *
            viewM;
        shadow_.Fit(list_.sunDirection, slice.inverse());
        const Vector3 dir = shadow_.direction();
        // A cross product with a nearly parallel vector is close to zero and gives no usable
        // direction, so a light pointing almost straight up or down uses forward instead of up.
        const Vector3 helper = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
        const Vector3 right = Vector3::Cross(helper, dir).normalized();
        const Vector3 up = Vector3::Cross(dir, right).normalized();
        const float radius = shadow_.radius();
        casters_.clear();
        casterData_.clear();
        // The view's culling is not reused here, because something outside the picture can still
        // throw a shadow into it.
        for (size_t i = 0; i < list_.items.size(); ++i) {
            const CityDrawList::Item& item = list_.items[i];
            if (!item.castShadows) {
                continue;
            }
            const auto first = static_cast<GLint>(casterData_.size() / 16);
            for (size_t k = 0; k < item.placements.size(); ++k) {
                const Vector3 d = item.centers[k] - shadow_.center();
                const float r = item.radii[k];
                const float along = Vector3::Dot(d, dir);
                // Sideways the caster has to touch the fitted radius, but along the light the
                // limits are uneven. With radius 50, depth range 200 and r = 2, placements from
                // -152 to 52 are kept, so objects well before the area can still cast into it.
                if (std::fabs(Vector3::Dot(d, right)) > radius + r ||
                    std::fabs(Vector3::Dot(d, up)) > radius + r || along > radius + r ||
                    along < -(shadow_.depthRange() - radius) - r) {
                    continue;
                }
                casterData_.insert(casterData_.end(), item.placements[k].m,
                                   item.placements[k].m + 16);
            }
            const auto count = static_cast<GLsizei>(casterData_.size() / 16) - first;
            if (count > 0) {
                for (int s = 0; s < item.mesh->subMeshCount(); ++s) {
                    casters_.push_back({i, s, first, count});
                }
            }
        }
        gl_.BindBuffer(GL_ARRAY_BUFFER, casterBuffer_);
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(casterData_.size() * sizeof(float)),
                       casterData_.data(), GL_STREAM_DRAW);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo());
        gl_.Viewport(0, 0, shadow_.size(), shadow_.size());
        // glClear obeys the depth mask, so writing must be on before the clear below.
        gl_.DepthMask(GL_TRUE);
        gl_.Enable(GL_DEPTH_TEST);
        gl_.DepthFunc(GL_LEQUAL);
        gl_.Clear(GL_DEPTH_BUFFER_BIT);
        gl_.Disable(GL_CULL_FACE);  // the city's merged meshes are open shapes: both sides cast
        // Pushes the stored depths slightly away from the light, so that surfaces do not shadow
        // themselves in stripes. It is turned off after the draw to leave the camera passes
        // unshifted.
        gl_.Enable(GL_POLYGON_OFFSET_FILL);
        gl_.PolygonOffset(1.5f, 3.0f);
        gl_.UseProgram(depth_.id());
        gl_.UniformMatrix4fv(depth_.Uniform("uViewProjection"), 1, GL_FALSE,
                             shadow_.lightViewProjection().m);
        // Without material filtering, glowing submeshes cast shadows too.
        Draw(casters_, casterBuffer_, false, false);
        gl_.Disable(GL_POLYGON_OFFSET_FILL);
    }

    gl_.BindBuffer(GL_ARRAY_BUFFER, visibleBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(visibleData_.size() * sizeof(float)),
                   visibleData_.data(), GL_STREAM_DRAW);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_.Viewport(0, 0, width_, height_);
    gl_.DepthMask(GL_TRUE);
    // Colour is not cleared, because the sky pass fills the pixels that no mesh covers.
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    // The engine's triangles wind clockwise when seen from the front, the opposite of OpenGL's
    // default.
    gl_.FrontFace(GL_CW);
    gl_.Disable(GL_BLEND);
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, shadows ? shadow_.texture() : 0);
    // Unit 0 must be the active one again, since the atlas here and the sky's gradient later are
    // bound to whichever unit is active.
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    // Lays down the nearest depth first, so that the costlier shading below runs mostly for
    // surfaces that end up visible. Those surfaces then arrive with equal depth and pass only
    // because the test is GL_LEQUAL, which relies on kPrepassVertex and kMeshVertex computing the
    // same positions. Depth writes stay off, as there is nothing left to add.
    if (quality_.depthPrepass) {
        gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        gl_.UseProgram(prepass_.id());
        gl_.UniformMatrix4fv(prepass_.Uniform("uViewProjection"), 1, GL_FALSE, vp.m);
        Draw(visible_, visibleBuffer_, false, false);
        gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl_.DepthMask(GL_FALSE);
    }
    SetFrameUniforms(shadows ? litShadowed_ : lit_, view, vp, shadows);
    Draw(visible_, visibleBuffer_, true, false);
    SetFrameUniforms(glow_, view, vp, false);
    Draw(visible_, visibleBuffer_, true, true);
    gl_.DepthMask(GL_TRUE);

    // The sky where nothing covers the far plane.
    gl_.DepthMask(GL_FALSE);
    // The depth test stays on, so the meshes drawn before hide the sky, while culling goes off so
    // that the triangle's winding does not matter.
    gl_.Disable(GL_CULL_FACE);
    gl_.UseProgram(sky_.id());
    gl_.UniformMatrix4fv(sky_.Uniform("uInverseViewProjection"), 1, GL_FALSE, vp.inverse().m);
    gl_.Uniform1i(sky_.Uniform("uGradient"), 0);
    gl_.BindTexture(GL_TEXTURE_2D, gradient_);
    gl_.BindVertexArray(emptyVao_);
    // Three vertices without any buffer: kSkyVertex has to work out their positions by itself.
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.DepthMask(GL_TRUE);

    GLuint shown = fbo_;
    // If no target can be had, shown stays at fbo_ and the unsmoothed picture is used for all the
    // steps below.
    if (quality_.smoothEdges) {
        if (const engine::GpuTarget* smoothed = smooth_.Target(width_, height_)) {
            smooth_.Apply(color_, width_, height_);
            shown = smoothed->fbo;
        }
    }
    // Runs after smoothing, so the interface is not blurred, and before the read below, so a saved
    // picture includes it.
    if (overlay) {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, shown);
        gl_.Viewport(0, 0, width_, height_);
        overlay(width_, height_);
    }
    if (!picturePath.empty()) {
        std::vector<uint8_t> raw(static_cast<size_t>(width_) * height_ * 4), rgba(raw.size());
        gl_.BindFramebuffer(GL_FRAMEBUFFER, shown);
        gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        const size_t row = static_cast<size_t>(width_) * 4;
        // OpenGL returns the bottom row first and the PNG is written from the top, so the rows are
        // turned over: at height 720, row 0 takes raw row 719.
        for (int y = 0; y < height_; ++y) {
            std::copy_n(raw.begin() +
                            static_cast<std::ptrdiff_t>(static_cast<size_t>(height_ - 1 - y) * row),
                        row,
                        rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
        }
        // Alpha left behind by the passes would make the saved picture partly transparent.
        for (size_t i = 3; i < rgba.size(); i += 4) {
            rgba[i] = 255;
        }
        engine::PngWriter::Write(picturePath, width_, height_, rgba);
        // Emptying the path makes the request good for one frame; otherwise each later frame would
        // write again.
        picturePath.clear();
    }
    // Reading and drawing are bound apart, from the finished picture to the window's own
    // framebuffer 0.
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, shown);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                        GL_LINEAR);
    SDL_GL_SwapWindow(window_);
    // Blocks until the GPU has finished, so a time measured around Frame includes its work and not
    // just the queueing of commands.
    gl_.Finish();
}

}  // namespace bench
