#include "app/Game.h"

#include <memory>

#include "content/ContentServices.h"
#include "content/Scenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Log.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/PlatformInfo.h"
#include "platform/services/Toast.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiSystem.h"
#include "services/InstallServices.h"

namespace app {

Game::Game(const Options& options, std::string dataDir)
    : dataDir_(std::move(dataDir)), runtime_(std::make_unique<engine::Runtime>()) {
    engine::Log::SetFile(dataDir_ + "/glacivar.log");
    engine::Log::Info("APP", "data directory " + dataDir_);
    engine::Runtime& rt = *runtime_;
    rt.AddService<engine::PlayerPrefs>(dataDir_ + "/prefs.sqlite3");
    // Only a played window opens addresses in the desktop's browser; other runs note them.
    rt.AddService<engine::DeviceServices>(rt, options.mode == RunMode::Window
                                                  ? engine::UrlOpener::Mode::Launch
                                                  : engine::UrlOpener::Mode::Record);
    // Input first: the interface reads the pointer from it at the start of each frame.
    auto& input = rt.AddService<engine::Input>();
    // The window resizes this; a headless run lays the interface out at the asked size.
    input.SetScreenSize(options.width, options.height);
    rt.AddService<engine::UiSystem>(rt, input);
    // The platform's short messages ("No Internet Available"), drawn over the interface.
    rt.AddService<engine::Toast>();
    rt.AddService<engine::TweenService>();
    rt.AddService<engine::PhysicsWorld>();
    // Rebuilt from the walkable geometry of each scene once it has loaded.
    rt.AddService<engine::NavMesh>();
    // Only a played window makes sound; headless runs and pictures stay silent. A machine
    // without a sound card falls back to silence inside the audio system.
    if (options.mode == RunMode::Window) {
        rt.AddService<engine::AudioSystem>(std::make_unique<engine::SdlAudioBackend>());
    }
    // Settings, platform, adverts, analytics, notifications and the reward clock.
    game::InstallServices(rt, dataDir_, options.platform);
    engine::Log::Info("APP",
                      std::string("playing as ") + rt.Service<engine::PlatformInfo>().name());
    content::EnsureServices(rt);
    content::RegisterScenes(rt);
    content::StartGame(rt);
}

Game::~Game() {
    Shutdown();
}

void Game::Shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    if (auto* prefs = runtime_->FindService<engine::PlayerPrefs>()) {
        prefs->Save();
    }
    runtime_.reset();
    engine::Log::SetFile("");
}

}  // namespace app
