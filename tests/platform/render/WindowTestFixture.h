#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/WindowLoop.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/Runtime.h"

namespace engine {

// An 8-bit pixel read back from the screen picture.
struct Pixel {
    int r, g, b;
    // Largest channel difference to a colour given in 0..1.
    int DistanceTo(const Color& c) const;
};

// A small hidden window with a camera looking along +z from (0, 1, -6), a sun and the
// default sky. Tests add objects, draw a frame and read pixels.
class WindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override;
    void TearDown() override;

    GameObject* Box(const Vector3& position, const Color& color,
                    const Vector3& scale = Vector3::one());
    // Draws the scene as it stands and keeps the picture.
    void Draw();
    // Top-left origin, like the picture file.
    Pixel At(int x, int yFromTop) const;
    // The pixel where a world point lands.
    Pixel AtWorld(const Vector3& world) const;

    Runtime runtime;
    std::unique_ptr<app::GameWindow> window;
    Camera* camera = nullptr;
    Light* sun = nullptr;
    std::vector<uint8_t> picture;
};

}  // namespace engine
