/*
 * Feeds argument lists, without the program's name, to ParseCommandLine and checks the options or
 * the error text that comes back. An accepted list leaves the error empty; a refused one is told
 * by its non-empty text.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CommandLine, ModesAndOptions) {
    auto r = ParseCommandLine({});
    EXPECT_EQ(r.options.mode, RunMode::Window);

    r = ParseCommandLine({"--headless", "--seconds", "2.5", "--script", "s.txt", "--dump", "-",
                          "--data-dir", "/tmp/x", "--platform", "android"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.mode, RunMode::Headless);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.scriptPath, "s.txt");
    EXPECT_EQ(r.options.dumpPath, "-");
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.platform, "android");

    r = ParseCommandLine({"--screenshot", "out.png", "--size", "1920x1080"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.mode, RunMode::Screenshot);
    EXPECT_EQ(r.options.width, 1920);

    // The words after prefs are kept in order for the prefs command, while --data-dir and its
    // value are taken out of them and become an ordinary option.
    r = ParseCommandLine({"prefs", "set", "Coins", "int", "5", "--data-dir", "/d"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.mode, RunMode::Prefs);
    EXPECT_EQ(r.options.prefsArgs, (std::vector<std::string>{"set", "Coins", "int", "5"}));
    EXPECT_EQ(r.options.dataDir, "/d");

    r = ParseCommandLine({"notifications", "--data-dir", "/d"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.mode, RunMode::Notifications);
    EXPECT_EQ(r.options.dataDir, "/d");
}

TEST(CommandLine, BadInputIsAnError) {
    // A value can have the right form and still be refused: 10x10 is a proper size and -1 a proper
    // number. Two modes in one list are an error too.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"},        {"--seconds", "abc"},      {"--seconds", "-1"},
        {"--seconds", "nan"}, {"--platform", "windows"}, {"notifications", "--headless"},
        {"--bogus"},          {"--size", "10x10"},       {"--headless", "--screenshot", "a.png"},
        {"--script"},         {"--data-dir", ""},
    };
    for (const auto& args : bad) {
        // The label reads args[0], so every list here must hold at least one word.
        EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
    }
}

}  // namespace
}  // namespace app
