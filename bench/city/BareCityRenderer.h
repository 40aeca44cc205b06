#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/city/CityDrawList.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/ShadowMap.h"
#include "platform/render/gl/SmoothEdgesPass.h"

namespace bench {

// Where the camera stands for a view of the city.
struct CityView {
    engine::Vector3 position;
    engine::Vector3 euler;  // pitch, yaw, roll in degrees
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 150.0f;
};

// The yardstick for drawing the city: hand-written OpenGL with everything known in advance.
// The merged meshes and the props' meshes are uploaded once; each frame it culls by bounding
// sphere, sends the visible placements in one upload and draws one instanced call per mesh
// and shading, with the same shadow map, depth prepass, sky, fog and edge smoothing that the
// engine's quality level asks for, using the engine's own shader sources.
class BareCityRenderer {
public:
    BareCityRenderer(const CityDrawList& list, const engine::QualityLevel& quality, int width,
                     int height)
        : list_(list), quality_(quality), width_(width), height_(height) {}
    ~BareCityRenderer();
    bool Open();
    // Makes this loop's GL context current (when another window's context drew between).
    void MakeCurrent();
    // Draws one frame from the view, shows it and waits for the GPU.
    void Frame(const CityView& view);
    // When set, the next frame's picture is written there.
    std::string picturePath;
    // When set, drawn over each frame's finished picture (bound, of the window's size),
    // before it is shown: an interface.
    std::function<void(int width, int height)> overlay;
    int drawCalls = 0;
    const engine::GlApi& gl() const { return gl_; }

private:
    struct Gpu {
        GLuint vao = 0, vbo = 0, ebo = 0;
    };
    struct Run {
        size_t item;
        int subMesh;
        GLint first;
        GLsizei count;
    };
    void Upload(const CityDrawList::Item& item, Gpu& gpu);
    void Draw(const std::vector<Run>& runs, GLuint instances, bool withMaterial, bool glowPass);
    void SetFrameUniforms(const engine::GlProgram& p, const CityView& view,
                          const engine::Matrix4x4& vp, bool shadows);

    const CityDrawList& list_;
    engine::QualityLevel quality_;
    int width_, height_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    engine::GlApi gl_;
    engine::GlProgram lit_, litShadowed_, glow_, depth_, prepass_, sky_;
    engine::ShadowMap shadow_;
    engine::SmoothEdgesPass smooth_;
    std::vector<Gpu> meshes_;
    GLuint visibleBuffer_ = 0, casterBuffer_ = 0, texture_ = 0, gradient_ = 0, emptyVao_ = 0;
    GLuint fbo_ = 0, color_ = 0, depthRb_ = 0;
    std::vector<float> visibleData_, casterData_;
    std::vector<Run> visible_, casters_;
};

}  // namespace bench
