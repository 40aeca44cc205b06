// The hover vehicles in the real game, through the player's controls only: a headless run of
// the program walks the hero to a parked vehicle with the movement axes, presses the HUD's
// get-on button, rides with the movement axes (which hold the vehicle panel's buttons),
// presses get-off, and the state dumps tell how it went.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/MenuPath.h"
#include "tests/support/ProgramRun.h"

namespace {

using nlohmann::json;

// Each test plays one script in a separate program run and then reads the JSON dumps that the run
// left in `dir_`. `Play` has to finish before `Dump` is called, because the files exist only after
// the run. Checks read fields with a fallback that fails the expectation, so a missing field is
// not taken for success.
class VehicleRideScriptTest : public engine::testing::ProgramRunTest {
protected:
    VehicleRideScriptTest() : ProgramRunTest("vehicle-rides") {}

    // Runs the menu then `body`, dumping to "<name>.json" where the body says `dump NAME`.
    void Play(const std::string& body) {
        std::string script = game::testing::MenuPathScript(game::testing::FreeRoaming());
        std::string rest = body;
        // The name starts five characters after the match, past "dump ", and ends at the line
        // break. "dump on" therefore becomes "dump " followed by the full path of on.json.
        for (size_t at = rest.find("dump "); at != std::string::npos;
             at = rest.find("dump ", at + 1)) {
            const size_t end = rest.find('\n', at);
            const std::string name = rest.substr(at + 5, end - at - 5);
            rest.replace(at + 5, name.size(), (dir_ / (name + ".json")).string());
        }
        // "quit" is appended directly, so `body` must end with a line break or its last command
        // would run into it.
        const auto file = Write("ride.txt", script + rest + "quit\n");
        const engine::testing::RunResult r = Exec("--headless --script '" + file.string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    }
    // With exceptions turned off, text that is not valid JSON gives a discarded value instead of
    // throwing.
    json Dump(const std::string& name) const {
        return json::parse(engine::testing::ReadFile(dir_ / (name + ".json")), nullptr, false);
    }
    // The path must match in full; an object without a path is compared as an empty string.
    static bool Shows(const json& dump, const std::string& path) {
        for (const json& o : dump["objects"]) {
            if (o.value("path", "") == path) {
                return true;
            }
        }
        return false;
    }
    // The hero on foot, not riding, and standing on the ground of the square.
    static void ExpectOnFoot(const json& dump, const char* rider) {
        EXPECT_TRUE(Shows(dump, "Heroes/GlacivarPlayer1"));
        // The fallback is `true` here because the expected value is false, so a dump without the
        // field fails.
        EXPECT_FALSE(dump["state"][rider].value("mounted", true));
        EXPECT_FALSE(dump["state"]["PlayUI"].value("IsDriving", true));
        EXPECT_FALSE(dump["state"][rider].value("kinematic", true)) << "the vehicle is let go";
    }
};

// The three dumps catch the ride seated, at speed and after getting off. The waits after the
// clicks leave time for getting on and off, and the axis is released 1.5 s before getting off so
// the board can slow down.
TEST_F(VehicleRideScriptTest, WalkToTheBoardGetOnRideAStreetAndGetOff) {
    Play(R"(axis Vertical 1
wait 1
axis Vertical 0
wait 0.5
click @GetOnHoverBoard
wait 2
dump on
axis Vertical 1
wait 2.5
dump riding
axis Vertical 0
wait 1.5
click @GetOutHoverBoard
wait 2.5
dump off
)");
    const json on = Dump("on");
    // A reference into `on`, which therefore has to stay alive as long as `board` is used.
    const json& board = on["state"]["HoverBoardPlayer"];
    EXPECT_TRUE(board.value("IsInDrivingPosition", false));
    EXPECT_TRUE(on["state"]["PlayUI"].value("IsDriving", false));
    EXPECT_FALSE(Shows(on, "Heroes/GlacivarPlayer1")) << "the rider stands in for the hero";
    const json riding = Dump("riding");
    EXPECT_GT(riding["state"]["HoverBoardPlayer"].value("speed", 0.0f), 12.0f);
    // Compares positions along z between the two dumps, so the board must really have travelled
    // more than 20 m and not merely report a speed.
    EXPECT_GT(riding["state"]["HoverBoardPlayer"].value("z", 0.0f), board.value("z", 0.0f) + 20.0f);
    EXPECT_TRUE(riding["state"]["HoverBoardPlayer"].value("hovering", false));
    ExpectOnFoot(Dump("off"), "HoverBoardPlayer");
}

// Both axes stay at zero between getting on and the "cruising" dump, which shows that the bike
// moves without input. Pulling the vertical axis back for two seconds then slows it before the
// get-off button is pressed.
TEST_F(VehicleRideScriptTest, WalkToTheBikeRideItOnAndSteerItWithLeftAndRightThenGetOff) {
    Play(R"(axis Vertical 0.7
axis Horizontal -0.7
wait 1.6
axis Vertical 0
axis Horizontal 0
wait 0.5
click @GetOnHoverBike
wait 1.5
dump on
wait 1.5
dump cruising
axis Horizontal 1
wait 1
dump turned
axis Horizontal 0
axis Vertical -1
wait 2
axis Vertical 0
click @GetOutHoverBike
wait 2.5
dump off
)");
    const json on = Dump("on")["state"]["HoverBikePlayer"];
    EXPECT_TRUE(on.value("IsInDrivingPosition", false));
    const json cruising = Dump("cruising")["state"]["HoverBikePlayer"];
    EXPECT_GT(cruising.value("speed", 0.0f), 10.0f) << "no button held: it rides on";
    const json turned = Dump("turned")["state"]["HoverBikePlayer"];
    // The absolute difference accepts a turn to either side; only its size of more than 30 degrees
    // matters.
    EXPECT_GT(std::abs(turned.value("heading", 0.0f) - cruising.value("heading", 0.0f)), 30.0f);
    ExpectOnFoot(Dump("off"), "HoverBikePlayer");
}

// The car gets longer waits than the board: 2.5 s to get in, 3 s to slow down and 5 s to get out.
TEST_F(VehicleRideScriptTest, WalkToTheCarGetInDriveAndGetOut) {
    Play(R"(axis Vertical 0.7
axis Horizontal 0.7
wait 1.8
axis Vertical 0
axis Horizontal 0
wait 0.5
click @GetInHoverCraft
wait 2.5
dump in
axis Vertical 1
wait 2
dump driving
axis Vertical 0
wait 3
click @GetOutHoverCraft
wait 5
dump out
)");
    const json in = Dump("in")["state"]["HoverCarPlayer"];
    EXPECT_TRUE(in.value("mounted", false));
    const json driving = Dump("driving")["state"]["HoverCarPlayer"];
    EXPECT_GT(driving.value("speed", 0.0f), 15.0f);
    ExpectOnFoot(Dump("out"), "HoverCarPlayer");
}

TEST_F(VehicleRideScriptTest, AMissionThatStartsOnTheBikeStartsSeatedWithTheClockRunning) {
    // Each preference is written by its own run of the program, and the career run below depends
    // on the values having been kept.
    for (int level = 2; level <= 9; ++level) {
        ASSERT_EQ(Exec("prefs set Level" + std::to_string(level) + "_isLocked int 0").exitCode, 0);
    }
    // The career's preselected mission: the highest one unlocked, the bike's.
    const std::string career = game::testing::MenuPathScript({.settleSeconds = 10});
    // The script is put together here because `Play` takes the free-roaming menu path. The dumps
    // therefore carry their full paths already, and the second is taken after a further 3 s.
    const auto file =
        Write("career.txt", career + "dump " + (dir_ / "seated.json").string() + "\nwait 3\ndump " +
                                (dir_ / "later.json").string() + "\nquit\n");
    const engine::testing::RunResult r = Exec("--headless --script '" + file.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const json seated = Dump("seated");
    ASSERT_EQ(seated["state"]["LevelManager"].value("SelectedMission", 0), 9);
    EXPECT_TRUE(Shows(seated, "bikeReady/HoverBike"));
    EXPECT_TRUE(seated["state"]["HoverBikePlayer"].value("IsInDrivingPosition", false));
    EXPECT_FALSE(Shows(seated, "Heroes/GlacivarPlayer1"));
    const json later = Dump("later");
    const int before = seated["state"]["PlayUI"].value("LevelTime", 0);
    const int after = later["state"]["PlayUI"].value("LevelTime", 0);
    EXPECT_GT(before, 140);
    // One second of slack allows for where the whole-second clock stood at each dump: from 145, a
    // value of 141 to 143 passes.
    EXPECT_NEAR(after, before - 3, 1) << "the countdown runs";
}

}  // namespace
