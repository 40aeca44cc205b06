// The headless game's script playing: a script plays its waits frame by frame to its end; a
// step that fails, or a line that does not parse, fails the test in the script's own words,
// the script ends there and the game goes on for the test.
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/Runtime.h"

namespace game::testing {
namespace {

TEST(HeadlessGameTest, AScriptPlaysToItsEndAndAFailedStepFailsTheTestAndEndsTheScriptThere) {
    std::filesystem::path dir;
    {
        HeadlessGame game("headless-game");
        dir = game.dataDir();
        EXPECT_TRUE(std::filesystem::exists(dir / "settings.json"));
        const engine::Clock& clock = game.runtime().time();
        EXPECT_TRUE(game.Play("wait 1\nclick @AcceptPrivacy\nwait 0.5\n", "boot"));
        EXPECT_NEAR(clock.unscaledTime, 1.5, 3 * HeadlessGame::kFrame) << "the waits, in frames";

        const struct {
            const char* script;
            const char* says;
        } broken[] = {
            {"wait 0.5\nclick @NoSuchButton\nwait 5\n", "broken:2: "},  // a step that fails
            {"wait 0.5\nwiggle\nwait 5\n", "broken:2: "},               // a line that is no step
        };
        for (const auto& c : broken) {
            SCOPED_TRACE(c.script);
            const double before = clock.unscaledTime;
            bool played = true;
            EXPECT_NONFATAL_FAILURE(played = game.Play(c.script, "broken"), c.says);
            EXPECT_FALSE(played);
            EXPECT_LT(clock.unscaledTime - before, 1.0) << "the wait after it is not played";
        }
        EXPECT_TRUE(game.Play("wait 0.5\n", "after")) << "the game goes on";
    }
    EXPECT_FALSE(std::filesystem::exists(dir)) << "the data directory goes with the game";
}

}  // namespace
}  // namespace game::testing
