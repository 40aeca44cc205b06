/*
 * Draws small scenes in a real window and judges them by the pixels read back. A test places
 * objects, calls Draw, then samples the result with At for screen positions or AtWorld for scene
 * points. The fixture's picture buffer holds the bytes of the last frame read, so a change to the
 * scene shows only after another Draw. Most limits are loose ranges, while the checks for a
 * disabled blur and a saved file compare bytes exactly. The stb_image function bodies are also
 * compiled here, and a second definition in the same program would clash at link time.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RadialBlur.h"
#include "tests/platform/render/WindowTestFixture.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace engine {
namespace {

// Sums the three channels, so on a grey surface a difference of 150 means about 50 per channel.
int Brightness(const Pixel& p) {
    return p.r + p.g + p.b;
}

TEST_F(WindowTest, RedCubeIsRedAndTheSkyIsAbove) {
    Box({0, 1, 0}, Color::red());
    Draw();
    // Samples the near face: a cube 1 unit deep centred at z 0 has its front at -0.5.
    const Pixel centre = AtWorld({0, 1, -0.5f});
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);

    // The top row looks above the horizon: the sky gradient for that direction.
    const ViewRay up = camera->ViewportPointToRay({0.5f, 1.0f - 0.5f / kHeight});
    const Color expected = RenderSettings::Of(runtime).SkyColor(up.direction.y);
    EXPECT_LE(At(kWidth / 2, 0).DistanceTo(expected), 6);
    EXPECT_LE(At(3, 0).DistanceTo(RenderSettings::Of(runtime).SkyColor(
                  camera->ViewportPointToRay({3.5f / kWidth, 1.0f - 0.5f / kHeight}).direction.y)),
              6);
}

TEST_F(WindowTest, FogTurnsFarObjectsTowardsTheFogColour) {
    RenderSettings& settings = RenderSettings::Of(runtime);
    settings.fogColor = {0.9f, 0.9f, 0.95f, 1.0f};
    camera->farClipPlane = 60.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    // Against black, a sample that missed the far box could not pass for fog.
    camera->backgroundColor = Color::black();
    const Color dark{0.1f, 0.1f, 0.4f, 1.0f};
    Box({-1.5f, 1, 0}, dark);          // 6 units away: clear
    Box({6, 1, 50}, dark, {4, 4, 4});  // close to the far plane: nearly all fog
    Draw();
    const Pixel nearBox = AtWorld({-1.5f, 1, -0.5f});
    // The box is 4 deep and centred at z 50, so its near face is at 48.
    const Pixel farBox = AtWorld({6, 1, 48});
    EXPECT_GT(nearBox.DistanceTo(settings.fogColor), 100);
    EXPECT_LT(farBox.DistanceTo(settings.fogColor), 45);
    EXPECT_GT(Brightness(farBox), Brightness(nearBox) + 200) << "light fog lightens a dark box";

    // The same scene without fog shows that the far box's light colour came from the fog and not
    // from its lighting.
    settings.fog = false;
    Draw();
    EXPECT_GT(AtWorld({6, 1, 48}).DistanceTo(settings.fogColor), 100);
}

TEST_F(WindowTest, ShadowDarkensTheGroundByTheLightsStrength) {
    // From 8 up and 8 back, a 45 degree tilt aims at the origin. The line of sight to underBox
    // crosses height 3 at about z -3, in front of the floating box, which starts at z -1, so the
    // shadowed spot stays visible.
    camera->transform()->SetPosition({0, 8, -8});
    camera->transform()->SetEulerAngles({45, 0, 0});
    sun->transform()->SetEulerAngles({90, 0, 0});  // straight down
    Box({0, 0, 0}, Color::white(), {30, 0.2f, 30});
    Box({0, 3, 0}, Color::white(), {2, 0.5f, 2});
    QualitySettings::Of(runtime).SetQualityLevel(2);
    // The ground slab is 0.2 thick and centred at 0, so its top is at 0.1. The second point, at x
    // 6, is well clear of the floating box, which ends at x 1.
    const Vector3 underBox{0, 0.1f, 0};
    const Vector3 open{6, 0.1f, 0};

    sun->shadowStrength = 1.0f;
    Draw();
    const int fullShadow = Brightness(AtWorld(underBox));
    const int lit = Brightness(AtWorld(open));
    EXPECT_LT(fullShadow, lit - 150);

    sun->shadowStrength = 0.5f;
    Draw();
    const int halfShadow = Brightness(AtWorld(underBox));
    EXPECT_GT(halfShadow, fullShadow + 40);
    EXPECT_LT(halfShadow, lit - 40);

    sun->shadowStrength = 0.0f;
    Draw();
    EXPECT_NEAR(Brightness(AtWorld(underBox)), lit, 6);

    // The lowest quality level draws no shadows at all.
    sun->shadowStrength = 1.0f;
    // Strength is back at 1, so only the quality level can remove the shadow.
    QualitySettings::Of(runtime).SetQualityLevel(0);
    Draw();
    EXPECT_NEAR(Brightness(AtWorld(underBox)), lit, 6);
}

TEST_F(WindowTest, LinesAndParticlesDraw) {
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    auto* rope = runtime.CreateObject("Rope")->AddComponent<LineRenderer>();
    rope->startWidth = rope->endWidth = 0.3f;
    rope->startColor = rope->endColor = Color::green();
    rope->SetPositions({{-3, 2, 0}, {3, 2, 0}});

    runtime.BeginBuild();
    GameObject* fx = runtime.CreateObject("Sparks");
    fx->transform()->SetPosition({0, 0, 0});
    auto* sparks = fx->AddComponent<ParticleSystem>();
    sparks->rateOverTime = 0.0f;
    sparks->burstCount = 30;
    // No speed and a tiny radius keep all 30 particles piled up at the origin, which makes that
    // one spot bright and leaves its surroundings black.
    sparks->startSpeed = 0.0f;
    sparks->startSize = 0.6f;
    sparks->shapeRadius = 0.01f;
    runtime.EndBuild();
    // One frame is needed to emit the burst before anything can be drawn.
    runtime.Frame(0.02f);
    ASSERT_EQ(sparks->particleCount(), 30);
    Draw();
    const Pixel onLine = AtWorld({1, 2, 0});
    EXPECT_GT(onLine.g, 200);
    EXPECT_LT(onLine.r, 30);
    EXPECT_GT(Brightness(AtWorld({0, 0, 0})), 300) << "the sparks' centre is bright";
    EXPECT_LT(Brightness(AtWorld({2.5f, 0, 0})), 10) << "nothing beside them";

    // A cleared rope (both points at the origin) draws nothing.
    rope->SetPosition(0, Vector3::zero());
    rope->SetPosition(1, Vector3::zero());
    sparks->Stop(true, true);
    Draw();
    EXPECT_LT(Brightness(AtWorld({1, 2, 0})), 10);
}

TEST_F(WindowTest, RadialBlurSmearsTheEdgesAndKeepsTheMiddle) {
    // Thin stripes everywhere: a smear mixes them towards grey.
    for (int i = -12; i <= 12; ++i) {
        // Makes 25 stripes, 0.2 wide and 0.4 apart, from x -4.8 to 4.8. Even numbers are white;
        // negative odd ones leave a remainder of -1, which is also not 0, so they are black too.
        Box({static_cast<float>(i) * 0.4f, 1, 2}, i % 2 == 0 ? Color::white() : Color::black(),
            {0.2f, 8, 0.2f});
    }
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    Draw();
    // A copy is needed because the next Draw overwrites picture.
    const std::vector<uint8_t> sharp = picture;
    auto* blur = camera->gameObject()->AddComponent<RadialBlur>();
    blur->strength = 0.3f;
    Draw();
    auto diff = [&](int x, int y) {
        // Each pixel takes 4 bytes and rows follow one another without gaps; only the first
        // channel is compared.
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return std::abs(static_cast<int>(sharp[i]) - static_cast<int>(picture[i]));
    };
    int edge = 0;
    int middle = 0;
    for (int x = 0; x < 40; ++x) {
        // Taking the largest difference means one clearly smeared column is enough at the edge,
        // while in the middle not one of the 40 columns may change noticeably.
        edge = std::max(edge, diff(x, kHeight / 2));
        middle = std::max(middle, diff(kWidth / 2 - 20 + x, kHeight / 2));
    }
    EXPECT_GT(edge, 60);
    EXPECT_LT(middle, 8);

    blur->SetEnabled(false);
    Draw();
    // Every byte must match, so a disabled blur leaves no trace and the same scene draws the same
    // way twice.
    EXPECT_EQ(picture, sharp);
}

TEST_F(WindowTest, ScreenshotWritesAPngOfTheWindowSize) {
    Box({0, 1, 0}, Color::red());
    // The process id keeps test runs going on at the same time from writing to the same file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("glacivar_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(window->SaveScreenshot(path.string()));
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    // The buffer has no terminating zero, so its length is given. A missing or short file leaves
    // zeros in it and fails the comparison.
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 asks for four channels whatever the file stores, which matches the layout of
    // picture.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    window->renderer().ReadPixels(picture);
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), data))
        << "the file holds what was drawn";
    stbi_image_free(data);
    std::filesystem::remove(path);

    // A path that can't be written is reported through the return value.
    EXPECT_FALSE(window->SaveScreenshot("/nonexistent-dir/shot.png"));
}

}  // namespace
}  // namespace engine
