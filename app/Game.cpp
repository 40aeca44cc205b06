#include "app/Game.h"

#include <memory>

#include "app/KeyBindings.h"
#include "content/GameServices.h"
#include "content/Scenes.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Log.h"
#include "platform/services/PlatformInfo.h"

namespace app {

Game::Game(const Options& options, std::string dataDir)
    : dataDir_(std::move(dataDir)), runtime_(std::make_unique<engine::Runtime>()) {
    engine::Log::SetFile(dataDir_ + "/glacivar.log");
    engine::Log::Info("APP", "data directory " + dataDir_);
    engine::Runtime& rt = *runtime_;
    content::GameServicesConfig services;
    services.dataDir = dataDir_;
    services.platform = options.platform;
    // Only a played window opens addresses in the desktop's browser and makes sound; other
    // runs note the addresses and stay silent.
    const bool played = options.mode == RunMode::Window;
    services.addresses = played ? engine::UrlOpener::Mode::Launch : engine::UrlOpener::Mode::Record;
    services.sound = played;
    services.screenWidth = options.width;
    services.screenHeight = options.height;
    content::InstallGameServices(rt, services);
    // After the input layer and the interface: the movement keys and stick drive a vehicle.
    rt.AddService<VehicleStickPresser>(rt);
    engine::Log::Info("APP",
                      std::string("playing as ") + rt.Service<engine::PlatformInfo>().name());
    content::RegisterScenes(rt);
    content::StartGame(rt);
}

Game::~Game() {
    Shutdown();
}

bool Game::CanSave(std::string* why) const {
    const auto* prefs = runtime_->FindService<engine::PlayerPrefs>();
    if (prefs != nullptr && prefs->IsPersistent()) {
        return true;
    }
    *why = "cannot save in data directory " + dataDir_ + ": the preference store " + dataDir_ +
           "/prefs.sqlite3 cannot be written (see " + dataDir_ + "/glacivar.log)";
    return false;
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
