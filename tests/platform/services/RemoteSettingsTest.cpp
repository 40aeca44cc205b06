/*
 * Checks that RemoteSettings reads its values from a file in the data directory, falls back to
 * defaults, and replaces the file with a fetched copy only when that copy is usable.
 */
#include "platform/services/RemoteSettings.h"

#include <gtest/gtest.h>

#include "HttpTestServer.h"
#include "TempDir.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

TEST(RemoteSettingsTest, ValuesComeFromTheDataDirectoryFile) {
    TempDir dir;
    dir.Write(RemoteSettings::FileName, R"({"AdsSequence":"1,0,2,3","AdsAmount":2})");
    // With an empty address nothing is fetched, so the file is the only source.
    RemoteSettings settings(dir.path(), "", 5.0);
    EXPECT_EQ(settings.GetString("AdsSequence"), "1,0,2,3");
    EXPECT_EQ(settings.GetInt("AdsAmount", 0), 2);
    EXPECT_FALSE(settings.HasKey("Other"));
    EXPECT_FALSE(settings.fetching());
}

TEST(RemoteSettingsTest, AbsentDamagedOrMistypedValuesGiveTheDefaults) {
    // In turn: an empty file, no JSON, JSON that is not an object, values of the wrong type, and a
    // number too large for a 32-bit int.
    const char* files[] = {"", "not json", "[1,2,3]", R"({"AdsSequence": 5, "AdsAmount": "2"})",
                           R"({"AdsAmount": 99999999999})"};
    for (const char* text : files) {
        SCOPED_TRACE(text);
        TempDir dir;
        dir.Write(RemoteSettings::FileName, text);
        RemoteSettings settings(dir.path(), "", 5.0);
        EXPECT_FALSE(settings.GetString("AdsSequence").has_value());
        EXPECT_EQ(settings.GetInt("AdsAmount", 0), 0);
    }
}

TEST(RemoteSettingsTest, AFetchedCopyIsKeptForTheNextStart) {
    TempDir dir;
    dir.Write(RemoteSettings::FileName, R"({"AdsAmount":0})");
    // Declared before the runtime, so the server outlives the settings service that talks to it.
    HttpTestServer server;
    server.Route("/settings", {{200, R"({"AdsAmount":1,"AdsSequence":"3,3,3,3"})"}});
    Runtime runtime;
    auto& settings = runtime.AddService<RemoteSettings>(dir.path(), server.Url("/settings"), 5.0);
    ASSERT_TRUE(settings.fetching());
    ASSERT_TRUE(settings.request()->WaitFor(std::chrono::seconds(20)));
    // The request finishes on its own; the frame is what takes up the answer and stores it.
    runtime.Frame(1.0f / 60.0f);
    EXPECT_FALSE(settings.fetching());
    EXPECT_EQ(settings.GetInt("AdsAmount", 0), 0);  // this run keeps what it started with
    RemoteSettings next(dir.path(), "", 5.0);
    EXPECT_EQ(next.GetInt("AdsAmount", 0), 1);
    EXPECT_EQ(next.GetString("AdsSequence"), "3,3,3,3");
}

TEST(RemoteSettingsTest, AFetchedAnswerThatIsNotSettingsLeavesTheFileAlone) {
    TempDir dir;
    dir.Write(RemoteSettings::FileName, R"({"AdsAmount":4})");
    HttpTestServer server;
    // The status is 200, so only the content can show that this is not a settings file.
    server.Route("/settings", {{200, "<html>captive portal</html>"}});
    Runtime runtime;
    auto& settings = runtime.AddService<RemoteSettings>(dir.path(), server.Url("/settings"), 5.0);
    ASSERT_TRUE(settings.request()->WaitFor(std::chrono::seconds(20)));
    runtime.Frame(1.0f / 60.0f);
    // A new object reads the file again and still finds the old value.
    EXPECT_EQ(RemoteSettings(dir.path(), "", 5.0).GetInt("AdsAmount", 0), 4);
}

}  // namespace
}  // namespace engine
