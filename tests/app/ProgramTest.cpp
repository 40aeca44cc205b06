// Runs the real program the way QA scripts and players do.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("GLACIVAR_BINARY");
        ASSERT_NE(binary, nullptr) << "GLACIVAR_BINARY names the program under test";
        binary_ = binary;
        dir_ = fs::temp_directory_path() /
               ("glacivar-program-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    RunResult Exec(const std::string& args) {
        const fs::path out = dir_ / "stdout.txt";
        const fs::path err = dir_ / "stderr.txt";
        const std::string command = "'" + binary_ + "' --data-dir '" + (dir_ / "data").string() +
                                    "' " + args + " >'" + out.string() + "' 2>'" + err.string() +
                                    "' </dev/null";
        const int status = std::system(command.c_str());
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        std::ofstream(p) << text;
        return p;
    }

    std::string binary_;
    fs::path dir_;
};

TEST_F(ProgramTest, HeadlessRunWritesADump) {
    const RunResult r = Exec("--headless --seconds 0.5 --dump -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    for (const char* key :
         {"scene", "time", "realTime", "timeScale", "prefs", "objects", "state"}) {
        EXPECT_TRUE(dump.contains(key)) << key;
    }
    EXPECT_NEAR(dump["realTime"].get<double>(), 0.5, 1e-4);
}

TEST_F(ProgramTest, PrefsSetBeforeARunShowInItsDump) {
    ASSERT_EQ(Exec("prefs set QaMarker string hello").exitCode, 0);
    const RunResult r = Exec("--headless --seconds 0.1 --dump -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["prefs"]["QaMarker"], "hello");
    EXPECT_EQ(Exec("prefs get QaMarker").out, "hello\n");
}

TEST_F(ProgramTest, BadInputStopsWithExitTwo) {
    const fs::path script = Write("qa.txt", "wait 0.1\nfly away\n");
    RunResult r = Exec("--headless --script '" + script.string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("qa.txt:2: unknown command 'fly'"), std::string::npos) << r.err;

    r = Exec("--headless --script '" + (dir_ / "missing.txt").string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("cannot read script"), std::string::npos) << r.err;

    r = Exec("--frobnicate");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("unknown argument '--frobnicate'"), std::string::npos) << r.err;
}

TEST_F(ProgramTest, ScriptQuitEndsTheRunAndDumpsToAFile) {
    const fs::path dump = dir_ / "state.json";
    const fs::path script = Write("qa.txt", "wait 0.25\ndump " + dump.string() + "\nquit\n");
    const RunResult r = Exec("--headless --seconds 30 --script '" + script.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto json = nlohmann::json::parse(ReadFile(dump));
    EXPECT_NEAR(json["realTime"].get<double>(), 0.25, 1.0 / 60.0);
}

}  // namespace
