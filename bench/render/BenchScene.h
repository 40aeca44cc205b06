#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Color.h"
#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"

namespace bench {

// The benchmark's scene, described once so the engine side and the bare loop draw the
// same thing: a ground, a city of static boxes, moving balls, rope-like lines, particles
// and an interface of images and texts.
struct BenchScene {
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    static constexpr int kStaticBoxes = 2000;
    static constexpr int kMovers = 200;
    static constexpr int kLines = 20;
    static constexpr int kLinePoints = 10;
    static constexpr int kParticleSystems = 5;
    static constexpr int kParticlesEach = 100;
    static constexpr int kImages = 100;
    static constexpr int kTexts = 50;
    static constexpr int kBoxColours = 8;
    static constexpr int kMoverColours = 4;

    struct Box {
        engine::Vector3 position;
        engine::Vector3 scale;
        int colour;
    };
    struct Widget {
        engine::Vector2 position;  // canvas units from the centre (1920 x 1080)
        engine::Vector2 size;
        engine::Color color;
        std::string text;  // empty for an image
    };

    BenchScene();

    static engine::Color BoxColour(int i);
    static engine::Color MoverColour(int i);
    // Where mover i is at time t: circles over the city.
    static engine::Vector3 MoverPosition(int i, float t);
    static engine::Vector3 LinePoint(int line, int point);
    static engine::Vector3 EmitterPosition(int system);

    engine::Vector3 cameraPosition{0.0f, 45.0f, -95.0f};
    engine::Vector3 cameraEuler{28.0f, 0.0f, 0.0f};
    engine::Vector3 sunEuler{50.0f, 30.0f, 0.0f};
    float farClip = 400.0f;
    engine::Color background{0.55f, 0.7f, 0.85f, 1.0f};
    std::vector<Box> boxes;  // the ground first
    std::vector<Widget> widgets;
};

}  // namespace bench
