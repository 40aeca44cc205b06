#include "content/ContentServices.h"

#include "content/ContentTables.h"
#include "core/GameSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipSynthesizer.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Localization.h"

namespace content {

void EnsureServices(engine::Runtime& runtime) {
    if (runtime.FindService<engine::Localization>() == nullptr) {
        InstallLocalization(runtime.AddService<engine::Localization>());
    }
    game::GameSettings::Of(runtime);
    if (runtime.FindService<engine::ClipLibrary>() == nullptr) {
        runtime.AddService<engine::ClipLibrary>(engine::ClipSynthesizer().SynthesizeAll());
    }
    if (runtime.FindService<engine::AudioSystem>() == nullptr) {
        runtime.AddService<engine::AudioSystem>();
    }
    engine::AudioMixer& mixer = runtime.Service<engine::AudioSystem>().mixer();
    mixer.AddGroup("Music");
    mixer.AddGroup("GameSound");
    mixer.ExposeParameter("musicVolume", "Music");
    mixer.ExposeParameter("gameSound", "GameSound");
}

}  // namespace content
