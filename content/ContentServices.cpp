/*
 * Completes the runtime's set of services, each added only if none is found, so whatever the app
 * installed earlier is kept and repeated calls add no second one. The order matters for the
 * settings, which need the preference store's path, and for the mixer, which needs an audio
 * system.
 */
#include "content/ContentServices.h"

#include <filesystem>

#include "content/ContentTables.h"
#include "core/GameSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipSynthesizer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Localization.h"

namespace content {

void EnsureServices(engine::Runtime& runtime) {
    if (runtime.FindService<engine::Localization>() == nullptr) {
        InstallLocalization(runtime.AddService<engine::Localization>());
    }
    if (runtime.FindService<game::GameSettings>() == nullptr) {
        // The settings file sits in the data directory, beside the preference store; a store
        // kept in memory has no directory, so the built-in addresses serve.
        const auto* prefs = runtime.FindService<engine::PlayerPrefs>();
        // A store at "data/prefs.json" makes "data" the directory to load from.
        if (prefs != nullptr && !prefs->Path().empty()) {
            runtime.AddService<game::GameSettings>(
                game::GameSettings::Load(std::filesystem::path(prefs->Path()).parent_path()));
        }
    }
    // Comes after the block above, so settings loaded from the file are already registered.
    game::GameSettings::Of(runtime);
    if (runtime.FindService<engine::ClipLibrary>() == nullptr) {
        runtime.AddService<engine::ClipLibrary>(engine::ClipSynthesizer().SynthesizeAll());
    }
    if (runtime.FindService<engine::AudioSystem>() == nullptr) {
        runtime.AddService<engine::AudioSystem>();
    }
    // Outside the checks, so an audio system the app supplied gets these groups too.
    engine::AudioMixer& mixer = runtime.Service<engine::AudioSystem>().mixer();
    mixer.AddGroup("Music");
    mixer.AddGroup("GameSound");
    mixer.ExposeParameter("musicVolume", "Music");
    mixer.ExposeParameter("gameSound", "GameSound");
}

}  // namespace content
