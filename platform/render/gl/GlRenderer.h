#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/BlurPass.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/EffectsRenderer.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/GpuTextureCache.h"
#include "platform/render/gl/RenderStats.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/SmoothEdgesPass.h"
#include "platform/runtime/RuntimeSystem.h"

namespace engine {

class Camera;
class UiRenderer;

// The OpenGL 3.3 renderer. As a runtime system it draws every frame at the frame's
// rendering step: the cameras that draw into textures (the maps), then the screen cameras
// from the lowest depth up, each with the canvases that draw through it, then the overlay
// canvases on top. The GL context must be current on this thread whenever it is called.
class GlRenderer : public RuntimeSystem {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Loads the entry points and builds the programs for the current context.
    bool Init(GlProcLoader loader);
    // Frees every GPU object; the context must still be current.
    void Shutdown();
    bool ready() const { return ready_; }

    // Size of the window's drawable area in pixels.
    void SetDrawableSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // When false, the frame's rendering step draws nothing (DrawFrame still works).
    bool drawEveryFrame = true;

    FramePhase framePhase() const override { return FramePhase::Rendering; }
    void Render(Runtime& runtime) override;
    // Draws the scene as it stands into the screen picture (an offscreen target of the
    // drawable's size).
    void DrawFrame(Runtime& runtime);
    // Copies the screen picture into the window's back buffer (then swap).
    void PresentToWindow(int windowWidth, int windowHeight);
    // The screen picture's pixels, RGBA, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba) const;
    // Draws the scene as it stands and writes it as a PNG of the drawable's size.
    bool SaveScreenshot(Runtime& runtime, const std::string& path);

    const RenderStats& stats() const { return stats_; }
    std::string rendererName() const;
    const GlApi& gl() const { return gl_; }

private:
    CameraView MakeView(Runtime& runtime, const Camera& camera, int width, int height) const;
    void DrawCamera(Runtime& runtime, const Camera& camera, GLuint fbo, int width, int height,
                    bool allowShadows);

    GlApi gl_;
    bool ready_ = false;
    int width_ = 1280;
    int height_ = 720;
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    SceneRenderer scene_;
    EffectsRenderer effects_;
    BlurPass blur_;
    // The picture that is shown and read: the smoothed copy when edges were smoothed.
    const GpuTarget& picture() const { return shown_ != nullptr ? *shown_ : screen_; }

    GpuTarget screen_;  // what the cameras draw into
    SmoothEdgesPass smooth_;
    const GpuTarget* shown_ = nullptr;
    std::unique_ptr<UiRenderer> ui_;
    RenderStats stats_;
    std::vector<Camera*> order_;
    uint64_t frames_ = 0;
};

}  // namespace engine
