/*
 * Runs RunPrefsCommand on a temporary directory and checks its exit code, its output and what
 * later commands find stored. Exit code 0 means done, 1 a key that is not there or a change that
 * was not saved, and 2 arguments that make no sense. Calls are linked by the directory alone, so a
 * value read back shows that an earlier command stored it.
 */
#include "app/PrefsCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace app {
namespace {

class PrefsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // store.
        dir_ = std::filesystem::temp_directory_path() /
               ("glacivar-prefs-cmd-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    int Run(std::vector<std::string> args) {
        // Both streams are emptied first, so they hold the text of the latest command only.
        out_.str("");
        err_.str("");
        return RunPrefsCommand(args, dir_.string(), out_, err_);
    }

    std::filesystem::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(PrefsCommandTest, SetGetListDeleteReset) {
    EXPECT_EQ(Run({"set", "TotalCoins", "int", "250"}), 0);
    EXPECT_EQ(Run({"set", "MusicVolume", "float", "0.5"}), 0);
    // The quote and the semicolon would end an SQL string early if the value were pasted into a
    // statement; it must come back unchanged.
    EXPECT_EQ(Run({"set", "Name", "string", "it's; DROP TABLE prefs"}), 0);
    EXPECT_EQ(Run({"get", "TotalCoins"}), 0);
    EXPECT_EQ(out_.str(), "250\n");
    EXPECT_EQ(Run({"get", "Name"}), 0);
    EXPECT_EQ(out_.str(), "it's; DROP TABLE prefs\n");
    // The list is ordered by key, not by time: TotalCoins was set first and comes last.
    EXPECT_EQ(Run({"list"}), 0);
    EXPECT_EQ(
        out_.str(),
        "MusicVolume\tfloat\t0.5\nName\tstring\tit's; DROP TABLE prefs\nTotalCoins\tint\t250\n");
    EXPECT_EQ(Run({"delete", "Name"}), 0);
    // A key that is gone gives 1, not 2, because the arguments themselves are well formed.
    EXPECT_EQ(Run({"get", "Name"}), 1);
    EXPECT_EQ(Run({"delete", "Name"}), 1);
    EXPECT_EQ(Run({"reset"}), 0);
    EXPECT_EQ(Run({"list"}), 0);
    EXPECT_EQ(out_.str(), "");
}

TEST_F(PrefsCommandTest, BadArgumentsChangeNothing) {
    ASSERT_EQ(Run({"set", "TotalCoins", "int", "7"}), 0);
    // Numbers must be read to their end and must fit: 12abc has a tail, 99999999999 is above the
    // 32-bit limit of 2147483647, and 1e999 is too large for a float.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate"},
        {"get"},
        {"set", "TotalCoins", "int"},
        {"set", "TotalCoins", "double", "1"},
        {"set", "TotalCoins", "int", "12abc"},
        {"set", "TotalCoins", "int", "99999999999"},
        {"set", "TotalCoins", "float", "fast"},
        {"set", "TotalCoins", "float", "nan"},
        {"set", "TotalCoins", "float", "-inf"},
        {"set", "TotalCoins", "float", "1e999"},
        {"set", "", "int", "1"},
        {"list", "extra"},
    };
    for (const auto& args : bad) {
        EXPECT_EQ(Run(args), 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(err_.str(), "");
    }
    // The 7 stored before the loop is still there, so none of the refused edits to this key got
    // through.
    EXPECT_EQ(Run({"get", "TotalCoins"}), 0);
    EXPECT_EQ(out_.str(), "7\n");
}

// A store that cannot be written (here a directory stands where the file should be): the
// edit is not kept, and the command says so with exit code 1.
TEST_F(PrefsCommandTest, AChangeThatIsNotSavedFails) {
    std::filesystem::create_directory(dir_ / "prefs.sqlite3");
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"set", "TotalCoins", "int", "1"}, {"reset"}}) {
        EXPECT_EQ(Run(args), 1) << args[0];
        EXPECT_NE(err_.str().find("not saved"), std::string::npos) << err_.str();
    }
}

}  // namespace
}  // namespace app
