#pragma once

// The desktop window: an SDL2 window with an OpenGL 3.3 context, the real-time frame loop,
// SDL events fed to the input layer, and pictures of the screen.
//
// How the command line uses it:
//
//   Play in a window (`glacivar`):
//       if (!app::ProbeDisplay(&why)) { app::PrintNoDisplay(why); return 1; }  // before the game
//       app::WindowOptions options;              // 1280x720, vsync, real frame times
//       return app::RunWindow(runtime, options); // until the window closes or the game quits
//   With no display it prints one line (pointing to --headless and xvfb-run) and returns 1.
//
//   A picture after a scripted run (`glacivar --screenshot FILE.png [--seconds S]`):
//       options.requireDisplay = false;  // SDL's offscreen driver is fine for a picture
//       options.hidden = true;
//       options.fixedStep = 1.0f / 60.0f;  // the same frames as a headless run
//       options.maxSeconds = S;
//       options.screenshotPath = "FILE.png";
//       options.beforeFrame = [&](app::GameWindow& w, float step) { return script.Step(w, step); };
//       return app::RunWindow(runtime, options);  // 1 when the picture could not be written
//   The script's `screenshot FILE` calls window.SaveScreenshot(FILE) from beforeFrame.
//
//   Or drive frames yourself:
//       auto window = app::GameWindow::Open(runtime, options, &error);
//       while (window->PumpEvents()) { runtime.Frame(step); window->Present(); }
//       window->SaveScreenshot("shot.png");
//
// The runtime must outlive the window. The window adds the renderer as a runtime system
// (it draws in the frame's rendering step) and removes it when it closes; it adds the
// Input service if the runtime has none and replaces its bindings with app/KeyBindings.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/KeyBindings.h"
#include "platform/render/gl/GlRenderer.h"

struct SDL_Window;
union SDL_Event;
namespace engine {
class Runtime;
class Input;
}  // namespace engine

namespace app {

class GameWindow;

struct WindowOptions {
    std::string title = "Glacivar";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // desktop fullscreen; F11 toggles it while playing
    bool resizable = true;
    bool vsync = true;
    // Setting: while the window is not focused the game runs at time scale 0; the scale it
    // had comes back with the focus.
    bool pauseOnFocusLoss = false;
    // Refuse to play without a real display (SDL's offscreen and dummy drivers).
    bool requireDisplay = true;
    bool hidden = false;
    // The camera follows the mouse without a button held (relative mouse mode); Tab
    // toggles it while playing.
    bool captureMouse = false;
    // > 0: every frame advances by this many seconds (reproducible runs); 0: real frame times.
    float fixedStep = 0.0f;
    // > 0: the loop ends after this many seconds of frames.
    float maxSeconds = 0.0f;
    // Written once the loop has ended.
    std::string screenshotPath;
    // Runs before each frame with the frame's step; returning false ends the loop.
    std::function<bool(GameWindow&, float)> beforeFrame;
};

class GameWindow {
public:
    // Null with the reason in error ("no display ...") when no window can be had.
    static std::unique_ptr<GameWindow> Open(engine::Runtime& runtime, const WindowOptions& options,
                                            std::string* error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Hands the waiting SDL events to the input layer; false once the window was closed.
    bool PumpEvents();
    // One SDL event, as PumpEvents hands it on (tests inject events through it).
    void Handle(const SDL_Event& event);
    // Shows the frame the renderer drew.
    void Present();
    // Makes the window's GL context current again (after a benchmark drew in another).
    void MakeCurrent();
    // Draws the scene as it stands and writes a PNG of the window's drawable size.
    bool SaveScreenshot(const std::string& path);

    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // A captured mouse turns the camera without a button held (Tab toggles it).
    void SetMouseCapture(bool on);
    bool mouseCaptured() const { return mouseCaptured_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Vsync was asked for but the driver refused it: the loop caps the frame rate itself.
    bool pacesFrames() const { return paceFrames_; }
    // The SDL video driver in use ("x11", "wayland", "offscreen").
    std::string videoDriver() const;
    engine::GlRenderer& renderer() { return renderer_; }
    engine::Input& input() { return *input_; }
    ActionPresser& actions() { return *actions_; }

private:
    GameWindow(engine::Runtime& runtime, const WindowOptions& options);
    bool Create(std::string* error);
    void UpdateSize();
    void FocusChanged(bool focused);
    void ApplyScreenSleep();

    engine::Runtime& runtime_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    engine::Input* input_ = nullptr;
    std::unique_ptr<ActionPresser> actions_;
    engine::GlRenderer renderer_;
    bool fullscreen_ = false;
    bool mouseCaptured_ = false;
    bool paceFrames_ = false;
    bool rightHeld_ = false;
    bool leftHeld_ = false;
    float mouseDx_ = 0.0f;
    float mouseDy_ = 0.0f;
    float pixelScaleX_ = 1.0f;  // drawable pixels per window unit (HiDPI)
    float pixelScaleY_ = 1.0f;
    int width_ = 0;
    int height_ = 0;
    bool pausedForFocus_ = false;
    float scaleBeforeFocusLoss_ = 1.0f;
    bool sdlStarted_ = false;
    std::optional<bool> screenKeptOn_;  // what the screen saver was last told
};

// Whether a visible window can be had, without opening one: a played game checks this
// before building itself, so a machine without a display gets one line and nothing else.
bool ProbeDisplay(std::string* error);
// The one line for that case, on stderr, pointing to --headless and xvfb-run.
void PrintNoDisplay(const std::string& why);

// Plays in a window until it is closed, the game quits or maxSeconds ran out; writes the
// screenshot if one was asked for. 0 on success, 1 when there is no window or no picture.
int RunWindow(engine::Runtime& runtime, const WindowOptions& options);

}  // namespace app
