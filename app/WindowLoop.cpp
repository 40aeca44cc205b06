/*
 * Opens an SDL2 window with an OpenGL 3.3 core context and runs the runtime's frames in it.
 * RunWindow opens the window, and each round then pumps SDL events into the input layer, steps the
 * runtime, in which the renderer is registered as a system, and presents the result. Held buttons,
 * mouse movement and the pixel scale are kept in the window between events, because one event
 * alone does not say enough. Startup follows a strict order of SDL, window, context, renderer and
 * input, and the destructor undoes it backwards. Failures come back as a short reason.
 */
#include "app/WindowLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/KeyBindings.h"
#include "platform/input/Input.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceServices.h"

namespace app {
namespace {

// Mouse movement is scaled as if the picture were this many pixels high, so the same share of the
// window height turns the camera equally at any resolution.
constexpr float kReferenceHeight = 1080.0f;

// These SDL drivers start without a screen, so a successful SDL start alone does not prove that a
// player sees anything. Null, meaning no driver at all, counts as invisible and is tested first
// because strcmp needs a real string.
bool IsInvisibleDriver(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0;
}

// Create and ProbeDisplay share this text, so both report the case in the same words.
constexpr const char* kNoDisplayNamed = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";

// Reads the environment only and connects to nothing: true means a display is named, not that it
// answers. An empty variable counts as unset.
bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = SDL_getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

// With only an X display named, SDL is kept to X11: its Wayland probe would complain on
// the terminal about a missing runtime directory.
void PreferNamedDriver() {
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    // An explicit SDL_VIDEODRIVER keeps the last word. Both callers have already made sure that a
    // display or that variable is set, so the hint is reached only with DISPLAY set.
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && (wayland == nullptr || *wayland == '\0')) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
}

// Second attempt after a failed start. The hint replaces an earlier x11 one and has to be set
// before SDL picks its driver.
bool InitOffscreen() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) == 0;
}

// A plain function, so that its address can be given to the renderer as the loader for GL entry
// points.
void* LoadGl(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

}  // namespace

GameWindow::GameWindow(engine::Runtime& runtime, const WindowOptions& options)
    : runtime_(runtime), options_(options) {}

// Construction has two steps because a constructor cannot return a reason. When Create fails, the
// unique_ptr destroys the half-built window, and the destructor checks how far the context, window
// and SDL got. Plain new is used because make_unique cannot reach the private constructor.
std::unique_ptr<GameWindow> GameWindow::Open(engine::Runtime& runtime, const WindowOptions& options,
                                             std::string* error) {
    std::unique_ptr<GameWindow> window(new GameWindow(runtime, options));
    if (!window->Create(error)) {
        return nullptr;
    }
    return window;
}

// Each stage needs the one before it, so keep the order. Every failure leaves through fail, which
// fills error only if the caller passed one.
bool GameWindow::Create(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    // No display named at all: do not let SDL probe for one (its Wayland probe complains on
    // the terminal); a picture goes straight to the offscreen driver.
    if (!DisplayNamed() && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        if (options_.requireDisplay) {
            return fail(kNoDisplayNamed);
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
        PreferNamedDriver();
    }
    // The click that gives the window focus also arrives as a normal click instead of being
    // swallowed.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL turns the screen saver off by default when video starts. This leaves it on until
    // ApplyScreenSleep decides.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        // Copied before the offscreen attempt, which could overwrite SDL's error text. The message
        // then names the reason the real display failed.
        const std::string why = SDL_GetError();
        // A picture needs no screen: SDL's offscreen driver renders without one.
        const bool tryOffscreen =
            !options_.requireDisplay && SDL_getenv("SDL_VIDEODRIVER") == nullptr;
        if (!tryOffscreen || !InitOffscreen()) {
            return fail("no display (" + why + ")");
        }
    }
    // Set before any later return, so that the destructor balances the successful start even when
    // the rest of Create fails.
    sdlStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL can start well and still show nothing, for example with SDL_VIDEODRIVER=dummy, which
    // ends here as "no display (only SDL's dummy video driver)".
    if (options_.requireDisplay && IsInvisibleDriver(driver)) {
        return fail(std::string("no display (only SDL's ") + (driver ? driver : "no") +
                    " video driver)");
    }

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own targets

    // With high DPI allowed, the drawable can have more pixels than the window has units.
    // UpdateSize measures both for that reason.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options_.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    // Hidden wins over fullscreen. The flag is set here so that the first F11 leaves fullscreen
    // instead of asking for it again.
    if (options_.fullscreen && !options_.hidden) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        fullscreen_ = true;
    }
    // Sizes of zero or less become 1.
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options_.width), std::max(1, options_.height), flags);
    if (window_ == nullptr) {
        return fail(std::string("no window (") + SDL_GetError() + ")");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        return fail(std::string("no OpenGL 3.3 context (") + SDL_GetError() + ")");
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // The swap interval belongs to the current context, hence the call after MakeCurrent. A
    // non-zero result means the driver refused, so pacing is switched on only when vsync was
    // wanted and refused. With vsync off by choice the loop runs unpaced.
    const bool wantVsync = options_.vsync && !options_.hidden;
    // Without a working vsync a played window paces itself (see RunWindow).
    paceFrames_ = wantVsync && SDL_GL_SetSwapInterval(1) != 0;
    if (!wantVsync) {
        SDL_GL_SetSwapInterval(0);
    }
    if (!renderer_.Init(&LoadGl)) {
        return fail("the OpenGL renderer could not start");
    }
    // Nobody sees a hidden window's frames: only pictures of it are drawn.
    renderer_.drawEveryFrame = !options_.hidden;
    if (options_.captureMouse) {
        SetMouseCapture(true);
    }

    // An Input that the runtime already has is reused, along with whatever state it holds. The
    // window keeps a plain pointer and does not remove the service when it closes.
    input_ = runtime_.FindService<engine::Input>();
    if (input_ == nullptr) {
        input_ = &runtime_.AddService<engine::Input>();
    }
    ApplyBindings(*input_);
    actions_ = std::make_unique<ActionPresser>(runtime_, *input_);
    // Writes to both input_ and renderer_, so it comes after they are ready, and before the
    // renderer joins the runtime so that the first frame already has a size.
    UpdateSize();
    runtime_.AddSystem(&renderer_);
    engine::Log::Info("WINDOW", std::string("window on the ") + (driver ? driver : "?") +
                                    " driver, " + std::to_string(width_) + "x" +
                                    std::to_string(height_) +
                                    (paceFrames_ ? ", no vsync: paced to 60 fps" : ""));
    return true;
}

// The renderer leaves the runtime first, so no later frame calls into it. Its Shutdown needs the
// context current, and the context goes before the window and the window before SDL. The member
// renderer_ itself is destroyed only after this body, when the context no longer exists.
GameWindow::~GameWindow() {
    runtime_.RemoveSystem(&renderer_);
    if (context_ != nullptr) {
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
        renderer_.Shutdown();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }
}

std::string GameWindow::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d != nullptr ? d : "";
}

// Passes one drawable size to the renderer, the input layer and the render world, which have to
// agree. A 1280x720 window with a 2560x1440 drawable gets a scale of 2, so a mouse at x 640 lies
// at pixel 1280. Sizes are at least 1, and an empty window size gives scale 1 instead of a
// division by zero.
void GameWindow::UpdateSize() {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    pixelScaleX_ = ww > 0 ? static_cast<float>(width_) / static_cast<float>(ww) : 1.0f;
    pixelScaleY_ = wh > 0 ? static_cast<float>(height_) / static_cast<float>(wh) : 1.0f;
    renderer_.SetDrawableSize(width_, height_);
    input_->SetScreenSize(width_, height_);
    engine::RenderWorld::Of(runtime_).screenSize = {static_cast<float>(width_),
                                                    static_cast<float>(height_)};
}

void GameWindow::SetFullscreen(bool on) {
    // SDL returns 0 on success. After a refusal the flag stays as it was, so the next F11 asks for
    // the same change again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = on;
        UpdateSize();
    }
}

void GameWindow::SetMouseCapture(bool on) {
    if (options_.hidden) {
        return;  // a picture run has no mouse
    }
    // The flag follows what SDL accepted, not what was asked. In relative mode SDL keeps reporting
    // movement even where the cursor would have hit the window's edge.
    if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0) {
        mouseCaptured_ = on;
    }
}

void GameWindow::FocusChanged(bool focused) {
    if (!focused) {
        // Keys let go while the window was away would stay held for ever.
        actions_->ReleaseAll(engine::InputSource::Keyboard);
        actions_->ReleaseAll(engine::InputSource::Gamepad);
        input_->ReleaseAll(engine::InputSource::Keyboard);
        input_->ReleaseAll(engine::InputSource::Gamepad);
        // No event supplies a position here, so the pointer is lifted where the input layer last
        // saw it.
        if (leftHeld_) {
            input_->PointerUp(input_->mousePosition());
            leftHeld_ = false;
        }
        rightHeld_ = false;
        // Guards against two losses in a row: the second would save our own 0 as the scale to
        // bring back. If the game had already stopped time itself, 0 is saved and 0 comes back.
        if (options_.pauseOnFocusLoss && !pausedForFocus_) {
            scaleBeforeFocusLoss_ = runtime_.timeScale();
            runtime_.SetTimeScale(0.0f);
            pausedForFocus_ = true;
        }
    } else if (pausedForFocus_) {
        pausedForFocus_ = false;
        // Only undo our own pause: a scale the game set meanwhile stays.
        if (runtime_.timeScale() == 0.0f) {
            runtime_.SetTimeScale(scaleBeforeFocusLoss_);
        }
    }
}

// Keys and pad buttons go to the input layer under SDL's names, and also to the action presser
// when a binding exists. A key without a binding still reaches the input layer.
void GameWindow::Handle(const SDL_Event& e) {
    engine::Input& in = *input_;
    const char* key = nullptr;
    // SDL reports the mouse in window units. They become drawable pixels first, and the input
    // layer then converts those to its own coordinates.
    auto toScreen = [&](int x, int y) {
        return in.FromWindowPixels(static_cast<float>(x) * pixelScaleX_,
                                   static_cast<float>(y) * pixelScaleY_);
    };
    switch (e.type) {
        case SDL_KEYDOWN:
            // SDL repeats key-down while a key is held. Letting repeats through would flip
            // fullscreen or mouse capture back and forth.
            if (e.key.repeat != 0) {
                break;
            }
            if (e.key.keysym.sym == SDLK_F11) {
                SetFullscreen(!fullscreen_);
                break;
            }
            if (e.key.keysym.sym == SDLK_TAB) {
                SetMouseCapture(!mouseCaptured_);
                break;
            }
            key = SDL_GetKeyName(e.key.keysym.sym);
            in.KeyDown(key);
            if (const char* action = ActionForKey(key)) {
                actions_->Down(action, engine::InputSource::Keyboard);
            }
            break;
        case SDL_KEYUP:
            // The presses of F11 and Tab never reached the input layer, so their releases are held
            // back too.
            if (e.key.keysym.sym != SDLK_F11 && e.key.keysym.sym != SDLK_TAB) {
                key = SDL_GetKeyName(e.key.keysym.sym);
                in.KeyUp(key);
                if (const char* action = ActionForKey(key)) {
                    actions_->Up(action, engine::InputSource::Keyboard);
                }
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                leftHeld_ = true;
                in.PointerDown(toScreen(e.button.x, e.button.y));
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                rightHeld_ = true;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                leftHeld_ = false;
                in.PointerUp(toScreen(e.button.x, e.button.y));
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                rightHeld_ = false;
            }
            break;
        case SDL_MOUSEMOTION:
            // A held left button drags like a finger; free movement is not a touch.
            if (leftHeld_) {
                in.PointerMove(toScreen(e.motion.x, e.motion.y));
            }
            // Movement adds up over all events of one pump. SDL's y grows downwards, so it is
            // subtracted: at scale 1, yrel values of -3 and -5 give +8, meaning up.
            if (rightHeld_ || mouseCaptured_) {
                mouseDx_ += static_cast<float>(e.motion.xrel) * pixelScaleX_;
                mouseDy_ -= static_cast<float>(e.motion.yrel) * pixelScaleY_;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL also sends this event for pads plugged in before the start, and a pad has to be
            // opened before its buttons and axes report. Here which is a device index, while on
            // removal it is an instance id.
            SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
                SDL_GameControllerClose(pad);
            }
            // A pad that is gone sends no button releases. The release names only the source, not
            // the pad.
            actions_->ReleaseAll(engine::InputSource::Gamepad);
            in.ReleaseAll(engine::InputSource::Gamepad);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(e.cbutton.button))) {
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                in.GamepadButton(name, down);
                if (const char* action = ActionForPadButton(name)) {
                    if (down) {
                        actions_->Down(action, engine::InputSource::Gamepad);
                    } else {
                        actions_->Up(action, engine::InputSource::Gamepad);
                    }
                }
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (const char* name = SDL_GameControllerGetStringForAxis(
                    static_cast<SDL_GameControllerAxis>(e.caxis.axis))) {
                // SDL's axis range is lopsided: -32768 / 32767 is slightly below -1 and is
                // clamped, while 32767 gives exactly 1.
                in.GamepadAxis(name,
                               std::fmax(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f));
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // One resize can send both events. UpdateSize measures afresh each time, so
                // running it twice does no harm.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    FocusChanged(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    FocusChanged(true);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// The game asks the device to keep the screen on while it plays (or to follow the system's
// setting); on the desktop that is the screen saver. Applied only when the wish changes.
void GameWindow::ApplyScreenSleep() {
    const auto* device = runtime_.FindService<engine::DeviceServices>();
    const bool keepOn = device != nullptr && device->keepsScreenOn();
    // The optional is empty at first, so the first call always tells SDL something. Without a
    // device service the screen saver is allowed.
    if (screenKeptOn_.has_value() && *screenKeptOn_ == keepOn) {
        return;
    }
    screenKeptOn_ = keepOn;
    if (keepOn) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

// Closing the window does not cut the pump short: the remaining events are still handled and the
// axes still set before false is returned.
bool GameWindow::PumpEvents() {
    mouseDx_ = 0.0f;
    mouseDy_ = 0.0f;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (e.type == SDL_QUIT) {
            open = false;
            continue;
        }
        Handle(e);
    }
    ApplyScreenSleep();
    // The camera axes from the mouse, in the input layer's units for pointer movement.
    const float k = input_->pointerAxisSensitivity * kReferenceHeight /
                    static_cast<float>(std::max(1, height_));
    // Set on every pump, even to 0, so that the camera stops when the mouse does. On a drawable
    // 2160 pixels high, 40 pixels of movement count as 20 times the sensitivity.
    input_->SetAxis("Mouse X", mouseDx_ * k, engine::InputSource::Keyboard);
    input_->SetAxis("Mouse Y", mouseDy_ * k, engine::InputSource::Keyboard);
    return open;
}

void GameWindow::Present() {
    if (options_.hidden) {
        return;
    }
    renderer_.PresentToWindow(width_, height_);
    // With vsync on, the wait for the display happens here.
    SDL_GL_SwapWindow(window_);
}

void GameWindow::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

bool GameWindow::SaveScreenshot(const std::string& path) {
    return renderer_.SaveScreenshot(runtime_, path);
}

// Follows the checks Create makes when a display is required, but without any offscreen fallback.
// It stops SDL video again, so the later start is a fresh one.
bool ProbeDisplay(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    if (!DisplayNamed() && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        return fail(kNoDisplayNamed);
    }
    PreferNamedDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("no display (") + SDL_GetError() + ")");
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool visible = !IsInvisibleDriver(driver);
    // Copied before SDL shuts down, because the driver's name belongs to SDL.
    const std::string name = driver != nullptr ? driver : "no";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // fail runs only when the driver is invisible, and it returns false itself.
    return visible || fail("no display (only SDL's " + name + " video driver)");
}

void PrintNoDisplay(const std::string& why) {
    std::fprintf(stderr,
                 "glacivar: %s; run with --headless, or give it a virtual display: xvfb-run -a "
                 "glacivar\n",
                 why.c_str());
}

// However the loop ends, control reaches the screenshot below while the window and its context
// still exist.
int RunWindow(engine::Runtime& runtime, const WindowOptions& options) {
    std::string error;
    std::unique_ptr<GameWindow> window = GameWindow::Open(runtime, options, &error);
    if (!window) {
        PrintNoDisplay(error);
        return 1;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double elapsed = 0.0;
    while (window->PumpEvents()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float real = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        const float step = options.fixedStep > 0.0f ? options.fixedStep : real;
        // Stopping here skips the frame, so a final picture shows the state that the previous
        // frame and this callback left.
        if (options.beforeFrame && !options.beforeFrame(*window, step)) {
            break;
        }
        runtime.Frame(step);
        window->Present();
        // Sums the steps, not wall-clock time, so a fixed-step run ends after the same number of
        // frames on any machine. The small allowance below keeps rounding in the sum from adding
        // one more frame.
        elapsed += step;
        if (window->pacesFrames()) {
            // No vsync to wait for: do not spin faster than the display would show.
            constexpr double kFrameSeconds = 1.0 / 60.0;
            // Counts the callback, the frame and the swap. If they took 10 ms, 6.67 ms remain and
            // the cast cuts that to a 6 ms delay.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            if (spent < kFrameSeconds) {
                SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
            }
        }
        if (runtime.quitRequested() ||
            (options.maxSeconds > 0.0f && elapsed + 1e-6 >= options.maxSeconds)) {
            break;
        }
    }
    if (!options.screenshotPath.empty() && !window->SaveScreenshot(options.screenshotPath)) {
        return 1;
    }
    return 0;
}

}  // namespace app
