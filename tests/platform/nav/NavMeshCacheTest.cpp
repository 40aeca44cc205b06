// A navigation mesh kept in a cache directory: the second build of the same input loads it
// and answers exactly as the built one did; damaged files and changed input build anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh directory of its own, so Files() counts just what that test's builds left
// there.
class NavMeshCacheTest : public ::testing::Test {
protected:
    NavMeshCacheTest() {
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable local array. dir_ copies the result before the array goes away.
        char pattern[] = "/tmp/glacivar-navcache-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    ~NavMeshCacheTest() override {
        // The overload taking an error_code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A floor with two blocks in the way.
    static void Scene(NavMesh& nav, float blockX) {
        // blockX is the one input that varies between builds. With 3 the tall block covers x 1 to
        // 5 and z -10 to 10.
        nav.AddGround(-30, -30, 30, 30);
        nav.AddBox({blockX, 2, 0}, {4, 4, 20}, NavMeshArea::NotWalkable);
        nav.AddBox({-10, 2, 8}, {6, 4, 4}, NavMeshArea::NotWalkable);
    }
    static std::vector<Vector3> Route(NavMesh& nav) {
        // The straight line between these points stays within z 0 to 3, so it runs into the tall
        // block and a valid route needs a corner between its ends.
        std::vector<Vector3> corners;
        nav.CalculatePath({-20, 0, 0}, {20, 0, 3}, corners);
        return corners;
    }
    std::vector<fs::path> Files() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            out.push_back(e.path());
        }
        return out;
    }

    std::string dir_;
};

TEST_F(NavMeshCacheTest, TheSameInputLoadsTheStoredMeshAndRoutesTheSame) {
    NavMesh first;
    first.SetCacheDirectory(dir_);
    Scene(first, 3.0f);
    ASSERT_TRUE(first.Build());
    EXPECT_FALSE(first.lastBuildLoaded());
    ASSERT_EQ(Files().size(), 1u);

    NavMesh second;
    second.SetCacheDirectory(dir_);
    Scene(second, 3.0f);
    ASSERT_TRUE(second.Build());
    EXPECT_TRUE(second.lastBuildLoaded());
    EXPECT_EQ(second.lastBuild().polygons, first.lastBuild().polygons);
    const std::vector<Vector3> a = Route(first), b = Route(second);
    ASSERT_GT(a.size(), 2u);  // around the block
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i], b[i]);
    }
}

TEST_F(NavMeshCacheTest, ChangedInputOrADamagedFileBuildsAnew) {
    {
        NavMesh nav;
        nav.SetCacheDirectory(dir_);
        Scene(nav, 3.0f);
        ASSERT_TRUE(nav.Build());
    }
    {
        // The block moved: another input, another file, and the old one goes.
        NavMesh nav;
        nav.SetCacheDirectory(dir_);
        Scene(nav, 6.0f);
        ASSERT_TRUE(nav.Build());
        EXPECT_FALSE(nav.lastBuildLoaded());
        ASSERT_EQ(Files().size(), 1u);
    }
    const fs::path file = Files().front();
    for (const std::string damage : {"cut", "flip"}) {
        // Cutting changes the file's length, while the other damage keeps the length and changes
        // content, so checking the size alone would not be enough.
        if (damage == "cut") {
            fs::resize_file(file, fs::file_size(file) / 2);
        } else {
            // Opening for both reading and writing keeps the existing bytes; out alone would
            // truncate the file. The stream closes at the end of this block, so the byte is on
            // file before Build reads it.
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            // In a file of 1000 bytes this seeks to offset 993, and the put replaces that single
            // byte.
            f.seekp(static_cast<std::streamoff>(fs::file_size(file) - 7));
            f.put('\x5a');
        }
        // A new capture for each round, made after the damage and before the build, so a warning
        // from the first round cannot satisfy the second.
        LogCapture log;
        NavMesh nav;
        nav.SetCacheDirectory(dir_);
        Scene(nav, 6.0f);
        ASSERT_TRUE(nav.Build()) << damage;
        EXPECT_FALSE(nav.lastBuildLoaded()) << damage;
        bool warned = false;
        for (const std::string& line : log.lines) {
            warned = warned || line.find("navigation cache") != std::string::npos;
        }
        EXPECT_TRUE(warned) << damage;
        EXPECT_GT(Route(nav).size(), 2u) << damage;
    }
}

}  // namespace
}  // namespace engine
