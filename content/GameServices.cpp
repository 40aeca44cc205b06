#include "content/GameServices.h"

#include <memory>

#include "content/ContentServices.h"
#include "core/GameSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipSynthesizer.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/ColliderPointer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Toast.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiSystem.h"
#include "services/InstallServices.h"

namespace content {

void InstallGameServices(engine::Runtime& rt, const GameServicesConfig& config) {
    if (rt.FindService<engine::PlayerPrefs>() == nullptr) {
        if (config.dataDir.empty()) {
            rt.AddService<engine::PlayerPrefs>(engine::PlayerPrefs::InMemory());
        } else {
            rt.AddService<engine::PlayerPrefs>(config.dataDir + "/prefs.sqlite3");
        }
    }
    if (config.prepareStore) {
        config.prepareStore(rt.Service<engine::PlayerPrefs>());
    }
    if (rt.FindService<engine::DeviceServices>() == nullptr) {
        rt.AddService<engine::DeviceServices>(rt, config.addresses);
    }
    // Input first: the interface reads the pointer from it at the start of each frame.
    engine::Input* input = rt.FindService<engine::Input>();
    if (input == nullptr) {
        input = &rt.AddService<engine::Input>();
        // The window resizes this; a headless run lays the interface out at the asked size.
        input->SetScreenSize(config.screenWidth, config.screenHeight);
    }
    if (rt.FindService<engine::UiSystem>() == nullptr) {
        rt.AddService<engine::UiSystem>(rt, *input);
    }
    // The platform's short messages ("No Internet Available"), drawn over the interface.
    if (rt.FindService<engine::Toast>() == nullptr) {
        rt.AddService<engine::Toast>();
    }
    if (rt.FindService<engine::TweenService>() == nullptr) {
        rt.AddService<engine::TweenService>();
    }
    if (rt.FindService<engine::PhysicsWorld>() == nullptr) {
        rt.AddService<engine::PhysicsWorld>();
    }
    // Presses that no widget takes reach the colliders under them (the big map's plane).
    engine::ColliderPointer::Install(rt);
    // Rebuilt from the walkable geometry of each scene once it has loaded.
    if (rt.FindService<engine::NavMesh>() == nullptr) {
        engine::NavMesh& navigation = rt.AddService<engine::NavMesh>();
        // A big scene's mesh is built once per machine and loaded on later starts.
        if (!config.dataDir.empty()) {
            navigation.SetCacheDirectory(config.dataDir + "/navigation");
        }
    }
    // Only a played window makes sound; a machine without a sound card falls back to
    // silence inside the audio system.
    if (config.sound && rt.FindService<engine::AudioSystem>() == nullptr) {
        rt.AddService<engine::AudioSystem>(std::make_unique<engine::SdlAudioBackend>());
    }
    if (!config.allClips && rt.FindService<engine::ClipLibrary>() == nullptr) {
        engine::ClipLibrary clips;
        clips.Add(engine::ClipSynthesizer().Click());
        rt.AddService<engine::ClipLibrary>(std::move(clips));
    }
    if (rt.FindService<game::GameSettings>() == nullptr) {
        game::GameSettings settings = config.dataDir.empty()
                                          ? game::GameSettings::Defaults()
                                          : game::GameSettings::Load(config.dataDir);
        if (config.adjustSettings) {
            config.adjustSettings(settings);
        }
        rt.AddService<game::GameSettings>(std::move(settings));
    }
    // Settings, platform, adverts, analytics, notifications and the reward clock.
    game::InstallServices(rt, config.dataDir, config.platform);
    EnsureServices(rt);
}

}  // namespace content
