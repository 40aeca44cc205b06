/*
 * Keeps a single component as the game's sound control, sending volume levels to the mixer and
 * short clips to a shared effects channel. Awake claims the static instance, Start then copies the
 * stored levels from the preferences into the mixer, and later volume changes go straight to the
 * mixer without being stored. The sound and music switches work the other way round: they write
 * preferences and leave the mixer as it is. Rope and transformation sounds are delayed calls
 * looked up by name, so the constructor binds their handlers first.
 */
#include "audio/SoundManager.h"

#include <string>
#include <string_view>

#include "core/GameUtils.h"
#include "platform/audio/AudioMixer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace game {
namespace {

constexpr float kRopeDelay = 0.2f;
constexpr float kTransformationDelay = 0.3f;

// Tests whether the object is active, not whether audio is playing, because the loops are switched
// by activating their objects.
bool IsSounding(const engine::Ref<engine::AudioSource>& source) {
    return source && source->gameObject()->activeInHierarchy();
}

}  // namespace

SoundManager* SoundManager::_instance = nullptr;

SoundManager::SoundManager() {
    // These names must match the strings passed to Invoke in PlayRopeSound and
    // PlayTransformationSound.
    Bind("RopeSoundEffect", &SoundManager::RopeSoundEffect);
    Bind("TransformationSoundEffect", &SoundManager::TransformationSoundEffect);
}

SoundManager* SoundManager::Instance(engine::Runtime& runtime) {
    if (_instance == nullptr) {
        // Covers a caller that arrives before Awake has run. Awake then finds _instance already
        // equal to this and does nothing more. The result is null when the scene holds no such
        // component.
        if (SoundManager* found = runtime.FindObjectOfType<SoundManager>()) {
            found->Register();
        }
    }
    return _instance;
}

void SoundManager::Register() {
    _instance = this;
    runtime().DontDestroyOnLoad(gameObject());
}

void SoundManager::Awake() {
    if (_instance == nullptr) {
        Register();
    } else if (_instance != this) {
        // A second copy, such as one from a scene loaded again, removes its whole object, so the
        // first copy keeps its state.
        runtime().Destroy(gameObject());
    }
}

void SoundManager::Start() {
    // A copy that lost the claim in Awake must not touch the mixer.
    if (_instance == this) {
        SetDefaults();
    }
}

void SoundManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving instance.
    if (_instance == this) {
        _instance = nullptr;
    }
}

engine::PlayerPrefs& SoundManager::prefs() const {
    return runtime().Service<engine::PlayerPrefs>();
}

// Names are compared by content, not by pointer. Anything other than MusicParameter takes the
// GameSound group, so a third parameter would need its own case here. Null means that the group is
// not assigned.
engine::AudioMixer* SoundManager::MixerFor(const char* parameter) const {
    // Both groups sit on the same mixer; each level is reached through its own group.
    const engine::AudioMixerGroup* group =
        std::string_view(parameter) == MusicParameter ? MusicVolume : GameSound;
    return group != nullptr ? group->audioMixer : nullptr;
}

void SoundManager::SetLevel(const char* parameter, float decibels) {
    if (engine::AudioMixer* mixer = MixerFor(parameter)) {
        mixer->SetFloat(parameter, decibels);
    } else {
        engine::Log::Warning("AUDIO", std::string("no mixer group for ") + parameter);
    }
}

float SoundManager::Level(const char* parameter) const {
    // Without a mixer the result stays 0 dB, the same number as full volume.
    float decibels = 0.0f;
    if (const engine::AudioMixer* mixer = MixerFor(parameter)) {
        mixer->GetFloat(parameter, decibels);
    }
    return decibels;
}

void SoundManager::SetDefaults() {
    const engine::PlayerPrefs& store = prefs();
    SetLevel(MusicParameter, store.GetFloat(GameUtils::BG_MUSIC_VOLUME, 0.0f));
    SetLevel(GameSoundParameter, store.GetFloat(GameUtils::SOUND_VOLUME, 0.0f));
}

// Brings back the stored levels, for example after StopSoundForLoading has silenced the mixer.
void SoundManager::SetPreviuosValues() {
    SetDefaults();
}

void SoundManager::StartMainMenuLoop() {
    if (MainBackgroundLoop) {
        MainBackgroundLoop->gameObject()->SetActive(true);
    }
}

void SoundManager::StopMainMenuLoop() {
    if (MainBackgroundLoop) {
        MainBackgroundLoop->gameObject()->SetActive(false);
    }
}

void SoundManager::StartGamePlayLoop() {
    if (GamePlayLoop) {
        GamePlayLoop->gameObject()->SetActive(true);
    }
}

void SoundManager::StopGamePlayLoop() {
    if (GamePlayLoop) {
        GamePlayLoop->gameObject()->SetActive(false);
    }
}

void SoundManager::ChangeMusicVolume(float value) {
    SetLevel(MusicParameter, value);
}

void SoundManager::ChangeSoundVolume(float value) {
    SetLevel(GameSoundParameter, value);
}

void SoundManager::StoreSwitch(const char* switchKey, const char* levelKey, int value) {
    // The mixer keeps its level; the stored one applies at the next SetDefaults().
    engine::PlayerPrefs& store = prefs();
    store.SetInt(switchKey, value);
    // A value other than 0 or 1 is still stored under the switch key but leaves the stored level
    // unchanged. Switching off stores -80 dB, switching on 0 dB.
    if (value == 1) {
        store.SetFloat(levelKey, 0.0f);
    } else if (value == 0) {
        store.SetFloat(levelKey, SilentDecibels);
    }
    store.Save();
}

void SoundManager::SetSoundPref(int value) {
    StoreSwitch(GameUtils::SOUND, GameUtils::SOUND_VOLUME, value);
}

void SoundManager::SetMusicPref(int value) {
    StoreSwitch(GameUtils::MUSIC, GameUtils::BG_MUSIC_VOLUME, value);
}

int SoundManager::GetSoundPref() const {
    // A player who has never touched the switch counts as having sound on.
    return prefs().GetInt(GameUtils::SOUND, 1);
}

int SoundManager::GetMusicPref() const {
    return prefs().GetInt(GameUtils::MUSIC, 1);
}

void SoundManager::SetBackgroundMusicPitch(float value) {
    if (MainBackgroundLoop) {
        MainBackgroundLoop->pitch = value;
    }
}

void SoundManager::PlayOnEffects(const engine::AudioClipPtr& clip) {
    // A missing clip or a disabled channel drops the sound silently, so callers need no checks of
    // their own. One-shots overlap, so a click does not cut a scream short.
    if (clip != nullptr && SoundEffects && SoundEffects->isActiveAndEnabled()) {
        SoundEffects->PlayOneShot(clip);
    }
}

void SoundManager::PlayButtonClickSound() {
    PlayOnEffects(ButtonClick);
}

void SoundManager::PlaySuccess() {
    PlayOnEffects(SuccessClip);
}

void SoundManager::PlayFailure() {
    PlayOnEffects(FailureClip);
}

void SoundManager::PlayScreamSound() {
    PlayOnEffects(Scream);
}

void SoundManager::PlayRopeSound() {
    Invoke("RopeSoundEffect", kRopeDelay);
}

void SoundManager::RopeSoundEffect() {
    PlayOnEffects(RopeThrowSound);
}

void SoundManager::PlayTransformationSound() {
    Invoke("TransformationSoundEffect", kTransformationDelay);
}

void SoundManager::TransformationSoundEffect() {
    PlayOnEffects(CharacterTransformationSound);
}

void SoundManager::StartEyesFireSound() {
    if (!SoundEffects) {
        return;
    }
    // The eye-fire loop takes over the channel's own clip, while one-shots bring theirs with each
    // call.
    SoundEffects->clip = EyeFireSound;
    SoundEffects->Play();
    SoundEffects->loop = true;
}

void SoundManager::StopEyesFireSound() {
    if (!SoundEffects) {
        return;
    }
    // Stopping the channel also cuts any short sound still playing on it.
    SoundEffects->Stop();
    SoundEffects->loop = false;
}

void SoundManager::StopSuccess() {}

void SoundManager::StopSoundForLoading() {
    // Only the mixer is silenced. The preferences keep the player's levels, so SetDefaults can
    // restore them.
    ChangeSoundVolume(SilentDecibels);
    ChangeMusicVolume(SilentDecibels);
}

void SoundManager::DumpState(engine::DumpWriter& out) const {
    out.Field("MainBackgroundLoop", IsSounding(MainBackgroundLoop));
    out.Field("GamePlayLoop", IsSounding(GamePlayLoop));
    // The loop flag tells the eye fire from one-shots, which play on the same channel without
    // setting it.
    out.Field("EyeFire", SoundEffects && SoundEffects->loop && SoundEffects->isPlaying());
    out.Field(MusicParameter, Level(MusicParameter));
    out.Field(GameSoundParameter, Level(GameSoundParameter));
    out.Field("MainBackgroundLoopPitch", MainBackgroundLoop ? MainBackgroundLoop->pitch : 1.0f);
}

}  // namespace game
