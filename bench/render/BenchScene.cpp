/*
 * Lays out a fixed scene for both render benchmarks: the constructor stores the boxes and widgets,
 * and static functions compute the colours and the places of movers, lines and emitters on
 * request. Those functions read no stored state, so the same index and time give each caller the
 * same answer, in whatever order they are called. Positions come from index arithmetic with no
 * random numbers, so each construction yields the same layout.
 */
#include "bench/render/BenchScene.h"

#include <cmath>

namespace bench {

BenchScene::BenchScene() {
    // The centre sits half the thickness below zero, so the top face is at y = 0, where the
    // buildings stand.
    boxes.push_back({{0.0f, -0.5f, 0.0f}, {260.0f, 1.0f, 200.0f}, 0});
    // A 50 x 40 grid of buildings of varied heights.
    for (int i = 0; i < kStaticBoxes; ++i) {
        const int gx = i % 50;
        const int gz = i / 50;
        // Heights run from 2 to 24: i = 1 gives 37 % 23 = 14, so h = 16, and a centre at y = 8
        // puts the base on the ground.
        const float h = 2.0f + static_cast<float>((i * 37) % 23);
        boxes.push_back({{static_cast<float>(gx) * 4.8f - 118.0f, h * 0.5f,
                          static_cast<float>(gz) * 4.8f - 90.0f},
                         {3.0f, h, 3.0f},
                         1 + i % (kBoxColours - 1)});
    }
    // A HUD-like interface: a grid of panels and buttons and 50 labels.
    for (int i = 0; i < kImages; ++i) {
        const float x = static_cast<float>(i % 20) * 90.0f - 855.0f;
        const float y = static_cast<float>(i / 20) * 70.0f - 500.0f;
        widgets.push_back({{x, y}, {80.0f, 60.0f}, {0.1f, 0.3f + 0.005f * i, 0.6f, 0.8f}, ""});
    }
    for (int i = 0; i < kTexts; ++i) {
        const float x = static_cast<float>(i % 10) * 180.0f - 810.0f;
        const float y = static_cast<float>(i / 10) * 60.0f + 200.0f;
        widgets.push_back(
            {{x, y}, {170.0f, 50.0f}, {1, 1, 1, 1}, "Label " + std::to_string(1000 + i)});
    }
}

engine::Color BenchScene::BoxColour(int i) {
    static constexpr engine::Color kColours[kBoxColours] = {
        {0.35f, 0.4f, 0.35f, 1}, {0.8f, 0.8f, 0.85f, 1}, {0.6f, 0.65f, 0.75f, 1},
        {0.75f, 0.6f, 0.5f, 1},  {0.5f, 0.55f, 0.6f, 1}, {0.9f, 0.85f, 0.7f, 1},
        {0.45f, 0.5f, 0.65f, 1}, {0.7f, 0.72f, 0.7f, 1}};
    return kColours[i % kBoxColours];
}

engine::Color BenchScene::MoverColour(int i) {
    static constexpr engine::Color kColours[kMoverColours] = {{0.9f, 0.2f, 0.2f, 1},
                                                              {0.2f, 0.8f, 0.3f, 1},
                                                              {0.95f, 0.8f, 0.1f, 1},
                                                              {0.3f, 0.4f, 0.95f, 1}};
    return kColours[i % kMoverColours];
}

engine::Vector3 BenchScene::MoverPosition(int i, float t) {
    // The index is also the starting angle in radians, which spreads the movers out. Their
    // heights, 28 to 36, stay above the tallest building.
    const float a = t * (0.3f + 0.01f * static_cast<float>(i % 17)) + static_cast<float>(i);
    const float r = 20.0f + static_cast<float>(i % 40) * 2.0f;
    return {std::cos(a) * r, 28.0f + static_cast<float>(i % 9), std::sin(a) * r * 0.8f};
}

engine::Vector3 BenchScene::LinePoint(int line, int point) {
    // Odd points shift 3 units in x, so the line zigzags as it climbs from y = 20 to 38.
    const float x = static_cast<float>(line) * 10.0f - 95.0f;
    return {x + static_cast<float>(point % 2) * 3.0f, 20.0f + static_cast<float>(point) * 2.0f,
            static_cast<float>(point) * 4.0f - 20.0f};
}

engine::Vector3 BenchScene::EmitterPosition(int system) {
    return {static_cast<float>(system) * 30.0f - 60.0f, 25.0f, -20.0f};
}

}  // namespace bench
