/*
 * Damages store files in different ways and checks how PlayerPrefs opens them. A file it can't use
 * is moved aside byte for byte and replaced by a fresh store, unreadable rows are skipped, and a
 * broken index is rebuilt in place. The helpers make the damage with raw file writes or SQLite
 * itself, and only after the store or connection that used the file has closed. The tests then
 * compare the store's contents, the other files in the directory and the log lines.
 */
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
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes are on disk before a store opens them.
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
        // 400 values of 200 characters come to 80,000 bytes, so cutting the file in half is sure
        // to remove stored data.
        for (int i = 0; i < 400; ++i) {
            prefs.SetString("key" + std::to_string(i),
                            std::string(200, static_cast<char>('a' + i % 26)));
        }
        prefs.Save();
    }  // closing folds the log into the file
    // The whole store must be in the main file here; with a log left beside it, the cut would not
    // be the only thing that decides what can be read.
    ASSERT_FALSE(fs::exists(path + "-wal"));
    fs::resize_file(path, fs::file_size(path) / 2);
}

// A store whose schema format byte (header offset 47) was damaged: SQLite refuses the file
// as "unsupported file format" rather than as corrupt.
void MakeStoreWithADamagedHeader(const std::string& path) {
    {
        PlayerPrefs prefs(path);
        prefs.SetInt("Coins", 5);
        prefs.Save();
    }
    std::string bytes = ReadFile(path);
    // SQLite's file header takes the first 100 bytes, so byte 47 exists and more than a header was
    // written.
    ASSERT_GT(bytes.size(), 100u);
    // The format is a four-byte big-endian number at offsets 44 to 47, so changing its last byte
    // makes it 9. SQLite knows formats 1 to 4.
    bytes[47] = '\x09';
    WriteFile(path, bytes);
}

// Rewrites one byte of the stored copy of `key` inside the page of the table's key index,
// so the index no longer matches the table (the file's structure stays sound).
void DamageKeyInIndex(const std::string& path, const std::string& key) {
    int page = 0;
    int pageSize = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* row = nullptr;
        // For an index, rootpage is the page where its tree starts. With just a few short keys the
        // tree fits on that page, so the stored key can be looked for there.
        ASSERT_EQ(sqlite3_prepare_v2(db,
                                     "SELECT rootpage, (SELECT page_size FROM pragma_page_size) "
                                     "FROM sqlite_master WHERE type = 'index'",
                                     -1, &row, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
        page = sqlite3_column_int(row, 0);
        pageSize = sqlite3_column_int(row, 1);
        // The statement has to be finalized first, because sqlite3_close refuses to close a
        // connection that still has one.
        sqlite3_finalize(row);
        sqlite3_close(db);
    }
    ASSERT_FALSE(fs::exists(path + "-wal"));
    std::string bytes = ReadFile(path);
    // SQLite counts pages from 1, so with 4096-byte pages page 3 starts at byte 8192.
    const size_t start = static_cast<size_t>(page - 1) * static_cast<size_t>(pageSize);
    const size_t at = bytes.find(key, start);
    // Catches both a key that isn't found, as npos is larger than the limit, and a match that lies
    // in a later page.
    ASSERT_LT(at, start + static_cast<size_t>(pageSize));
    // "Bravo" becomes "BravZ": the length is unchanged and it still sorts between "Alpha" and
    // "Charlie", so only the match with the table is broken.
    bytes[at + key.size() - 1] = 'Z';
    WriteFile(path, bytes);
}

struct Recovery : PrefsDirTest {};

TEST_F(Recovery, AnUnusableFileIsMovedAsideNamedInTheLogAndTheStoreStartsFresh) {
    struct Case {
        const char* what;
        // Writes the damaged file at the given path.
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"text", [](const std::string& p) { WriteFile(p, std::string(3000, 'x') + "garbage"); }},
        {"zeros", [](const std::string& p) { WriteFile(p, std::string(8192, '\0')); }},
        {"another program's database", MakeForeignDatabase},
        {"a truncated store", MakeTruncatedStore},
        {"a damaged header byte", MakeStoreWithADamagedHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty directory, or the file moved aside by the case before would be
        // counted again below.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        c.make(path_);
        // Read before the store opens the path, because the moved file is compared with these
        // bytes.
        const std::string damaged = ReadFile(path_);
        logLines_.clear();
        {
            PlayerPrefs prefs(path_);
            EXPECT_TRUE(prefs.IsPersistent());
            EXPECT_TRUE(prefs.Entries().empty());
            prefs.SetInt("Fresh", 1);
            prefs.Save();
        }
        // The store is closed by now, so what is listed besides its own files is the one that was
        // moved aside.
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
    // SQLite takes a file of zero bytes as a new database, so nothing is moved or logged, unlike
    // the file of 8192 zero bytes above.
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
    // Each row contradicts its declared type: text as an int, 99999999999 which exceeds the 32-bit
    // maximum of 2147483647, and a number as a string.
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
    // The names are listed in key order, not in the order of the inserts.
    EXPECT_NE(logLines_[0].find("'Huge', 'NumberAsText', 'TextAsInt'"), std::string::npos)
        << logLines_[0];
}

// An index that no longer matches its table hides a key and makes saves of it fail; the
// store rebuilds the index when it opens and keeps every value.
TEST_F(Recovery, ADamagedIndexIsRebuiltAndNoValueIsLost) {
    {
        PlayerPrefs prefs(path_);
        prefs.SetInt("Alpha", 1);
        prefs.SetString("Bravo", "kept");
        prefs.SetInt("Charlie", 3);
        prefs.Save();
    }
    DamageKeyInIndex(path_, "Bravo");
    {
        PlayerPrefs prefs(path_);
        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_EQ(prefs.GetString("Bravo"), "kept");
        EXPECT_EQ(prefs.Entries().size(), 3u);
        // Saving a new value for the damaged key shows that the index works again, not merely that
        // the table could be read.
        prefs.SetString("Bravo", "changed");
        EXPECT_TRUE(prefs.Save());
    }
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("rebuilt its index"), std::string::npos) << logLines_[0];
    // The repair happens in the original file; nothing is moved aside.
    EXPECT_TRUE(OtherFiles().empty());
    // Cleared so that the second opening has to be silent, which shows that the rebuilt index was
    // stored and isn't rebuilt each time.
    logLines_.clear();
    PlayerPrefs reopened(path_);
    EXPECT_EQ(reopened.GetString("Bravo"), "changed");
    EXPECT_EQ(reopened.GetInt("Alpha"), 1);
    EXPECT_EQ(reopened.GetInt("Charlie"), 3);
    EXPECT_EQ(reopened.Entries().size(), 3u);
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

}  // namespace
}  // namespace engine::testing
