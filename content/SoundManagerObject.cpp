/*
 * Assembles the sound manager object: a root with the manager, child audio sources, named clips
 * from the clip library and groups from the mixer. Library and audio system are optional services;
 * without them the object is still built, with null clips or unset groups.
 */
#include "content/SoundManagerObject.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

// The music flag decides looping, play on awake and the starting state together.
engine::AudioSource* Source(engine::Runtime& runtime, engine::GameObject* root, const char* name,
                            engine::AudioClipPtr clip, const char* group, bool music) {
    engine::GameObject* o = runtime.CreateObject(name, root->transform());
    auto* source = o->AddComponent<engine::AudioSource>();
    source->clip = std::move(clip);
    source->outputAudioMixerGroup = group;
    source->loop = music;
    source->playOnAwake = music;
    if (music) {
        // Since play on awake is set, activating the object is what starts the loop.
        o->SetActive(false);  // the scenes switch their loop on
    }
    return source;
}

}  // namespace

game::SoundManager* BuildSoundManager(engine::Runtime& runtime) {
    const engine::ClipLibrary* clips = runtime.FindService<engine::ClipLibrary>();
    // A missing library yields null here, so the assignments below need no checks of their own.
    auto clip = [clips](const char* name) {
        return clips != nullptr ? clips->Find(name) : nullptr;
    };
    engine::GameObject* root = runtime.CreateObject("SoundManager");
    auto* sm = root->AddComponent<game::SoundManager>();
    sm->MainBackgroundLoop =
        Source(runtime, root, "MainBackgroundLoop", clip("menuLoop"), "Music", true);
    sm->GamePlayLoop = Source(runtime, root, "GamePlayLoop", clip("gameplayLoop"), "Music", true);
    // Effects share this source, which starts with no clip and does not loop.
    sm->SoundEffects = Source(runtime, root, "SoundEffects", nullptr, "GameSound", false);
    sm->ButtonClick = clip("click");
    sm->SuccessClip = clip("success");
    sm->FailureClip = clip("failure");
    sm->Scream = clip("scream");
    sm->RopeThrowSound = clip("rope");
    sm->CharacterTransformationSound = clip("transformation");
    sm->EyeFireSound = clip("eyeFire");
    if (auto* audio = runtime.FindService<engine::AudioSystem>()) {
        sm->MusicVolume = audio->mixer().FindGroup("Music");
        sm->GameSound = audio->mixer().FindGroup("GameSound");
    }
    return sm;
}

}  // namespace content
