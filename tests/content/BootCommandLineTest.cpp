// A fresh install played from the command line: consent, splash, menu, saved keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::ReadFile;
using engine::testing::RunResult;

// The tests pass data between runs through the program's saved keys: one Exec leaves them behind
// and a later Exec in the same test reads them back.
class BootCommandLineTest : public engine::testing::ProgramRunTest {
protected:
    BootCommandLineTest() : ProgramRunTest("boot") {}

    // The result points into the dump passed in, so the dump must outlive it. A path that matches
    // nothing gives null, and the first of two equal paths wins. The dump must hold "objects",
    // because a const json may not be indexed by an absent key.
    static const nlohmann::json* Object(const nlohmann::json& dump, const std::string& path) {
        for (const auto& o : dump["objects"]) {
            if (o["path"] == path) {
                return &o;
            }
        }
        return nullptr;
    }
};

TEST_F(BootCommandLineTest, AFreshInstallAsksOnceThenOpensTheMenu) {
    // The first dump goes to a file because the second takes standard output, which must hold a
    // single document to parse.
    const fs::path first = dir_ / "first.json";
    const fs::path script = Write("boot.txt",
                                  "wait 1\n"
                                  "dump " +
                                      first.string() +
                                      "\n"
                                      "click @AcceptPrivacy\n"
                                      "wait 3.5\n"
                                      "dump -\n");
    const RunResult run = Exec("--headless --script '" + script.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Held at the consent panel: after a second of frames, only the boot frames before the
    // panel opened have moved game time.
    const auto held = nlohmann::json::parse(ReadFile(first));
    EXPECT_EQ(held["scene"], "FirstScene");
    EXPECT_EQ(held["timeScale"], 0.0);
    EXPECT_LT(held["time"].get<double>(), 0.1);
    const nlohmann::json* accept = Object(held, "Canvas/PrivacyPanel/AcceptButton");
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ((*accept)["onClick"], nlohmann::json::array({"AcceptPrivacy"}));
    EXPECT_NE(Object(held, "Canvas/LanguagePanel/English/Tick"), nullptr);

    const auto menu = nlohmann::json::parse(run.out);
    EXPECT_EQ(menu["scene"], "MainMenu");
    EXPECT_EQ(menu["timeScale"], 1.0);
    // Asserted rather than expected, since the next line dereferences the same lookup.
    ASSERT_NE(Object(menu, "Canvas/CoinsText"), nullptr);
    EXPECT_EQ((*Object(menu, "Canvas/CoinsText"))["text"], "0");
    EXPECT_EQ(menu["state"]["GameManager"]["Currency"], 0);
    EXPECT_EQ(menu["state"]["GameManager"]["UnlockedLevels"], nlohmann::json::array({"Level1"}));
    EXPECT_TRUE(menu["state"].contains("SoundManager"));

    // What the first start saved.
    const RunResult list = Exec("prefs list");
    ASSERT_EQ(list.exitCode, 0) << list.err;
    // A line is key, type and value split by tabs. The closing newline is part of the match, so a
    // value of 1 is not found inside 10.
    for (const char* line :
         {"Level1_earnedStars\tint\t0\n", "Level1_isLocked\tint\t0\n", "PrivacyPanel\tint\t1\n",
          "SelectedLanguage\tint\t3\n", "isLanguageSelected\tint\t1\n"}) {
        EXPECT_NE(list.out.find(line), std::string::npos) << line << "in\n" << list.out;
    }
    // The menu's "0" is therefore shown without a saved balance behind it.
    EXPECT_EQ(list.out.find("FreeCash"), std::string::npos) << list.out;

    // The next start does not ask again.
    const RunResult again = Exec("--headless --seconds 3.5 --dump -");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const auto second = nlohmann::json::parse(again.out);
    EXPECT_EQ(second["scene"], "MainMenu");
}

TEST_F(BootCommandLineTest, TheMenuIsNotReachedWithoutConsent) {
    // Twenty seconds is far past the 3.5 that suffice once consent is saved.
    const RunResult run = Exec("--headless --seconds 20 --dump -");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dump = nlohmann::json::parse(run.out);
    EXPECT_EQ(dump["scene"], "FirstScene");
    // The default of 0 accepts both an absent key and a stored 0.
    EXPECT_EQ(dump["prefs"].value("PrivacyPanel", 0), 0);
}

}  // namespace
