// Runs the real program's window modes the way players and QA scripts do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <stb_image.h>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::RunResult;

class WindowProgramTest : public engine::testing::ProgramRunTest {
protected:
    WindowProgramTest() : ProgramRunTest("window") {}

    // Width and height of a PNG file, or 0 x 0 when it is not one.
    static std::pair<int, int> PngSize(const fs::path& p) {
        std::ifstream file(p, std::ios::binary);
        char signature[8] = {};
        file.read(signature, 8);
        // stb_image reads other formats too, so the signature is checked first to turn those away.
        if (std::string(signature, 8) != std::string("\x89PNG\r\n\x1a\n", 8)) {
            return {0, 0};
        }
        int w = 0, h = 0, channels = 0;
        // Decodes the whole picture, so a file with a good header but broken contents also counts
        // as 0 x 0.
        unsigned char* data = stbi_load(p.string().c_str(), &w, &h, &channels, 4);
        if (data == nullptr) {
            return {0, 0};
        }
        stbi_image_free(data);
        return {w, h};
    }
};

TEST_F(WindowProgramTest, ScreenshotWritesAPngOfTheWindowSize) {
    const fs::path shot = dir_ / "shot.png";
    // The single quotes keep a path with spaces together as one argument.
    RunResult r = Exec("--screenshot '" + shot.string() + "' --seconds 0.5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(PngSize(shot), std::make_pair(1280, 720));

    // Another size, and a picture taken by the script on the way.
    const fs::path mid = dir_ / "mid.png";
    const fs::path script = dir_ / "qa.txt";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the program starts.
    std::ofstream(script) << "wait 0.2\nscreenshot " << mid.string() << "\nwait 0.1\n";
    r = Exec("--size 640x360 --screenshot '" + shot.string() + "' --script '" + script.string() +
             "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(PngSize(shot), std::make_pair(640, 360));
    EXPECT_EQ(PngSize(mid), std::make_pair(640, 360));

    // The parent folder doesn't exist, so saving must fail and show up in the exit code.
    r = Exec("--screenshot '" + (dir_ / "no-such-dir" / "x.png").string() + "' --seconds 0");
    EXPECT_EQ(r.exitCode, 1);
}

TEST_F(WindowProgramTest, PlayingWithoutADisplaySaysSoInOneLine) {
    // Removing both variables hides any X11 or Wayland display, so the result is the same on a
    // desktop and on a build machine.
    const RunResult r = Exec("", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    // The message has to name two ways forward as well as the problem.
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("xvfb-run"), std::string::npos) << r.err;
}

}  // namespace
