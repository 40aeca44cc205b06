#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class AudioMixer;
class PlayerPrefs;
class Runtime;
}  // namespace engine

namespace game {

// The game's music and interface sounds: two music loops switched by activating their
// objects, one effects channel for short sounds and the eye-fire loop, and two exposed mixer
// levels in decibels (0 full, -80 silent). Lives for the whole run, like GameManager.
class SoundManager : public engine::Component {
public:
    static constexpr const char* MusicParameter = "musicVolume";
    static constexpr const char* GameSoundParameter = "gameSound";
    static constexpr float SilentDecibels = -80.0f;

    engine::Ref<engine::AudioSource> MainBackgroundLoop;
    engine::Ref<engine::AudioSource> GamePlayLoop;
    engine::Ref<engine::AudioSource> SoundEffects;
    engine::AudioClipPtr ButtonClick;
    engine::AudioClipPtr SuccessClip;
    engine::AudioClipPtr FailureClip;
    engine::AudioClipPtr Scream;
    engine::AudioClipPtr RopeThrowSound;
    engine::AudioClipPtr CharacterTransformationSound;
    engine::AudioClipPtr EyeFireSound;
    // Groups of the mixer that exposes "musicVolume" and "gameSound".
    engine::AudioMixerGroup* MusicVolume = nullptr;
    engine::AudioMixerGroup* GameSound = nullptr;

    static SoundManager* _instance;
    static SoundManager* Instance() { return _instance; }
    // Finds, registers and keeps the component when asked before its creation step.
    static SoundManager* Instance(engine::Runtime& runtime);

    SoundManager();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetDefaults();
    void SetPreviuosValues();
    void StartMainMenuLoop();
    void StopMainMenuLoop();
    void StartGamePlayLoop();
    void StopGamePlayLoop();
    void ChangeMusicVolume(float value);
    void ChangeSoundVolume(float value);
    void SetSoundPref(int value);
    void SetMusicPref(int value);
    int GetSoundPref() const;
    int GetMusicPref() const;
    void SetBackgroundMusicPitch(float value);
    void PlayButtonClickSound();
    void PlaySuccess();
    void PlayFailure();
    void PlayScreamSound();
    void PlayRopeSound();
    void PlayTransformationSound();
    void StartEyesFireSound();
    void StopEyesFireSound();
    void StopSuccess();
    void StopSoundForLoading();

    const char* StateName() const override { return "SoundManager"; }
    void DumpState(engine::DumpWriter& out) const override;

private:
    void Register();
    void RopeSoundEffect();
    void TransformationSoundEffect();
    void PlayOnEffects(const engine::AudioClipPtr& clip);
    engine::AudioMixer* MixerFor(const char* parameter) const;
    void SetLevel(const char* parameter, float decibels);
    float Level(const char* parameter) const;
    void StoreSwitch(const char* switchKey, const char* levelKey, int value);
    engine::PlayerPrefs& prefs() const;
};

}  // namespace game
