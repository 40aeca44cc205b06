/*
 * Checks how an Animation component plays a clip of keyed tracks and events on an object and its
 * children. The fixture builds a hidden overlay carrying a one-second clip; showing it starts
 * playback, and the tests then advance the runtime in fixed steps and compare alpha, position,
 * colour and active state with the values expected between keys. Alpha rises from 0 to 1 in one
 * second, so it doubles as a clock for the clip. Settings such as the clip and its playback
 * options are changed before the overlay is shown, because that is when playback begins.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animation.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

constexpr float kStep = 0.02f;

class Ender : public Component {
public:
    // Binding the method under its name is what lets the clip's event, which holds only the text
    // "FadeDone", reach it.
    Ender() { Bind("FadeDone", &Ender::FadeDone); }
    void FadeDone() { ++calls; }
    int calls = 0;
};

// A full-screen overlay that fades to black over 1 s when shown, with a title that slides
// in and a light that blinks.
std::shared_ptr<PropertyClip> FadeClip() {
    auto clip = std::make_shared<PropertyClip>();
    clip->name = "BlackIn";
    clip->length = 1.0f;
    clip->AddFloatTrack("", AnimatedProperty::GroupAlpha, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    PropertyTrack& slide = clip->tracks.emplace_back();
    slide.path = "Title";
    slide.property = AnimatedProperty::LocalPosition;
    // A key is a time followed by four values, of which a position uses the first three. The slide
    // ends at 0.5 s, half way through the clip, so the tests can see a track hold its last key.
    slide.keys = {{0.0f, -100.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 20.0f, 0.0f, 0.0f}};
    PropertyTrack& tint = clip->tracks.emplace_back();
    tint.path = "Title";
    tint.property = AnimatedProperty::GraphicColor;
    tint.keys = {{0.0f, 1.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.5f, 1.0f, 1.0f}};
    // On until 0.25 s, off until 0.75 s, then on again.
    clip->AddFloatTrack("Light", AnimatedProperty::Active,
                        {{0.0f, 1.0f}, {0.25f, 0.0f}, {0.75f, 1.0f}});
    clip->events = {{1.0f, "FadeDone"}};
    return clip;
}

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        runtime.BeginBuild();
        overlay = runtime.CreateObject("BlackIn");
        group = overlay->AddComponent<CanvasGroup>();
        title = runtime.CreateObject("Title", overlay->transform());
        image = title->AddComponent<Image>();
        light = runtime.CreateObject("Light", overlay->transform());
        ender = overlay->AddComponent<Ender>();
        animation = overlay->AddComponent<Animation>();
        animation->clip = FadeClip();
        // Hidden before the build ends, so nothing plays until a test shows it.
        overlay->SetActive(false);
        runtime.EndBuild();
    }

    void Run(float seconds) { testing::RunSeconds(runtime, seconds, kStep); }

    Runtime runtime;
    GameObject* overlay = nullptr;
    GameObject* title = nullptr;
    GameObject* light = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    Ender* ender = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, ActivatingTheObjectPlaysTheClipFromTheStart) {
    // A value no key has at the start, to prove that showing the overlay overwrites it.
    group->alpha = 0.7f;
    overlay->SetActive(true);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "the first keys show at once";
    EXPECT_FLOAT_EQ(title->transform()->localPosition().x, -100.0f);

    // Thirteen steps of 0.02 s. The slide is at 0.26 / 0.5 = 52% of its way, so x is -100 + 52 =
    // -48, and red has fallen from 1 to 0.74.
    Run(0.26f);
    EXPECT_NEAR(group->alpha, 0.26f, 1e-4f);
    EXPECT_NEAR(title->transform()->localPosition().x, -48.0f, 0.01f);
    EXPECT_NEAR(image->color.a, 0.26f, 1e-4f);
    EXPECT_NEAR(image->color.r, 0.74f, 1e-4f);
    EXPECT_FALSE(light->activeSelf()) << "active keys step";
    // Now at 0.76 s: just past the light's last key, but short of the event at 1 s.
    Run(0.5f);
    EXPECT_TRUE(light->activeSelf());
    EXPECT_FLOAT_EQ(title->transform()->localPosition().y, 20.0f) << "held after its last key";
    EXPECT_EQ(ender->calls, 0);

    Run(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(animation->isPlaying()) << "once: stops on its last keys";
    EXPECT_EQ(ender->calls, 1);
    Run(1.0f);
    EXPECT_EQ(ender->calls, 1);

    // Shown again, it starts over.
    overlay->SetActive(false);
    overlay->SetActive(true);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    Run(1.1f);
    EXPECT_EQ(ender->calls, 2);
}

TEST_F(AnimationTest, LoopingUnscaledAndManualPlayback) {
    auto loop = std::make_shared<PropertyClip>(*FadeClip());
    loop->wrapMode = ClipWrap::Loop;
    animation->clip = loop;
    animation->useUnscaledTime = true;
    // Set before the overlay is shown, or showing it would already start the clip.
    animation->playAutomatically = false;
    overlay->SetActive(true);
    EXPECT_FALSE(animation->isPlaying());

    animation->Play();
    runtime.SetTimeScale(0.0f);  // a paused game still fades
    // Two full passes and half of a third: two events, and alpha back at 0.5.
    Run(2.5f);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    EXPECT_EQ(ender->calls, 2) << "each pass calls its event";
    animation->Stop();
    // Stopping leaves the values where they were; it neither rewinds nor jumps to the end.
    Run(0.2f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
}

TEST_F(AnimationTest, AFadeOverlayFadesFromTheMomentItIsShown) {
    // "BlackOut": shown at black, clear again after its second.
    animation->clip = PropertyClip::GroupFade("BlackOut", 1.0f, 0.0f, 1.0f);
    Run(2.0f);  // hidden meanwhile: nothing plays
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    overlay->SetActive(true);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Run(0.5f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, ATrackWhoseObjectIsMissingIsReportedAndSkipped) {
    auto clip = std::make_shared<PropertyClip>(*FadeClip());
    clip->AddFloatTrack("Nowhere", AnimatedProperty::GroupAlpha, {{0.0f, 1.0f}});
    animation->clip = clip;
    // Must exist before the overlay is shown, since the missing object is reported at that moment.
    LogCapture log;
    overlay->SetActive(true);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Nowhere"), std::string::npos);
    Run(0.5f);
    // The other tracks still play. Had the stray track been applied to the overlay itself, its
    // single key would have held alpha at 1.
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
