#include "app/Game.h"

#include "content/Scenes.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Log.h"

namespace app {

Game::Game(const Options& options, std::string dataDir)
    : dataDir_(std::move(dataDir)), runtime_(std::make_unique<engine::Runtime>()) {
    engine::Log::SetFile(dataDir_ + "/glacivar.log");
    engine::Log::Info("APP", "data directory " + dataDir_ + ", platform " + options.platform);
    engine::Runtime& rt = *runtime_;
    rt.AddService<engine::PlayerPrefs>(dataDir_ + "/prefs.sqlite3");
    content::RegisterScenes(rt);
    rt.LoadScene(0);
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
