/*
 * Drives SoundManager on a Runtime with in-memory preferences, a mixer of two groups and a few
 * synthesized clips, then compares preferences, mixer levels and audio sources. Levels are in
 * decibels, with 0 as full and -80 as silent. The on/off switches write a level to the
 * preferences, starting up or SetPreviuosValues brings the stored levels to the mixer, and the
 * volume calls change the mixer alone. Each test runs a frame after making the manager, so that it
 * has started before it is checked.
 */
#include "audio/SoundManager.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynthesizer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/FrameDriver.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SoundManagerTest : public ::testing::Test {
protected:
    // The groups and their exposed parameters must exist before MakeSoundManager, which looks the
    // groups up by name.
    SoundManagerTest() {
        prefs_ = &runtime_.AddService<engine::PlayerPrefs>(engine::PlayerPrefs::InMemory());
        audio_ = &runtime_.AddService<engine::AudioSystem>();
        engine::AudioMixer& mixer = audio_->mixer();
        mixer.AddGroup("Music");
        mixer.AddGroup("GameSound");
        mixer.ExposeParameter("musicVolume", "Music");
        mixer.ExposeParameter("gameSound", "GameSound");
    }
    // The short clips only: the music loops take long to make in debug builds, and any
    // looping clip shows what the loops do.
    static void SetUpTestSuite() {
        const engine::ClipSynthesizer synth;
        clips_.Add(synth.Click());
        clips_.Add(synth.Rope());
        clips_.Add(synth.EyeFire());
    }
    // Without this the static library would hold its clips until the program ends.
    static void TearDownTestSuite() { clips_ = {}; }

    // Builds the manager as a scene would: a root object with one child object per source, and
    // every reference the tests need filled in. The success and failure clips are left out on
    // purpose.
    SoundManager* MakeSoundManager() {
        engine::GameObject* root = runtime_.CreateObject("SoundManager");
        auto* sm = root->AddComponent<SoundManager>();
        auto makeSource = [&](const char* name, engine::AudioClipPtr clip, bool loop) {
            engine::GameObject* o = runtime_.CreateObject(name, root->transform());
            auto* source = o->AddComponent<engine::AudioSource>();
            source->clip = std::move(clip);
            source->loop = loop;
            // A music loop waits on an inactive object with playOnAwake set, so switching the
            // object on starts the music and switching it off ends it.
            source->playOnAwake = loop;
            if (loop) {
                o->SetActive(false);
            }
            return source;
        };
        sm->MainBackgroundLoop = makeSource("MainBackgroundLoop", clips_.Find("click"), true);
        sm->GamePlayLoop = makeSource("GamePlayLoop", clips_.Find("rope"), true);
        sm->SoundEffects = makeSource("SoundEffects", nullptr, false);
        sm->ButtonClick = clips_.Find("click");
        sm->RopeThrowSound = clips_.Find("rope");
        sm->EyeFireSound = clips_.Find("eyeFire");
        sm->MusicVolume = audio_->mixer().FindGroup("Music");
        sm->GameSound = audio_->mixer().FindGroup("GameSound");
        return sm;
    }

    float Level(const char* parameter) const {
        // No test expects 123, so a failed read cannot pass for a real level.
        float db = 123.0f;
        EXPECT_TRUE(audio_->mixer().GetFloat(parameter, db));
        return db;
    }

    // Static because SetUpTestSuite fills it before any fixture object exists; the tests then
    // share the clips.
    static engine::ClipLibrary clips_;
    engine::Runtime runtime_;
    engine::PlayerPrefs* prefs_ = nullptr;
    engine::AudioSystem* audio_ = nullptr;
};

engine::ClipLibrary SoundManagerTest::clips_;

TEST_F(SoundManagerTest, StartAppliesTheStoredLevels) {
    prefs_->SetFloat("_bgMusicVolume", -80.0f);
    SoundManager* sm = MakeSoundManager();
    // Nothing is stored for the sound level, so the mixer is moved off 0 first. The 0 found below
    // must then come from the manager's start and not from the mixer's own initial value.
    audio_->mixer().SetFloat("gameSound", -20.0f);
    runtime_.Frame(kFrame);
    EXPECT_EQ(SoundManager::Instance(), sm);
    EXPECT_FLOAT_EQ(Level("musicVolume"), -80.0f);
    EXPECT_FLOAT_EQ(Level("gameSound"), 0.0f);  // absent: full level
    EXPECT_EQ(sm->GetSoundPref(), 1);
    // The switch and the level are separate keys: music reads as on, the default, although its
    // stored level is silent.
    EXPECT_EQ(sm->GetMusicPref(), 1);
}

TEST_F(SoundManagerTest, SwitchesStoreTheirLevelOnlyForZeroAndOne) {
    struct Case {
        int value;
        float stored;  // -1 stands for "left as it was" (seeded with -37)
    };
    SoundManager* sm = MakeSoundManager();
    runtime_.Frame(kFrame);
    // 2 and -1 are stored as the switch's value like any other number, but they leave both levels
    // at the seeded -37.
    for (const Case c : {Case{1, 0.0f}, Case{0, -80.0f}, Case{2, -37.0f}, Case{-1, -37.0f}}) {
        SCOPED_TRACE(c.value);
        // Seeded again on each pass, because the pass before may have overwritten the levels.
        prefs_->SetFloat("_soundVolume", -37.0f);
        prefs_->SetFloat("_bgMusicVolume", -37.0f);
        sm->SetSoundPref(c.value);
        sm->SetMusicPref(c.value);
        EXPECT_EQ(prefs_->GetInt("_Sound"), c.value);
        EXPECT_EQ(prefs_->GetInt("_Music"), c.value);
        EXPECT_FLOAT_EQ(prefs_->GetFloat("_soundVolume"), c.stored);
        EXPECT_FLOAT_EQ(prefs_->GetFloat("_bgMusicVolume"), c.stored);
        EXPECT_EQ(sm->GetSoundPref(), c.value);
        // The mixer waits for the next SetDefaults().
        EXPECT_FLOAT_EQ(Level("gameSound"), 0.0f);
    }
    // The last pass left both levels at -37. This call replaces only the sound level, so -80 and
    // -37 are what reaches the mixer.
    sm->SetSoundPref(0);
    sm->SetPreviuosValues();
    EXPECT_FLOAT_EQ(Level("gameSound"), -80.0f);
    EXPECT_FLOAT_EQ(Level("musicVolume"), -37.0f);
}

TEST_F(SoundManagerTest, VolumeChangesAndLoadingSilenceAreNotSaved) {
    SoundManager* sm = MakeSoundManager();
    runtime_.Frame(kFrame);
    sm->ChangeMusicVolume(-12.0f);
    sm->ChangeSoundVolume(-6.0f);
    EXPECT_FLOAT_EQ(Level("musicVolume"), -12.0f);
    EXPECT_FLOAT_EQ(Level("gameSound"), -6.0f);
    sm->StopSoundForLoading();
    EXPECT_FLOAT_EQ(Level("musicVolume"), -80.0f);
    EXPECT_FLOAT_EQ(Level("gameSound"), -80.0f);
    // The preferences started empty, so even a write of an unchanged or default level would show
    // up as a key.
    EXPECT_FALSE(prefs_->HasKey("_bgMusicVolume"));
    EXPECT_FALSE(prefs_->HasKey("_soundVolume"));
}

TEST_F(SoundManagerTest, MusicLoopsFollowTheirObjects) {
    SoundManager* sm = MakeSoundManager();
    runtime_.Frame(kFrame);
    sm->StartMainMenuLoop();
    // The source begins to play in the frame after its object is switched on.
    runtime_.Frame(kFrame);
    EXPECT_TRUE(sm->MainBackgroundLoop->isPlaying());
    EXPECT_FALSE(sm->GamePlayLoop->gameObject()->activeSelf());
    sm->SetBackgroundMusicPitch(1.25f);
    EXPECT_FLOAT_EQ(sm->MainBackgroundLoop->pitch, 1.25f);
    sm->StopMainMenuLoop();
    sm->StartGamePlayLoop();
    runtime_.Frame(kFrame);
    EXPECT_FALSE(sm->MainBackgroundLoop->gameObject()->activeSelf());
    EXPECT_TRUE(sm->GamePlayLoop->isPlaying());
    sm->StopGamePlayLoop();
    EXPECT_FALSE(sm->GamePlayLoop->gameObject()->activeSelf());
}

TEST_F(SoundManagerTest, ShortSoundsPlayOnlyWhenTheirClipIsThere) {
    SoundManager* sm = MakeSoundManager();
    runtime_.Frame(kFrame);
    // A missing clip must make these calls do nothing, and stopping a sound that never started
    // must be harmless too.
    sm->PlaySuccess();  // no clip assigned
    sm->PlayFailure();
    sm->StopSuccess();
    EXPECT_FALSE(sm->SoundEffects->isPlaying());
    sm->PlayButtonClickSound();
    EXPECT_TRUE(sm->SoundEffects->isPlaying());
}

TEST_F(SoundManagerTest, TheRopeSoundComesAfterItsDelay) {
    SoundManager* sm = MakeSoundManager();
    runtime_.Frame(kFrame);
    sm->PlayRopeSound();
    // The sound is still absent after 10 frames and present after 14, about 0.233 s, so the delay
    // must end between those two points.
    engine::testing::RunFrameSteps(runtime_, 10, kFrame);  // 0.167 s
    EXPECT_FALSE(sm->SoundEffects->isPlaying());
    engine::testing::RunFrameSteps(runtime_, 4, kFrame);
    EXPECT_TRUE(sm->SoundEffects->isPlaying());
}

TEST_F(SoundManagerTest, StoppingTheEyeFireCutsEveryShortSoundToo) {
    SoundManager* sm = MakeSoundManager();
    runtime_.Frame(kFrame);
    sm->StartEyesFireSound();
    sm->PlayButtonClickSound();
    // The click sounds on top of the eye fire: it replaces neither the source's clip nor its loop
    // setting.
    EXPECT_TRUE(sm->SoundEffects->loop);
    EXPECT_EQ(sm->SoundEffects->clip, sm->EyeFireSound);
    engine::testing::RunFrameSteps(runtime_, 120, kFrame);  // a looping clip keeps sounding
    EXPECT_TRUE(sm->SoundEffects->isPlaying());
    // The click and the eye fire share one source, so stopping that source silences both, and its
    // loop flag goes back to false.
    sm->PlayButtonClickSound();
    sm->StopEyesFireSound();
    EXPECT_FALSE(sm->SoundEffects->isPlaying());
    EXPECT_FALSE(sm->SoundEffects->loop);
}

TEST_F(SoundManagerTest, ALaterCopyRemovesItselfAndTheFirstSurvivesSceneLoads) {
    // Loading this scene makes a second manager, as returning to a scene that contains one would.
    runtime_.RegisterScene("Next", 1, [this](engine::Runtime&) { MakeSoundManager(); });
    SoundManager* first = MakeSoundManager();
    runtime_.Frame(kFrame);
    runtime_.LoadScene("Next");
    // Two frames leave time for the scene change and for the copy to remove itself.
    runtime_.Frame(kFrame);
    runtime_.Frame(kFrame);
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_EQ(runtime_.FindObjectsOfType<SoundManager>().size(), 1u);
    // The first manager lives in the persistent scene, which a scene load does not clear.
    EXPECT_EQ(first->gameObject()->scene(), &runtime_.persistentScene());
    // The source sits on a child object, so this shows that the children were kept along with the
    // root.
    EXPECT_TRUE(first->SoundEffects);
}

}  // namespace
}  // namespace game
