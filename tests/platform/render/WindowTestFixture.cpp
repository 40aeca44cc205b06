/*
 * Opens a hidden window on a runtime, draws the test scene into it and looks up single pixels of
 * the result. Draw fills the shared picture buffer, and At and AtWorld read from it, so a test
 * draws before it samples and draws again after changing the scene.
 */
#include "tests/platform/render/WindowTestFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

// Halves round away from zero, so a channel of 0.5 (127.5) is compared as 128.
int Pixel::DistanceTo(const Color& c) const {
    const int cr = static_cast<int>(std::lround(c.r * 255.0f));
    const int cg = static_cast<int>(std::lround(c.g * 255.0f));
    const int cb = static_cast<int>(std::lround(c.b * 255.0f));
    return std::max({std::abs(r - cr), std::abs(g - cg), std::abs(b - cb)});
}

void WindowTest::SetUp() {
    app::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.requireDisplay = false;
    options.vsync = false;
    std::string error;
    window = app::GameWindow::Open(runtime, options, &error);
    ASSERT_NE(window, nullptr) << error;

    GameObject* cam = runtime.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 1, -6});
    camera = cam->AddComponent<Camera>();
    camera->farClipPlane = 200.0f;
    GameObject* light = runtime.CreateObject("Sun");
    light->transform()->SetEulerAngles({50, 30, 0});
    sun = light->AddComponent<Light>();
}

void WindowTest::TearDown() {
    window.reset();
}

GameObject* WindowTest::Box(const Vector3& position, const Color& color, const Vector3& scale) {
    GameObject* o = RenderWorld::Of(runtime).CreatePrimitive(runtime, PrimitiveType::Box, "Box");
    o->transform()->SetPosition(position);
    o->transform()->SetLocalScale(scale);
    o->GetComponent<MeshRenderer>()->SetMaterial(Material::Lit(color));
    return o;
}

void WindowTest::Draw() {
    window->renderer().DrawFrame(runtime);
    ASSERT_TRUE(window->renderer().ReadPixels(picture));
    ASSERT_EQ(picture.size(), static_cast<size_t>(kWidth * kHeight * 4));
}

Pixel WindowTest::At(int x, int yFromTop) const {
    // A point off the picture reads the nearest edge pixel instead of running out of the buffer.
    x = std::clamp(x, 0, kWidth - 1);
    yFromTop = std::clamp(yFromTop, 0, kHeight - 1);
    // Rows from the top, four bytes a pixel: (2, 1) starts at (320 + 2) * 4 = 1288. The fourth
    // byte is not returned.
    const size_t i = (static_cast<size_t>(yFromTop) * kWidth + static_cast<size_t>(x)) * 4;
    return {picture[i], picture[i + 1], picture[i + 2]};
}

Pixel WindowTest::AtWorld(const Vector3& world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    // Screen y counts up from the bottom and At counts down from the top, so screen y 0 is row
    // 239.
    return At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
}

}  // namespace engine
