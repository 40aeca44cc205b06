/*
 * Runs the program under test through the shell for a test fixture and hands back its exit code
 * and printed text. SetUp comes first: it takes the binary from the environment and builds the
 * directory that Exec and Write share. Each Exec overwrites the output files of the one before, so
 * only the returned RunResult keeps an earlier run's text.
 */
#include "tests/support/ProgramRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine::testing {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void ProgramRunTest::SetUp() {
    const char* binary = std::getenv("GLACIVAR_BINARY");
    ASSERT_NE(binary, nullptr) << "GLACIVAR_BINARY names the program under test";
    binary_ = binary;
    dir_ = fs::temp_directory_path() /
           ("glacivar-" + name_ + "-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    // Runs stay off the internet: the world clock is asked of a closed local port.
    std::ofstream(dir_ / "data" / "settings.json") << R"({"worldClockUrl": "http://127.0.0.1:9/"})";
}

void ProgramRunTest::TearDown() {
    // Still empty when SetUp stopped at the missing variable, as gtest calls TearDown even then.
    if (!dir_.empty()) {
        fs::remove_all(dir_);
    }
}

RunResult ProgramRunTest::Exec(const std::string& args, const std::string& env) const {
    const fs::path out = dir_ / "stdout.txt";
    const fs::path err = dir_ / "stderr.txt";
    const std::string command = (env.empty() ? "" : env + " ") + "'" + binary_ + "' --data-dir '" +
                                (dir_ / "data").string() + "' " + args + " >'" + out.string() +
                                "' 2>'" + err.string() + "' </dev/null";
    const int status = std::system(command.c_str());
    RunResult r;
    // A shell that reports a killed program exits with 128 + signal itself; the second branch
    // gives the same number when the signal ended the waited-for process, e.g. 139 for signal 11.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
}

fs::path ProgramRunTest::Write(const std::string& name, const std::string& text) const {
    const fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p;
}

}  // namespace engine::testing
