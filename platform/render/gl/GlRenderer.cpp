/*
 * Draws the whole frame with OpenGL: the cameras that fill textures, the screen cameras with their
 * interface and blur, edge smoothing and the overlay interface. Everything lands in offscreen
 * pictures; DrawFrame leaves shown_ at the finished one, and PresentToWindow, ReadPixels and
 * SaveScreenshot take their picture from there. Init must succeed before anything is drawn, which
 * ready_ records, and SetDrawableSize takes effect at the next DrawFrame. The mesh and texture
 * caches are shared by the scene, effects and interface renderers, so they are set up first and
 * released last.
 */
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RadialBlur.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/PngWriter.h"
#include "platform/render/gl/UiRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

// GPU copies of meshes and pictures nobody holds any more are freed this often.
constexpr uint64_t kSweepEveryFrames = 600;

}  // namespace

GlRenderer::GlRenderer() : ui_(std::make_unique<UiRenderer>()) {}

// Defined where UiRenderer is a complete type, which its unique_ptr needs for deletion.
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(GlProcLoader loader) {
    const char* missing = nullptr;
    if (!gl_.Load(loader, &missing)) {
        Log::Error("RENDER",
                   std::string("OpenGL 3.3 entry point missing: ") + (missing ? missing : "?"));
        return false;
    }
    meshes_.Init(gl_);
    textures_.Init(gl_);
    // The chain stops at the first part that fails, so Shutdown below also calls Release on parts
    // that were never initialised, and each Release has to cope with that.
    if (!scene_.Init(gl_, meshes_, textures_) || !effects_.Init(gl_, textures_) ||
        !blur_.Init(gl_) || !smooth_.Init(gl_) || !ui_->Init(gl_, textures_)) {
        Log::Error("RENDER", "the renderer's shaders did not build");
        Shutdown();
        return false;
    }
    ready_ = true;
    Log::Info("RENDER", "OpenGL renderer: " + rendererName());
    return true;
}

void GlRenderer::Shutdown() {
    // Without loaded entry points there is nothing to release and no function to do it with.
    if (gl_.GetError == nullptr) {
        return;
    }
    // The parts go in the reverse of Init's order, so the shared caches outlive the renderers that
    // were given them.
    ui_->Release();
    GpuTextureCache::FreeTarget(gl_, screen_);
    smooth_.Release();
    // It may point at screen_ or at the smoothing pass's target, and both have just been freed.
    shown_ = nullptr;
    blur_.Release();
    effects_.Release();
    scene_.Release();
    textures_.Release();
    meshes_.Release();
    ready_ = false;
}

std::string GlRenderer::rendererName() const {
    if (gl_.GetString == nullptr) {
        return "none";
    }
    const auto* renderer = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + ", " + (version ? version : "?");
}

// A size of zero, as from a minimised window, becomes 1, so the targets and the aspect ratio stay
// valid.
void GlRenderer::SetDrawableSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// With drawEveryFrame off, frames are drawn only on request, as SaveScreenshot does.
void GlRenderer::Render(Runtime& runtime) {
    if (drawEveryFrame) {
        DrawFrame(runtime);
    }
}

CameraView GlRenderer::MakeView(Runtime& runtime, const Camera& camera, int width,
                                int height) const {
    CameraView v;
    // Borrowed: the view is good only as long as the camera exists.
    v.camera = &camera;
    v.width = width;
    v.height = height;
    v.view = camera.worldToCameraMatrix();
    // Converted to float first, since whole-number division would turn 1920 x 1080 into 1 instead
    // of about 1.78.
    v.projection = camera.projectionMatrix(static_cast<float>(width) /
                                           static_cast<float>(std::max(1, height)));
    // The view matrix applies to a point first, then the projection.
    v.viewProjection = v.projection * v.view;
    const Transform* t = camera.transform();
    v.position = t->position();
    v.forward = t->forward();
    v.right = t->right();
    v.up = t->up();
    v.orthographic = camera.orthographic;
    v.farClip = camera.farClipPlane;
    v.cullingMask = camera.cullingMask;
    const RenderSettings& settings = RenderSettings::Of(runtime);
    v.fog = settings.fog && !camera.orthographic;
    v.fogColor = settings.fogColor;
    v.fogStart = settings.FogStart(camera.farClipPlane);
    v.fogEnd = settings.FogEnd(camera.farClipPlane);
    return v;
}

void GlRenderer::DrawCamera(Runtime& runtime, const CameraView& view, GLuint fbo,
                            bool allowShadows) {
    const RenderWorld& world = RenderWorld::Of(runtime);
    const QualityLevel& quality = QualitySettings::Of(runtime).current();
    const RenderSettings& settings = RenderSettings::Of(runtime);
    const bool shadows = scene_.PrepareShadows(view, world, quality, allowShadows, stats_);
    // Bound after the shadow step, so whatever framebuffer and viewport that step leaves behind do
    // not reach the scene.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl_.Viewport(0, 0, view.width, view.height);
    scene_.Draw(view, world, settings, quality, shadows, stats_);
    effects_.Draw(view, world, quality, stats_);
    stats_.cameras++;
}

void GlRenderer::DrawPicture(Runtime& runtime, const Camera& camera, const GpuTarget& target) {
    const CameraView view = MakeView(runtime, camera, target.width, target.height);
    PictureMemo* memo = nullptr;
    for (PictureMemo& m : pictures_) {
        // Comparing through the weak reference means a new texture at a freed one's address cannot
        // match the old memo. DrawFrame passes only cameras with a target texture; a null one
        // would equal every expired memo.
        if (m.target.lock() == camera.targetTexture) {
            memo = &m;
            break;
        }
    }
    if (memo == nullptr) {
        // Slots of textures that no longer exist are reused before the list grows.
        for (PictureMemo& m : pictures_) {
            if (m.target.expired()) {
                memo = &m;
                break;
            }
        }
        if (memo == nullptr) {
            memo = &pictures_.emplace_back();
        }
        memo->target = camera.targetTexture;
        // Otherwise a reused slot could match the key of the texture it served before, and the new
        // one would stay undrawn.
        memo->key.Clear();
    }
    // The picture is kept when the camera covers all of it and would draw the same meshes
    // the same way into the same target. Lines and particles are drawn every time.
    const RenderWorld& world = RenderWorld::Of(runtime);
    // With any other clear flag, part of the earlier contents could show through, so the result
    // would depend on more than the key describes.
    const bool coversAll = camera.clearFlags == CameraClearFlags::SolidColor ||
                           camera.clearFlags == CameraClearFlags::Skybox;
    if (keepPictures && coversAll && !EffectsRenderer::DrawsAny(view, world)) {
        scene_.DescribeView(view, world, RenderSettings::Of(runtime),
                            QualitySettings::Of(runtime).current(), viewKey_);
        // The GL names are part of the key because a remade target has lost its picture even if
        // the scene has not changed.
        viewKey_.Add(target.fbo);
        viewKey_.Add(target.color);
        if (memo->key.Matches(viewKey_)) {
            stats_.picturesKept++;
            return;
        }
        // Stores the new key without a copy; viewKey_ is scratch and is left with the old one.
        std::swap(memo->key, viewKey_);
    } else {
        // What is drawn now is not covered by the key, so the remembered one must not match in a
        // later frame.
        memo->key.Clear();
    }
    DrawCamera(runtime, view, target.fbo, false);
}

// Finish waits for the GPU, so the measured time includes the pass's actual work and not just its
// submission. The end of one pass is the start of the next, so a pass is charged with everything
// since the previous call. Without timing the wait is skipped.
void GlRenderer::EndPass(RenderPass pass) {
    if (!passTimes_.enabled()) {
        return;
    }
    gl_.Finish();
    const PassTimes::Clock::time_point now = PassTimes::Clock::now();
    passTimes_.Add(pass, now - passStart_);
    passStart_ = now;
}

void GlRenderer::DrawFrame(Runtime& runtime) {
    if (!ready_) {
        return;
    }
    ++frames_;
    stats_ = {};
    if (passTimes_.enabled()) {
        gl_.Finish();
        passStart_ = PassTimes::Clock::now();
        passTimes_.CountFrame();
    }
    RenderWorld& world = RenderWorld::Of(runtime);
    world.screenSize = {static_cast<float>(width_), static_cast<float>(height_)};
    scene_.GatherFrame(world);
    EndPass(RenderPass::Gather);

    // Cameras drawing into textures first, then the screen cameras by depth; equal depths
    // keep the order in which they were enabled.
    order_.assign(world.cameras().begin(), world.cameras().end());
    // A texture camera at depth 5 and screen cameras at 0 and -1 are drawn as texture, -1, 0.
    std::stable_sort(order_.begin(), order_.end(), [](const Camera* a, const Camera* b) {
        const bool at = a->targetTexture != nullptr;
        const bool bt = b->targetTexture != nullptr;
        if (at != bt) {
            return at;
        }
        return a->depth < b->depth;
    });

    // Scissor and colour mask limit glClear as well as drawing, so values left from earlier
    // drawing would cut into the pictures.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    for (const Camera* cam : order_) {
        if (cam->targetTexture == nullptr) {
            continue;
        }
        const GpuTarget* target = textures_.Target(cam->targetTexture);
        if (target != nullptr) {
            DrawPicture(runtime, *cam, *target);
        }
    }
    EndPass(RenderPass::MapCameras);
    // The interface is built once the cameras' pictures exist, so a picture shown for the
    // first time (a map just opened) is what its camera drew, not a blank.
    ui_->BeginFrame(runtime);
    EndPass(RenderPass::InterfaceBuild);

    // The screen picture: black where no camera draws, as in the engine. It is drawn
    // offscreen so pictures of it never depend on the window being visible.
    if (screen_.fbo == 0 || screen_.width != width_ || screen_.height != height_) {
        GpuTextureCache::FreeTarget(gl_, screen_);
        if (!GpuTextureCache::MakeTarget(gl_, screen_, width_, height_)) {
            Log::Error("RENDER", "the screen picture could not be made");
            return;
        }
    }
    const GLuint screen = screen_.fbo;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, screen);
    gl_.Viewport(0, 0, width_, height_);
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // glClear leaves the depth buffer alone while depth writes are off.
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const int blurSamples = QualitySettings::Of(runtime).current().blurSamples;
    for (const Camera* cam : order_) {
        if (cam->targetTexture != nullptr) {
            continue;
        }
        const RadialBlur* blur = cam->GetComponent<RadialBlur>();
        const GpuTarget* offscreen = nullptr;
        // If the blur's target cannot be made, offscreen stays null and the camera is shown
        // without blur.
        if (blur != nullptr && blur->isActiveAndEnabled() && blur->strength > 0.0f) {
            offscreen = blur_.Target(width_, height_);
        }
        DrawCamera(runtime, MakeView(runtime, *cam, width_, height_), screen, true);
        EndPass(RenderPass::ScreenCameras);
        // Drawn before the blur, so this camera's canvases are smeared along with its scene.
        ui_->DrawCanvases(runtime, cam, width_, height_, stats_);
        EndPass(RenderPass::InterfaceDraw);
        if (offscreen != nullptr) {
            // The picture so far (this camera over the ones before it) is smeared back onto
            // the screen; the copy also resolves a multisampled screen.
            gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, screen);
            // The blur reads from this copy because a shader cannot reliably sample the texture it
            // is drawing into.
            gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, offscreen->fbo);
            gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                                GL_NEAREST);
            blur_.Apply(screen, width_, height_, *blur, blurSamples);
            EndPass(RenderPass::ScreenCameras);
        }
    }
    // The overlay interface goes on top of the smoothed picture, so its texts stay sharp.
    GLuint overlay = screen;
    // The unsmoothed screen is the default; it remains the shown picture when smoothing is off or
    // its target cannot be made.
    shown_ = &screen_;
    if (QualitySettings::Of(runtime).current().smoothEdges) {
        if (const GpuTarget* smoothed = smooth_.Target(width_, height_)) {
            smooth_.Apply(screen_.color, width_, height_);
            overlay = smoothed->fbo;
            shown_ = smoothed;
        }
    }
    EndPass(RenderPass::SmoothEdges);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, overlay);
    gl_.Viewport(0, 0, width_, height_);
    ui_->DrawCanvases(runtime, nullptr, width_, height_, stats_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    EndPass(RenderPass::InterfaceDraw);

    // Runs at frames 600, 1200 and so on, after drawing, so no copy is freed in the middle of a
    // frame.
    if (frames_ % kSweepEveryFrames == 0) {
        meshes_.Sweep();
        textures_.Sweep();
    }
}

void GlRenderer::PresentToWindow(int windowWidth, int windowHeight) {
    if (!ready_ || picture().fbo == 0) {
        return;
    }
    if (passTimes_.enabled()) {
        gl_.Finish();
        // Restarted so that the time since DrawFrame ended is not counted as presenting.
        passStart_ = PassTimes::Clock::now();
    }
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, picture().fbo);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The picture is stretched to the window with linear filtering, so the two sizes may differ.
    gl_.BlitFramebuffer(0, 0, picture().width, picture().height, 0, 0, windowWidth, windowHeight,
                        GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    EndPass(RenderPass::Present);
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba) const {
    if (!ready_ || picture().fbo == 0) {
        return false;
    }
    const int width = picture().width;
    const int height = picture().height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(height));
    gl_.BindFramebuffer(GL_FRAMEBUFFER, picture().fbo);
    // Rows are read without padding, matching the row size used for raw.
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // OpenGL's rows start at the bottom; pictures start at the top.
    rgba.resize(raw.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 4, output row 0 comes from raw row 3 and row 3 from raw row 0.
        std::copy_n(
            raw.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row),
            row, rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    }
    // The window shows no transparency; a picture of it should not either.
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    return true;
}

bool GlRenderer::SaveScreenshot(Runtime& runtime, const std::string& path) {
    if (!ready_) {
        Log::Error("RENDER", "screenshot " + path + ": no renderer");
        return false;
    }
    // Draws a fresh frame whatever drawEveryFrame says, so the file shows the current state.
    DrawFrame(runtime);
    std::vector<uint8_t> rgba;
    if (!ReadPixels(rgba)) {
        return false;
    }
    if (!PngWriter::Write(path, picture().width, picture().height, rgba)) {
        return false;
    }
    Log::Info("RENDER", "screenshot " + path + " (" + std::to_string(width_) + "x" +
                            std::to_string(height_) + ")");
    return true;
}

}  // namespace engine
