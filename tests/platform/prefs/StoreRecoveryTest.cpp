#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/prefs/PlayerPrefs.h"
#include "tests/platform/prefs/PrefsTestSupport.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void MakeForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores (player TEXT, points INT)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

void MakeTruncatedStore(const std::string& path) {
    {
        PlayerPrefs prefs(path);
        for (int i = 0; i < 400; ++i) {
            prefs.SetString("key" + std::to_string(i),
                            std::string(200, static_cast<char>('a' + i % 26)));
        }
        prefs.Save();
    }  // closing folds the log into the file
    ASSERT_FALSE(fs::exists(path + "-wal"));
    fs::resize_file(path, fs::file_size(path) / 2);
}

struct Recovery : PrefsDirTest {};

TEST_F(Recovery, AnUnusableFileIsMovedAsideNamedInTheLogAndTheStoreStartsFresh) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"text", [](const std::string& p) { WriteFile(p, std::string(3000, 'x') + "garbage"); }},
        {"zeros", [](const std::string& p) { WriteFile(p, std::string(8192, '\0')); }},
        {"another program's database", MakeForeignDatabase},
        {"a truncated store", MakeTruncatedStore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        c.make(path_);
        const std::string damaged = ReadFile(path_);
        logLines_.clear();
        {
            PlayerPrefs prefs(path_);
            EXPECT_TRUE(prefs.IsPersistent());
            EXPECT_TRUE(prefs.Entries().empty());
            prefs.SetInt("Fresh", 1);
            prefs.Save();
        }
        const std::vector<fs::path> moved = OtherFiles();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadFile(moved[0]), damaged);  // kept as it was, for a look later
        ASSERT_EQ(logLines_.size(), 1u);
        EXPECT_EQ(logLines_[0].rfind("PREFS: ", 0), 0u) << logLines_[0];
        EXPECT_NE(logLines_[0].find(moved[0].string()), std::string::npos) << logLines_[0];

        PlayerPrefs reopened(path_);
        EXPECT_EQ(reopened.GetInt("Fresh"), 1);
    }
}

TEST_F(Recovery, AnEmptyFileIsAnEmptyStore) {
    WriteFile(path_, "");
    {
        PlayerPrefs prefs(path_);
        prefs.SetInt("A", 1);
        prefs.Save();
    }
    EXPECT_TRUE(OtherFiles().empty());
    EXPECT_EQ(PlayerPrefs(path_).GetInt("A"), 1);
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

// Rows this game never writes (edited by hand, another version) are skipped with a log
// line; the rest of the store loads.
TEST_F(Recovery, RowsOfTheWrongShapeAreSkipped) {
    {
        PlayerPrefs prefs(path_);
        prefs.SetInt("Good", 1);
        prefs.Save();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('TextAsInt', 'int', 'twelve'); "
                           "INSERT INTO prefs VALUES ('Huge', 'int', 99999999999); "
                           "INSERT INTO prefs VALUES ('NumberAsText', 'string', 5);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    PlayerPrefs prefs(path_);
    EXPECT_EQ(prefs.Entries().size(), 1u);
    EXPECT_EQ(prefs.GetInt("Good"), 1);
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("ignored 3 unreadable row(s)"), std::string::npos) << logLines_[0];
}

}  // namespace
}  // namespace engine::testing
