/*
 * Draws the benchmark scene straight through OpenGL 3.3 and SDL: lit, shadowed boxes and spheres
 * as instanced groups, then lines, particles and interface quads from one vertex stream. Open
 * builds everything that stays fixed (shaders, meshes, box matrices, interface quads, the
 * offscreen target) and has to succeed before Frame is called. Frame advances the movers and
 * particles, uploads them, draws the groups once for the shadow map and once for the picture, lays
 * the stream on top and copies the result to the window. The order in which vertices enter the
 * stream is a contract between BuildEffects, the interface quads and the draw ranges in Frame.
 */
#include "bench/render/BareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/render/PrimitiveMesh.h"
#include "platform/render/gl/PngWriter.h"
#include "platform/render/gl/Shaders.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"

namespace bench {
namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::StreamVertex;
using engine::Vector3;

// Gives the GL loader the function shape it takes. Open uses it only once a context exists, since
// SDL may need a current one to resolve names.
void* LoadGl(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

// Clamping first keeps the cast from wrapping on colours outside 0 to 1. It rounds instead of
// truncating: 0.5 gives 127.5, stored as 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f));
}

StreamVertex V(const Vector3& p, float u, float v, const Color& c) {
    return {p.x, p.y, p.z, u, v, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Two triangles without indices, bl-br-tr and bl-tr-tl, so a quad is exactly six vertices. The
// draw ranges in Frame count on that six.
void Quad(std::vector<StreamVertex>& out, const Vector3& bl, const Vector3& br, const Vector3& tr,
          const Vector3& tl, const Color& c) {
    out.push_back(V(bl, 0, 0, c));
    out.push_back(V(br, 1, 0, c));
    out.push_back(V(tr, 1, 1, c));
    out.push_back(V(bl, 0, 0, c));
    out.push_back(V(tr, 1, 1, c));
    out.push_back(V(tl, 0, 1, c));
}

}  // namespace

BareRenderer::~BareRenderer() {
    // GL objects can only be released while their context lives, so they go before it. Buffers and
    // textures not named here are freed with the context, which shares with no other.
    if (context_ != nullptr) {
        shadow_.Release();
        stream_.Release();
        mesh_.Release();
        depth_.Release();
        color_.Release();
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Records the mesh's buffers and per-vertex attributes 0 to 2 in a vertex array, and switches on
// the instance attributes 3 to 6 without pointing them anywhere. DrawGroups has to set those
// pointers before each draw, because they differ by group.
BareRenderer::MeshBuffers BareRenderer::Upload(const engine::Mesh& mesh) {
    MeshBuffers b;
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
    // The index buffer binding is stored in the bound vertex array, so this must happen while
    // b.vao is bound; DrawGroups then binds only the vertex array.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    // A 4x4 matrix fills four consecutive vec4 attributes. Divisor 1 moves them on once per
    // instance instead of once per vertex.
    for (GLuint i = 0; i < 4; ++i) {
        gl_.EnableVertexAttribArray(3 + i);
        gl_.VertexAttribDivisor(3 + i, 1);
    }
    gl_.BindVertexArray(0);
    b.indexCount = static_cast<GLsizei>(mesh.indices.size());
    return b;
}

// The steps depend on each other: the context attributes precede the window, the context precedes
// the function loader, and the loader precedes every GL call. A failure in SDL, the loader or a
// shader build returns false at once, leaving later members unset.
bool BareRenderer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window needs no depth buffer: the scene is depth tested in the offscreen target and only
    // colour is copied over.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               BenchScene::kWidth, BenchScene::kHeight, SDL_WINDOW_OPENGL);
    if (window_ == nullptr || (context_ = SDL_GL_CreateContext(window_)) == nullptr) {
        return false;
    }
    // No waiting for the display's refresh, which would otherwise set a floor under the frame
    // time.
    SDL_GL_SetSwapInterval(0);
    const char* missing = nullptr;
    if (!gl_.Load(&LoadGl, &missing)) {
        return false;
    }
    // GLSL wants the version line ahead of everything else, so it leads the defines and the shader
    // source follows them.
    const std::string defines =
        "#version 330 core\n#define SHADING_LIT\n#define SHADOWS\n#define FOG\n";
    const std::string vs = defines + engine::shaders::kMeshVertex;
    const std::string fs = defines + engine::shaders::kMeshFragment;
    if (!mesh_.Build(gl_, "bare mesh", vs.c_str(), fs.c_str()) ||
        !depth_.Build(gl_, "bare depth", engine::shaders::kDepthVertex,
                      engine::shaders::kDepthFragment) ||
        !color_.Build(gl_, "bare color", engine::shaders::kColorVertex,
                      engine::shaders::kColorFragment)) {
        return false;
    }
    shadow_.Init(gl_);
    stream_.Init(gl_);
    box_ = Upload(*engine::PrimitiveMesh::Box());
    sphere_ = Upload(*engine::PrimitiveMesh::Sphere());

    // Static placements grouped by colour, uploaded once.
    std::vector<float> data;
    // One pass over the boxes per colour puts matrices of the same colour side by side, so each
    // colour is a single instanced draw. A matrix is 16 floats: if the first colour has 3 boxes,
    // data holds 48 floats and the second group starts at instance 3.
    for (int c = 0; c < BenchScene::kBoxColours; ++c) {
        const auto first = static_cast<GLsizei>(data.size() / 16);
        for (const BenchScene::Box& b : scene_.boxes) {
            if (b.colour == c) {
                const Matrix4x4 m = Matrix4x4::TRS(b.position, Quaternion::identity(), b.scale);
                data.insert(data.end(), m.m, m.m + 16);
            }
        }
        groups_.push_back({&box_, 0, first, static_cast<GLsizei>(data.size() / 16) - first,
                           BenchScene::BoxColour(c)});
    }
    gl_.GenBuffers(1, &staticInstances_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, staticInstances_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                   data.data(), GL_STATIC_DRAW);
    // The buffer did not exist when the box groups were made, so it is filled in here. This must
    // run before the mover groups are added, or they would be pointed at the static matrices as
    // well.
    for (Group& g : groups_) {
        g.instances = staticInstances_;
    }
    gl_.GenBuffers(1, &moverInstances_);
    moverData_.resize(static_cast<size_t>(BenchScene::kMovers) * 16);
    // Movers are coloured in consecutive runs, so kMovers should be a multiple of kMoverColours; a
    // remainder would fall in no group.
    const int perColour = BenchScene::kMovers / BenchScene::kMoverColours;
    for (int c = 0; c < BenchScene::kMoverColours; ++c) {
        groups_.push_back(
            {&sphere_, moverInstances_, c * perColour, perColour, BenchScene::MoverColour(c)});
    }

    // The screen picture, as the engine draws into one too.
    gl_.GenTextures(1, &colorTex_);
    gl_.BindTexture(GL_TEXTURE_2D, colorTex_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, BenchScene::kWidth, BenchScene::kHeight, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and a texture without them would be
    // incomplete; the same goes for the two textures below.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.GenRenderbuffers(1, &depthRb_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, BenchScene::kWidth,
                            BenchScene::kHeight);
    gl_.GenFramebuffers(1, &fbo_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);

    // One white texel for the lines and the interface images, which have only a vertex colour.
    const uint8_t white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &white_);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    std::vector<uint8_t> coverage(256 * 256, 128);
    gl_.GenTextures(1, &atlas_);
    gl_.BindTexture(GL_TEXTURE_2D, atlas_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, 256, 256, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};  // white, coverage as alpha
    gl_.TexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);

    // The interface's quads in screen pixels: the images, then about nine glyphs a label.
    const float scale = static_cast<float>(BenchScene::kHeight) / 1080.0f;
    const float cx = BenchScene::kWidth * 0.5f;
    const float cy = BenchScene::kHeight * 0.5f;
    // Widget positions are offsets from the screen centre in a layout 1080 units high, with y
    // upwards. At a height of 720 the scale would be 2/3, so an offset of 300 lands 200 pixels
    // from the centre.
    for (const BenchScene::Widget& w : scene_.widgets) {
        const float x0 = cx + (w.position.x - w.size.x * 0.5f) * scale;
        const float y0 = cy + (w.position.y - w.size.y * 0.5f) * scale;
        if (w.text.empty()) {
            const float x1 = x0 + w.size.x * scale, y1 = y0 + w.size.y * scale;
            Quad(ui_, {x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, w.color);
        }
    }
    // Labels get their own pass so that all image quads come first in ui_. Frame splits the two by
    // kImages, so the number of widgets without text must equal it.
    for (const BenchScene::Widget& w : scene_.widgets) {
        if (!w.text.empty()) {
            const float x0 = cx + (w.position.x - w.size.x * 0.5f) * scale;
            const float y0 = cy + w.position.y * scale;
            for (size_t i = 0; i < w.text.size(); ++i) {
                // A space adds no quad but still takes up its place: glyphs are 8 pixels wide on a
                // 9 pixel pitch, so the third character starts at x0 + 18 whatever comes before
                // it.
                if (w.text[i] != ' ') {
                    const float gx = x0 + static_cast<float>(i) * 9.0f;
                    Quad(ui_, {gx, y0, 0}, {gx + 8, y0, 0}, {gx + 8, y0 + 12, 0}, {gx, y0 + 12, 0},
                         w.color);
                }
            }
        }
    }
    particles_.resize(
        static_cast<size_t>(BenchScene::kParticleSystems * BenchScene::kParticlesEach));
    // Starting ages are spread from 0 to 4.95 of a 5 second life, so particles expire over many
    // frames instead of all in one. Particle 37 starts at 1.85. Each run of kParticlesEach shares
    // an emitter.
    for (size_t i = 0; i < particles_.size(); ++i) {
        particles_[i] = {
            BenchScene::EmitterPosition(static_cast<int>(i) / BenchScene::kParticlesEach),
            {0, 2, 0},
            static_cast<float>(i % 100) * 0.05f,
            5.0f};
    }
    return true;
}

// Serves both passes with whichever program is current. The depth pass sends no colour, because
// the location belongs to mesh_ and glUniform writes to the current program.
void BareRenderer::DrawGroups(bool withColour) {
    const GLint color = mesh_.Uniform("uColor");
    for (const Group& g : groups_) {
        gl_.BindVertexArray(g.mesh->vao);
        gl_.BindBuffer(GL_ARRAY_BUFFER, g.instances);
        // OpenGL 3.3 has no base instance, so a group's start is given as a byte offset instead:
        // 64 bytes per matrix, 16 per column. For first = 3, column 2 starts at 3 * 64 + 32 = 224.
        // The pointers refer to the buffer bound just above.
        for (GLuint c = 0; c < 4; ++c) {
            gl_.VertexAttribPointer(
                3 + c, 4, GL_FLOAT, GL_FALSE, 64,
                reinterpret_cast<const void*>(static_cast<size_t>(g.first) * 64 + c * 16));
        }
        if (withColour) {
            gl_.Uniform4f(color, g.color.r, g.color.g, g.color.b, g.color.a);
        }
        gl_.DrawElementsInstanced(GL_TRIANGLES, g.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                  g.count);
    }
}

// Refills the stream in the fixed order lines, particles, interface. The quads are spread along
// the camera's right and up vectors, so they are rebuilt for the camera given.
void BareRenderer::BuildEffects(const Vector3& right, const Vector3& up) {
    auto& out = stream_.vertices();
    out.clear();
    for (int l = 0; l < BenchScene::kLines; ++l) {
        // A line of n points has n - 1 segments; lineVertices in Frame repeats this count and has
        // to change with it.
        for (int p = 0; p + 1 < BenchScene::kLinePoints; ++p) {
            const Vector3 a = BenchScene::LinePoint(l, p);
            const Vector3 b = BenchScene::LinePoint(l, p + 1);
            const Vector3 side = right * 0.15f;
            Quad(out, a - side, a + side, b + side, b - side, {0.6f, 0.9f, 1.0f, 1.0f});
        }
    }
    const size_t lines = out.size();
    // A square 0.8 units wide facing the camera, fading with age: at 1.25 of 5 seconds the alpha
    // is 0.75. Frame renews expired particles beforehand, so the age stays below the lifetime.
    for (const Particle& p : particles_) {
        const Vector3 r = right * 0.4f;
        const Vector3 u = up * 0.4f;
        Quad(out, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u,
             {1.0f, 0.8f, 0.4f, 1.0f - p.age / p.lifetime});
    }
    // Taken before the interface is appended, as it marks where the particles end and the
    // interface begins.
    effectsVertices_ = out.size();
    (void)lines;
    out.insert(out.end(), ui_.begin(), ui_.end());
}

void BareRenderer::Frame(float dt) {
    time_ += dt;
    // Simulation: the movers' placements and the particles.
    for (int i = 0; i < BenchScene::kMovers; ++i) {
        const Matrix4x4 m =
            Matrix4x4::TRS(BenchScene::MoverPosition(i, time_), Quaternion::identity(), {2, 2, 2});
        std::copy(m.m, m.m + 16, moverData_.begin() + static_cast<std::ptrdiff_t>(i) * 16);
    }
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The unsigned product wraps, which the generator relies on. Dropping the low 8 bits
            // leaves a 24-bit number, scaled to an angle from 0 up to a full turn: 4194304, a
            // quarter of 16777216, gives about 1.571.
            random_ = random_ * 1664525u + 1013904223u;
            const float a = static_cast<float>(random_ >> 8) * (6.2831853f / 16777216.0f);
            p = {BenchScene::EmitterPosition(static_cast<int>(i) / BenchScene::kParticlesEach),
                 {std::cos(a), 2.0f, std::sin(a)},
                 0.0f,
                 5.0f};
        }
        p.position = p.position + p.velocity * dt;
    }
    // Replaces the whole store, so the driver can hand out fresh memory instead of waiting for
    // draws still reading the old one. The mover groups keep the same buffer name and see the new
    // matrices.
    gl_.BindBuffer(GL_ARRAY_BUFFER, moverInstances_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(moverData_.size() * sizeof(float)),
                   moverData_.data(), GL_STREAM_DRAW);

    // Camera and sun.
    const Quaternion camRot = Quaternion::Euler(scene_.cameraEuler);
    const Vector3 forward = camRot * Vector3::forward();
    const Vector3 right = camRot * Vector3::right();
    const Vector3 up = camRot * Vector3::up();
    // The engine's view space looks down +z; OpenGL's projection wants -z.
    const Matrix4x4 view = Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
                           Matrix4x4::TRS(scene_.cameraPosition, camRot, {1, 1, 1}).inverse();
    const float aspect = static_cast<float>(BenchScene::kWidth) / BenchScene::kHeight;
    const Matrix4x4 vp = Matrix4x4::Perspective(60.0f, aspect, 0.3f, scene_.farClip) * view;
    const Vector3 sunDir = Quaternion::Euler(scene_.sunEuler) * Vector3::forward();
    // The same camera cut off at 90 units: shadows are fitted to this nearer part of the view, not
    // to the full far distance.
    const Matrix4x4 slice = Matrix4x4::Perspective(60.0f, aspect, 0.3f, 90.0f) * view;
    shadow_.Ensure(2048);
    shadow_.Fit(sunDir, slice.inverse());

    // Shadow pass.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo());
    gl_.Viewport(0, 0, shadow_.size(), shadow_.size());
    // Clearing depth obeys the depth mask, so writes must be on before the clear.
    gl_.DepthMask(GL_TRUE);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
    gl_.Enable(GL_CULL_FACE);  // every mesh is closed: the faces away from the light cast
    gl_.CullFace(GL_FRONT);
    gl_.FrontFace(GL_CW);
    // Pushes the stored depths away from the light, more on steep faces, to keep surfaces from
    // shadowing themselves. It is switched off after the pass so that the main picture's depths
    // are not shifted.
    gl_.Enable(GL_POLYGON_OFFSET_FILL);
    gl_.PolygonOffset(1.5f, 3.0f);
    gl_.UseProgram(depth_.id());
    gl_.UniformMatrix4fv(depth_.Uniform("uViewProjection"), 1, GL_FALSE,
                         shadow_.lightViewProjection().m);
    DrawGroups(false);
    gl_.Disable(GL_POLYGON_OFFSET_FILL);

    // Main pass.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_.Viewport(0, 0, BenchScene::kWidth, BenchScene::kHeight);
    gl_.ClearColor(scene_.background.r, scene_.background.g, scene_.background.b, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.CullFace(GL_BACK);  // the engine's meshes wind clockwise seen from the front
    gl_.UseProgram(mesh_.id());
    gl_.UniformMatrix4fv(mesh_.Uniform("uViewProjection"), 1, GL_FALSE, vp.m);
    gl_.Uniform4f(mesh_.Uniform("uTexTransform"), 1, 1, 0, 0);
    gl_.Uniform3f(mesh_.Uniform("uLightDir"), sunDir.x, sunDir.y, sunDir.z);
    gl_.Uniform3f(mesh_.Uniform("uLightColor"), 1, 0.96f, 0.9f);
    gl_.Uniform3f(mesh_.Uniform("uSkyColor"), 0.6f, 0.7f, 0.85f);
    gl_.Uniform3f(mesh_.Uniform("uGroundColor"), 0.4f, 0.38f, 0.35f);
    gl_.Uniform1f(mesh_.Uniform("uAmbient"), 1.0f);
    gl_.Uniform3f(mesh_.Uniform("uCameraPos"), scene_.cameraPosition.x, scene_.cameraPosition.y,
                  scene_.cameraPosition.z);
    gl_.Uniform2f(mesh_.Uniform("uFogRange"), scene_.farClip * 0.3f, scene_.farClip);
    gl_.Uniform3f(mesh_.Uniform("uFogColor"), 0.7f, 0.8f, 0.9f);
    gl_.UniformMatrix4fv(mesh_.Uniform("uShadowMatrix"), 1, GL_FALSE, shadow_.shadowMatrix().m);
    gl_.Uniform1f(mesh_.Uniform("uShadowNormalOffset"), shadow_.texelWorldSize() * 1.5f);
    gl_.Uniform1i(mesh_.Uniform("uReceiveShadows"), 1);
    gl_.Uniform1f(mesh_.Uniform("uShadowStrength"), 1.0f);
    gl_.Uniform1i(mesh_.Uniform("uShadowTaps"), 9);
    // One texel of the map, so it must follow the size passed to Ensure.
    gl_.Uniform1f(mesh_.Uniform("uShadowTexel"), 1.0f / 2048.0f);
    gl_.Uniform1i(mesh_.Uniform("uShadowMap"), 1);
    gl_.Uniform1i(mesh_.Uniform("uMainTex"), 0);
    // The shadow map goes on unit 1, matching uShadowMap. Unit 0 is made active again because the
    // later texture binds in this frame are meant for it.
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, shadow_.texture());
    gl_.ActiveTexture(GL_TEXTURE0);
    DrawGroups(true);

    // Lines, particles and the interface: one upload, four draws.
    BuildEffects(right, up);
    (void)forward;
    stream_.Upload();
    gl_.UseProgram(color_.id());
    gl_.UniformMatrix4fv(color_.Uniform("uViewProjection"), 1, GL_FALSE, vp.m);
    gl_.Uniform1i(color_.Uniform("uTex"), 0);
    gl_.Uniform1i(color_.Uniform("uFogMode"), 0);
    // The depth test stays on, so solid objects still hide lines and particles, but without depth
    // writes these do not cut holes in one another.
    gl_.DepthMask(GL_FALSE);
    // Quad winds counter-clockwise on screen while the front face is set to clockwise, so culling
    // would drop these quads.
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    // Alpha has its own factors so that blending over an opaque pixel leaves it opaque: a + 1 * (1
    // - a) = 1.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    // Six vertices per segment, as BuildEffects emits them: a line of 5 points would take 24.
    // Particles fill the range from here to effectsVertices_.
    const size_t lineVertices =
        static_cast<size_t>(BenchScene::kLines) * (BenchScene::kLinePoints - 1) * 6;
    stream_.Draw(0, lineVertices);
    gl_.BindTexture(GL_TEXTURE_2D, atlas_);
    stream_.Draw(lineVertices, effectsVertices_ - lineVertices);
    const float w = BenchScene::kWidth, h = BenchScene::kHeight;
    // Column by column, maps pixels to clip space with the origin at the bottom left: x = 0 goes
    // to -1, w / 4 to -0.5 and w to 1.
    const float screen[16] = {2.0f / w, 0, 0, 0, 0, 2.0f / h, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    gl_.UniformMatrix4fv(color_.Uniform("uViewProjection"), 1, GL_FALSE, screen);
    // The interface covers whatever is behind it. The next frame's shadow pass turns the test back
    // on.
    gl_.Disable(GL_DEPTH_TEST);
    const size_t images = static_cast<size_t>(BenchScene::kImages) * 6;
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    stream_.Draw(effectsVertices_, images);
    gl_.BindTexture(GL_TEXTURE_2D, atlas_);
    stream_.Draw(effectsVertices_ + images, ui_.size() - images);
    gl_.Disable(GL_BLEND);
    gl_.DepthMask(GL_TRUE);

    // A one-time request: the path is cleared after writing, so later frames do not pay for the
    // read back.
    if (!picturePath.empty()) {
        std::vector<uint8_t> raw(static_cast<size_t>(BenchScene::kWidth) * BenchScene::kHeight * 4);
        std::vector<uint8_t> rgba(raw.size());
        gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
        gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl_.ReadPixels(0, 0, BenchScene::kWidth, BenchScene::kHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                       raw.data());
        const size_t row = static_cast<size_t>(BenchScene::kWidth) * 4;
        // OpenGL returns the bottom row first, so rows are copied in reverse; with 4 rows, output
        // row 0 comes from row 3.
        for (int y = 0; y < BenchScene::kHeight; ++y) {
            std::copy_n(
                raw.begin() + static_cast<std::ptrdiff_t>((BenchScene::kHeight - 1 - y) * row), row,
                rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
        }
        // Makes the saved picture opaque whatever alpha the drawing left in the target.
        for (size_t i = 3; i < rgba.size(); i += 4) {
            rgba[i] = 255;
        }
        engine::PngWriter::Write(picturePath, BenchScene::kWidth, BenchScene::kHeight, rgba);
        picturePath.clear();
    }
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl_.BlitFramebuffer(0, 0, BenchScene::kWidth, BenchScene::kHeight, 0, 0, BenchScene::kWidth,
                        BenchScene::kHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    SDL_GL_SwapWindow(window_);
    // Waits until the GPU has done all the work, so a caller timing Frame measures the drawing and
    // not just the queuing of commands.
    gl_.Finish();
}

}  // namespace bench
