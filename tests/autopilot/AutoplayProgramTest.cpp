// The program's autoplay command as QA runs it: on a fresh data directory the autopilot goes
// from the boot screens through the menu into the first mission and wins it through the
// player's controls; a bad mission list is refused before anything runs. The full career is
// a README command, not a test.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProgramRun.h"

namespace {

class AutoplayProgramTest : public engine::testing::ProgramRunTest {
protected:
    AutoplayProgramTest() : ProgramRunTest("autoplay") {}
};

TEST_F(AutoplayProgramTest, TheFirstMissionIsWonFromAFreshStart) {
    const engine::testing::RunResult r = Exec("autoplay --missions 1");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.out.rfind("Level1 won in ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(" s\nwon 1 of 1 missions\n"), std::string::npos) << r.out;
}

TEST_F(AutoplayProgramTest, ABadMissionListIsRefusedWithUsage) {
    for (const char* list : {"31", "3-1", "x"}) {
        const engine::testing::RunResult r = Exec(std::string("autoplay --missions ") + list);
        EXPECT_EQ(r.exitCode, 2) << list;
        EXPECT_NE(r.err.find("--missions"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing played";
    }
}

}  // namespace
