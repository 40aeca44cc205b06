#include "platform/runtime/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A soak logs for hours: the file is rotated, so the log on disk stays within twice its
// cap and always holds the latest lines.
TEST(LogTest, TheFileIsRotatedAndNeverGrowsPastItsCap) {
    const fs::path dir = fs::path(::testing::TempDir()) / "glacivar-log-test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "glacivar.log";
    constexpr size_t kCap = 4096;
    Log::SetStderrThreshold(LogLevel::Error);
    {
        std::ofstream(path) << std::string(kCap, 'o') << "\n";  // a full log from earlier runs
    }
    ASSERT_TRUE(Log::SetFile(path.string(), kCap));
    for (int i = 0; i < 2000; ++i) {
        Log::Info("SOAK", "line " + std::to_string(i));
        ASSERT_LE(fs::file_size(path), kCap);
    }
    Log::Info("SOAK", std::string(100000, 'x'));  // one runaway message is cut
    Log::Info("SOAK", "last");
    Log::SetFile("");
    Log::SetStderrThreshold(LogLevel::Info);

    EXPECT_LE(fs::file_size(path), kCap);
    EXPECT_NE(Read(path).find("[info] SOAK: last\n"), std::string::npos);
    EXPECT_LE(fs::file_size(path.string() + ".1"), 20 * 1024u);
    EXPECT_FALSE(fs::exists(path.string() + ".2"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
