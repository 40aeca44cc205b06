// Runs the real program's window modes the way players and QA scripts do.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <stb_image.h>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string err;
};

class WindowProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("GLACIVAR_BINARY");
        ASSERT_NE(binary, nullptr) << "GLACIVAR_BINARY names the program under test";
        binary_ = binary;
        dir_ = fs::temp_directory_path() /
               ("glacivar-window-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    RunResult Exec(const std::string& args, const std::string& env = "") {
        const fs::path err = dir_ / "stderr.txt";
        const std::string command = env + " '" + binary_ + "' --data-dir '" +
                                    (dir_ / "data").string() + "' " + args + " >/dev/null 2>'" +
                                    err.string() + "' </dev/null";
        const int status = std::system(command.c_str());
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::ifstream f(err);
        std::stringstream s;
        s << f.rdbuf();
        r.err = s.str();
        return r;
    }

    // Width and height of a PNG file, or 0 x 0 when it is not one.
    static std::pair<int, int> PngSize(const fs::path& p) {
        std::ifstream file(p, std::ios::binary);
        char signature[8] = {};
        file.read(signature, 8);
        if (std::string(signature, 8) != std::string("\x89PNG\r\n\x1a\n", 8)) {
            return {0, 0};
        }
        int w = 0, h = 0, channels = 0;
        unsigned char* data = stbi_load(p.string().c_str(), &w, &h, &channels, 4);
        if (data == nullptr) {
            return {0, 0};
        }
        stbi_image_free(data);
        return {w, h};
    }

    std::string binary_;
    fs::path dir_;
};

TEST_F(WindowProgramTest, ScreenshotWritesAPngOfTheWindowSize) {
    const fs::path shot = dir_ / "shot.png";
    RunResult r = Exec("--screenshot '" + shot.string() + "' --seconds 0.5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(PngSize(shot), std::make_pair(1280, 720));

    // Another size, and a picture taken by the script on the way.
    const fs::path mid = dir_ / "mid.png";
    const fs::path script = dir_ / "qa.txt";
    std::ofstream(script) << "wait 0.2\nscreenshot " << mid.string() << "\nwait 0.1\n";
    r = Exec("--size 640x360 --screenshot '" + shot.string() + "' --script '" + script.string() +
             "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(PngSize(shot), std::make_pair(640, 360));
    EXPECT_EQ(PngSize(mid), std::make_pair(640, 360));

    r = Exec("--screenshot '" + (dir_ / "no-such-dir" / "x.png").string() + "' --seconds 0");
    EXPECT_EQ(r.exitCode, 1);
}

TEST_F(WindowProgramTest, PlayingWithoutADisplaySaysSoInOneLine) {
    const RunResult r = Exec("", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("xvfb-run"), std::string::npos) << r.err;
}

}  // namespace
