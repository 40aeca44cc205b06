// The main menu drawn in a real window: a picture of each screen and of the settings panel,
// checked for the widgets that should be on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Rgb {
    int r, g, b;
};

// A decoded screenshot, read in canvas units (1920 x 1080 from the centre, y up) so the
// checks name the places the scene builder uses.
class Picture {
public:
    explicit Picture(const fs::path& file) {
        pixels_ = stbi_load(file.c_str(), &width_, &height_, &channels_, 3);
    }
    ~Picture() { stbi_image_free(pixels_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    Rgb At(int x, int y) const {
        const unsigned char* p = pixels_ + (static_cast<size_t>(y) * width_ + x) * 3;
        return {p[0], p[1], p[2]};
    }
    // Pixels of the canvas rectangle centred on (cx, cy) that pass `test`.
    template <class Test>
    int Count(float cx, float cy, float w, float h, Test test) const {
        const float scale = static_cast<float>(width_) / 1920.0f;
        const int x0 = static_cast<int>((960.0f + cx - w * 0.5f) * scale);
        const int x1 = static_cast<int>((960.0f + cx + w * 0.5f) * scale);
        const int y0 = static_cast<int>((540.0f - cy - h * 0.5f) * scale);
        const int y1 = static_cast<int>((540.0f - cy + h * 0.5f) * scale);
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
                n += test(At(x, y)) ? 1 : 0;
            }
        }
        return n;
    }
    // Distinct colours at a coarse step: a blank or single-colour picture has very few.
    size_t Colours() const {
        std::set<int> seen;
        for (int y = 0; y < height_; y += 4) {
            for (int x = 0; x < width_; x += 4) {
                const Rgb c = At(x, y);
                seen.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
            }
        }
        return seen.size();
    }

private:
    unsigned char* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
};

bool Light(const Rgb& c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
bool Green(const Rgb& c) {
    return c.g > 140 && c.r < 90 && c.b < 130;
}
bool Gold(const Rgb& c) {
    return c.r > 200 && c.g > 160 && c.b < 90;
}

class MainMenuWindowTest : public engine::testing::ProgramRunTest {
protected:
    MainMenuWindowTest() : ProgramRunTest("menu-window") {}

    void SetUp() override {
        ProgramRunTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display; run under xvfb-run";
        }
    }

    fs::path Shot(const std::string& name) const { return dir_ / (name + ".png"); }
};

TEST_F(MainMenuWindowTest, EachScreenAndTheSettingsAreDrawn) {
    ASSERT_EQ(Exec("prefs set PrivacyPanel int 1").exitCode, 0);
    ASSERT_EQ(Exec("prefs set isLanguageSelected int 1").exitCode, 0);
    std::ofstream(dir_ / "tour.txt") << "wait 4.5\n"
                                     << "screenshot " << Shot("hero").string() << "\n"
                                     << "click @OnHeroSelectionPlayButtonClicked\nwait 3\n"
                                     << "screenshot " << Shot("mode").string() << "\n"
                                     << "click @OnModeSelectionPlayButtonClicked\nwait 3\n"
                                     << "screenshot " << Shot("missions").string() << "\n"
                                     << "click @OnBackClicked(2)\nwait 0.2\n"
                                     << "click @OnBackClicked(1)\nwait 0.2\n"
                                     << "click @OnSettingsButtonClicked\nwait 1\n"
                                     << "screenshot " << Shot("settings").string() << "\nquit\n";
    ASSERT_EQ(Exec("--size 1280x720 --screenshot '" + Shot("end").string() +
                   "' --seconds 30 --script '" + (dir_ / "tour.txt").string() + "'")
                  .exitCode,
              0);

    struct Check {
        const char* shot;
        float titleY;          // the screen's title, light text
        float greenX, greenY;  // a green button (play or save) on it
    };
    for (const Check c :
         {Check{"hero", 380.0f, 620.0f, -200.0f}, Check{"mode", 380.0f, 0.0f, -410.0f},
          Check{"missions", 380.0f, 0.0f, -410.0f}, Check{"settings", 420.0f, -200.0f, -415.0f}}) {
        SCOPED_TRACE(c.shot);
        const Picture picture(Shot(c.shot));
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(picture.width(), kWidth);
        EXPECT_EQ(picture.height(), kHeight);
        EXPECT_GT(picture.Colours(), 25u) << "not blank";
        const int title = picture.Count(0.0f, c.titleY, 700.0f, 80.0f, Light);
        EXPECT_GT(title, 300) << "the title's letters";
        EXPECT_LT(title, 700 * 80 / 2) << "letters, not a light block";
        EXPECT_GT(picture.Count(c.greenX, c.greenY, 200.0f, 60.0f, Green), 2000);
        // The coin balance in the top strip (under the settings' dimming it is darker).
        if (std::string(c.shot) != "settings") {
            EXPECT_GT(picture.Count(335.0f, 495.0f, 40.0f, 40.0f, Gold), 200) << "coin icon";
        }
    }
}

}  // namespace
