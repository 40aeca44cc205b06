/*
 * Runs audio sources through whole runtime frames and checks them from two sides: what the source
 * and system report (playing, position, voice count) and what the silent backend really heard. A
 * test sets up a source, starts it, advances time in steps of 0.125 seconds, then compares. The
 * backend's audible count and peak build up over the whole test, so tests that look at a later
 * stretch take a count first or reset the peak. A stopped voice still sounds for a short fade,
 * which is why those checks allow a few frames instead of none.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, AClipPlaysOnceForItsLengthThenStops) {
    AudioSource* source = MakeSource(Constant(0.5));
    source->Play();
    Run(0.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    // One second has now run in eight steps. The 0.5 second clip accounts for 22050 audible
    // frames, while the backend has mixed all 44100, the rest of them silent.
    Run(0.75);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(static_cast<double>(silent->framesAudible()), 0.5 * kRate, 1.0);
    EXPECT_EQ(silent->framesMixed(), static_cast<uint64_t>(1.0 * kRate));
    EXPECT_NEAR(silent->peak(), 0.5f, 1e-6f);
    EXPECT_EQ(audio->voiceCount(), 0);
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
    // 0.3 seconds is no multiple of the 0.125 step, so the loop point falls inside a frame. Two
    // seconds wrap the clip six times, and a gap at any wrap would lower the audible count.
    AudioSource* source = MakeSource(Constant(0.3), true);
    source->Play();
    Run(2.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(static_cast<double>(silent->framesAudible()), 2.0 * kRate, 1.0);
    EXPECT_LT(source->time(), 0.3f);

    source->Stop();
    const uint64_t atStop = silent->framesAudible();
    Run(1.0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LE(static_cast<double>(silent->framesAudible() - atStop), kFadeFrames);
}

TEST_F(AudioSourceTest, LoopingCanBeSwitchedWhilePlaying) {
    // The eye-fire sound: play, then set to loop; later stop and switch looping off.
    AudioSource* source = MakeSource(Constant(0.25));
    source->Play();
    source->loop = true;
    Run(1.0);
    EXPECT_TRUE(source->isPlaying());
    // Switching the loop off lets the current pass run out instead of cutting it. Half a second is
    // twice the clip's length, so the pass must have ended by then.
    source->loop = false;
    Run(0.5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesTheSpeed) {
    AudioSource* source = MakeSource(Constant(0.5));
    source->pitch = 2.0f;
    source->Play();
    // At double pitch the half-second clip is used up in 0.25 seconds, which is exactly two steps.
    Run(0.25);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(audibleSeconds(), 0.25, 2.0 / kRate);
}

TEST_F(AudioSourceTest, TheMixerGroupScalesAndSilences) {
    AudioSource* source = MakeSource(Constant(1.0), true);
    source->outputAudioMixerGroup = "Music";
    source->volume = 0.8f;
    audio->mixer().SetFloat("musicVolume", -20.0f);
    source->Play();
    Run(0.5);
    // Clip value, source volume and group gain multiply: 0.5 * 0.8 * 0.1 = 0.04.
    EXPECT_NEAR(silent->peak(), 0.5f * 0.8f * 0.1f, 1e-5f);

    audio->mixer().SetFloat("musicVolume", -80.0f);
    Run(0.125);  // the level glides down within this frame
    const uint64_t silentFrom = silent->framesAudible();
    Run(0.5);
    EXPECT_EQ(silent->framesAudible(), silentFrom);
    EXPECT_TRUE(source->isPlaying());  // silenced, not stopped

    // The group returns to full level, so the silence measured below can come from the mute alone.
    audio->mixer().SetFloat("musicVolume", 0.0f);
    source->mute = true;
    Run(0.25);
    // The peak keeps the loudest value heard so far. It is reset only after the mute has had time
    // to take hold, or the earlier sound would still show in it.
    silent->ResetPeak();
    Run(0.25);
    EXPECT_EQ(silent->peak(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEveryActivationAndDeactivationStops) {
    // Created inactive so that playOnAwake, which MakeSource turns off, can be turned on before
    // the first activation. The source then starts within SetActive itself, before another frame
    // runs.
    AudioSource* source = MakeSource(Constant(1.0), true, false);
    source->playOnAwake = true;
    Run(0.25);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(silent->framesAudible(), 0u);

    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    Run(0.5);
    EXPECT_NEAR(audibleSeconds(), 0.5, 1.0 / kRate);

    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    const uint64_t atStop = silent->framesAudible();
    Run(0.5);
    EXPECT_LE(static_cast<double>(silent->framesAudible() - atStop), kFadeFrames);

    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);  // from the top again

    // Disabling the component alone stops it too, with its object still active.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, WithoutPlayOnAwakeActivationStaysQuiet) {
    AudioSource* source = MakeSource(Constant(1.0), true, false);
    source->gameObject()->SetActive(true);
    Run(0.25);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(silent->framesAudible(), 0u);
}

TEST_F(AudioSourceTest, ADestroyedSourceFallsSilent) {
    AudioSource* source = MakeSource(Constant(1.0), true);
    source->Play();
    Run(0.25);
    runtime.Destroy(source->gameObject());
    Run(0.125);  // the destroy takes effect at the end of this frame
    const uint64_t afterDestroy = silent->framesAudible();
    Run(0.5);
    EXPECT_LE(static_cast<double>(silent->framesAudible() - afterDestroy), kFadeFrames);
    EXPECT_EQ(audio->voiceCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndStopCutsThemToo) {
    AudioSource* source = MakeSource(Constant(1.0, 0.25f), true);
    source->Play();
    // Each one-shot adds 0.5 * 0.5 = 0.25 to the loop's 0.25, so the three voices peak at 0.75.
    // That stays under full scale, where clamping would hide a wrong sum.
    source->PlayOneShot(Constant(0.25, 0.5f), 0.5f);
    source->PlayOneShot(Constant(0.25, 0.5f), 0.5f);
    Run(0.125);
    EXPECT_EQ(audio->voiceCount(), 3);
    EXPECT_NEAR(silent->peak(), 0.25f + 2 * 0.25f, 1e-6f);
    Run(0.25);
    EXPECT_EQ(audio->voiceCount(), 1);  // the one-shots have ended, the loop goes on
    EXPECT_TRUE(source->isPlaying());

    // A one-shot alone keeps the source playing until it ends.
    source->Stop();
    source->PlayOneShot(Constant(0.25));
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Run(0.125);
    EXPECT_EQ(audio->voiceCount(), 0);
}

TEST_F(AudioSourceTest, AOneShotBeyondTheLimitReplacesTheOldest) {
    AudioSource* source = MakeSource(nullptr);
    for (int i = 0; i < AudioSource::kMaxOneShots; ++i) {
        source->PlayOneShot(Constant(1.0));
    }
    // The start times are spread so the voices can be told apart: the first batch starts at 0 and
    // the extra one at 0.5. At 0.625 the count is still at the limit, since the extra took an old
    // voice's place. At 1.25 the one-second clips of the first batch are over, while the extra is
    // only 0.75 in.
    Run(0.5);
    source->PlayOneShot(Constant(1.0));
    Run(0.125);
    EXPECT_EQ(audio->voiceCount(), AudioSource::kMaxOneShots);
    Run(0.625);  // the first ones have ended; the newest plays on
    EXPECT_EQ(audio->voiceCount(), 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioSource* source = MakeSource(Constant(1.0));
    source->Play();
    Run(0.25);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Run(1.0);
    // A second passed while paused, yet the position has not moved. The half second after UnPause
    // then brings it to 0.75.
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->UnPause();
    Run(0.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
}

TEST_F(AudioSourceTest, SoundRunsInRealTimeWhenTheGameIsPaused) {
    AudioSource* source = MakeSource(Constant(0.5));
    source->Play();
    runtime.SetTimeScale(0.0f);
    Run(1.0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(audibleSeconds(), 0.5, 1.0 / kRate);
}

TEST_F(AudioSourceTest, AnInactiveSourceOrAMissingClipPlaysNothing) {
    LogCapture log;
    AudioSource* inactive = MakeSource(Constant(1.0), false, false);
    inactive->Play();
    inactive->PlayOneShot(Constant(1.0));
    AudioSource* empty = MakeSource(nullptr);
    empty->Play();
    empty->PlayOneShot(nullptr);
    Run(0.25);
    EXPECT_FALSE(inactive->isPlaying());
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_EQ(silent->framesAudible(), 0u);
    // Four calls play nothing but only three are logged: of the two on the source without a clip,
    // one is refused without a line.
    EXPECT_EQ(log.lines.size(), 3u);  // two refusals on the inactive one, one for no clip
}

TEST_F(AudioSourceTest, ASourceMadeBeforeTheAudioSystemJoinsItWhenItPlays) {
    // A second runtime without audio, because the fixture's own already has the system before any
    // source exists.
    Runtime bare;
    GameObject* o = bare.CreateObject("Early");
    auto* source = o->AddComponent<AudioSource>();
    auto backend = std::make_unique<SilentAudioBackend>();
    SilentAudioBackend* late = backend.get();
    bare.AddService<AudioSystem>(std::move(backend));
    source->clip = Constant(0.25);
    source->Play();
    bare.Frame(kStep);
    EXPECT_GT(late->framesAudible(), 0u);
}

TEST_F(AudioSourceTest, ADroppedClipIsFreedOnceNothingPlaysIt) {
    // Watches the clip without keeping it alive. Once the inner scope closes, the test holds no
    // reference, so whatever still owns the clip is on the playing side.
    std::weak_ptr<const AudioClip> watch;
    {
        AudioClipPtr clip = Constant(0.25);
        watch = clip;
        MakeSource(nullptr)->PlayOneShot(clip);
    }
    Run(0.125);
    EXPECT_FALSE(watch.expired());  // still sounding
    // The clip ends 0.25 seconds in; the remaining frames give the audio side time to let go of
    // it.
    Run(0.5);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
