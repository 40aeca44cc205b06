#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "bench/render/BenchScene.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlStreamBuffer.h"
#include "platform/render/gl/ShadowMap.h"

namespace bench {

// The yardstick: the benchmark scene drawn with hand-written OpenGL and everything known
// in advance. Static boxes sit in a buffer uploaded once, each colour is one instanced
// draw, the movers' placements are the only instance data sent per frame, and lines,
// particles and the interface are streamed in one upload. It uses the engine's shader
// sources and shadow fitting, so the GPU work is the same as the engine's.
class BareRenderer {
public:
    explicit BareRenderer(const BenchScene& scene) : scene_(scene) {}
    ~BareRenderer();
    bool Open();
    // Simulates and draws one frame, presents it and waits for the GPU.
    void Frame(float dt);
    // When set, the next frame's picture is written there (to compare with the engine's).
    std::string picturePath;

private:
    struct MeshBuffers {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };
    struct Group {
        const MeshBuffers* mesh;
        GLuint instances;
        GLsizei first;
        GLsizei count;
        engine::Color color;
    };
    struct Particle {
        engine::Vector3 position, velocity;
        float age, lifetime;
    };
    MeshBuffers Upload(const engine::Mesh& mesh);
    void DrawGroups(bool withColour);
    void BuildEffects(const engine::Vector3& right, const engine::Vector3& up);

    const BenchScene& scene_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    engine::GlApi gl_;
    engine::GlProgram mesh_, depth_, color_;
    engine::ShadowMap shadow_;
    engine::GlStreamBuffer stream_;
    MeshBuffers box_, sphere_;
    GLuint staticInstances_ = 0, moverInstances_ = 0;
    GLuint fbo_ = 0, colorTex_ = 0, depthRb_ = 0, white_ = 0, atlas_ = 0;
    std::vector<Group> groups_;
    std::vector<float> moverData_;
    std::vector<Particle> particles_;
    std::vector<engine::StreamVertex> ui_;
    size_t effectsVertices_ = 0;
    float time_ = 0.0f;
    uint32_t random_ = 12345;
};

}  // namespace bench
