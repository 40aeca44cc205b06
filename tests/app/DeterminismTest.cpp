// The same data directory, command line and script give the same world: a stretch of the
// first career mission played through the player's controls twice, on two copies of one data
// directory, leaves the same state dump (the wall clock's fields aside).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/MenuPath.h"
#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// After the menu path into the career's first mission and through its intro flight, the hero
// walks, turns, sprints, jumps, throws the rope and ice and burns with the beam while the
// traffic and the mission's people go about.
constexpr const char* kMissionStretch = R"(axis Vertical 1
wait 1.5
axis Mouse X 3
wait 0.5
axis Mouse X 0
press Sprint
wait 1
release Sprint
tap Jump
wait 1
axis Vertical 0
tap E
wait 2
tap Q
wait 1
press R
wait 1.5
release R
axis Horizontal -1
wait 1
axis Horizontal 0
wait 2
dump DUMP
quit
)";

class DeterminismTest : public engine::testing::ProgramRunTest {
protected:
    DeterminismTest() : ProgramRunTest("determinism") {}

    // Plays the stretch on a fresh copy of `source` as the data directory; returns the dump
    // without the fields that tell the wall clock.
    json PlayOn(const fs::path& source, const std::string& name) {
        const fs::path data = dir_ / "data";
        fs::remove_all(data);
        fs::copy(source, data, fs::copy_options::recursive);
        const fs::path dump = dir_ / (name + ".json");
        std::string text = game::testing::MenuPathScript({.settleSeconds = 14}) + kMissionStretch;
        text.replace(text.find("DUMP"), 4, dump.string());
        const fs::path script = Write(name + ".txt", text);
        const engine::testing::RunResult r = Exec("--headless --script '" + script.string() + "'");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        json out = json::parse(engine::testing::ReadFile(dump), nullptr, false);
        if (out.is_discarded()) {
            ADD_FAILURE() << "no dump from " << name << ": " << r.err;
            return json::object();
        }
        out.erase("realTime");
        return out;
    }
};

TEST_F(DeterminismTest, AMissionPlayedTwiceOnCopiesOfOneDataDirectoryLeavesTheSameDump) {
    // A data directory that has seen a run already (its store, log and settings).
    ASSERT_EQ(Exec("--headless --seconds 0.5").exitCode, 0);
    const fs::path base = dir_ / "base";
    fs::copy(dir_ / "data", base, fs::copy_options::recursive);
    const json first = PlayOn(base, "first");
    const json second = PlayOn(base, "second");
    ASSERT_EQ(first.value("scene", ""), "GamePlay") << "the stretch reached the mission";
    ASSERT_TRUE(first["state"].contains("LevelManager"));
    const json patch = json::diff(first, second);
    EXPECT_TRUE(patch.empty()) << patch.dump(1).substr(0, 4000);
}

}  // namespace
