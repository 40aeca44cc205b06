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
#include "platform/render/gl/PassTimes.h"
#include "platform/render/gl/RenderStats.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/SmoothEdgesPass.h"
#include "platform/render/gl/ViewKey.h"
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
    // When false, cameras drawing into textures draw every frame, changed or not (to compare).
    bool keepPictures = true;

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
    // Time by pass, for benchmarks: switch on with passTimes().SetEnabled(true).
    PassTimes& passTimes() { return passTimes_; }
    std::string rendererName() const;
    const GlApi& gl() const { return gl_; }
    const UiRenderer& interface() const { return *ui_; }

private:
    CameraView MakeView(Runtime& runtime, const Camera& camera, int width, int height) const;
    void DrawCamera(Runtime& runtime, const CameraView& view, GLuint fbo, bool allowShadows);
    // A camera drawing into a texture: drawn only when its picture would change.
    void DrawPicture(Runtime& runtime, const Camera& camera, const GpuTarget& target);
    // With the pass timers on: waits for the GPU and adds the time since the last pass ended.
    void EndPass(RenderPass pass);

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
    PassTimes passTimes_;
    PassTimes::Clock::time_point passStart_;
    std::vector<Camera*> order_;
    // What was last drawn into each camera texture, and the key of the frame being drawn.
    struct PictureMemo {
        std::weak_ptr<RenderTexture> target;
        ViewKey key;
    };
    std::vector<PictureMemo> pictures_;
    ViewKey viewKey_;
    uint64_t frames_ = 0;
};

}  // namespace engine
