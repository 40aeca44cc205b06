/*
 * Exercises the key-value store through its public calls: defaults, typed sets and gets, deletes,
 * batches, ordering and the fallback when no file can be made. Persistence is checked by letting
 * one PlayerPrefs go out of scope and opening another on the same path, so a value read back can
 * only have come from disk. Changes live in the open store until Save, which is why the order of
 * Set, Delete and Save calls inside each block matters. The fixture supplies the path and collects
 * log lines, and several tests require that log to stay empty.
 */
#include <cmath>
#include <limits>

#include "platform/prefs/PlayerPrefs.h"
#include "tests/platform/prefs/PrefsTestSupport.h"

namespace engine::testing {
namespace {

using Type = PrefEntry::Type;

struct Prefs : PrefsDirTest {};

TEST_F(Prefs, AbsentKeysAndWrongTypesGiveTheDefault) {
    PlayerPrefs prefs(path_);
    EXPECT_EQ(prefs.GetInt("missing"), 0);
    EXPECT_EQ(prefs.GetInt("missing", 7), 7);
    EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
    EXPECT_EQ(prefs.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("missing"), "");
    EXPECT_EQ(prefs.GetString("missing", "none"), "none");
    EXPECT_FALSE(prefs.HasKey("missing"));

    // A key that exists with another type behaves as if absent: the getter returns its default and
    // leaves the stored value alone, as the final int read of 5 shows.
    prefs.SetInt("Coins", 5);
    EXPECT_EQ(prefs.GetFloat("Coins", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("Coins", "d"), "d");
    EXPECT_EQ(prefs.GetInt("Coins", -1), 5);
    prefs.SetFloat("Volume", 0.5f);
    EXPECT_EQ(prefs.GetInt("Volume", 3), 3);
    prefs.SetString("Name", "12");
    EXPECT_EQ(prefs.GetInt("Name", 3), 3);  // no conversion from text
}

TEST_F(Prefs, ASetOfAnotherTypeReplacesTheValue) {
    {
        PlayerPrefs prefs(path_);
        prefs.SetInt("Key", 5);
        prefs.SetString("Key", "five");
        // The default of -1 differs from the old value 5, so this fails if the int survives beside
        // the string.
        EXPECT_EQ(prefs.GetInt("Key", -1), -1);
        EXPECT_EQ(prefs.GetString("Key"), "five");
        prefs.Save();
        // The string was already saved, so this second change of type has to replace a row on disk
        // and not just a value in memory.
        prefs.SetFloat("Key", 5.5f);
        prefs.Save();
    }
    PlayerPrefs reopened(path_);
    const std::vector<PrefEntry> entries = reopened.Entries();
    // One entry proves that the three sets of one key, two of them saved, left a single row
    // behind.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, Type::Float);
    EXPECT_EQ(entries[0].f, 5.5f);
    EXPECT_EQ(reopened.GetString("Key", "gone"), "gone");
}

TEST_F(Prefs, SavedValuesComeBackExactlyAfterReopening) {
    {
        PlayerPrefs prefs(path_);
        EXPECT_TRUE(prefs.IsPersistent());
        prefs.SetInt("Max", std::numeric_limits<int>::max());
        prefs.SetInt("Min", std::numeric_limits<int>::min());
        // 0.1f has no exact binary form, so reading back an equal float shows that storage doesn't
        // round it.
        prefs.SetFloat("Tenth", 0.1f);
        prefs.SetFloat("Quiet", -80.0f);
        prefs.SetFloat("Inf", std::numeric_limits<float>::infinity());
        prefs.SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
        prefs.SetString("Text", "héro ✓");
        prefs.SetString("Empty", "");
        prefs.Save();
    }
    PlayerPrefs prefs(path_);
    EXPECT_EQ(prefs.GetInt("Max"), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs.GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs.GetFloat("Tenth"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("Quiet"), -80.0f);
    EXPECT_EQ(prefs.GetFloat("Inf"), std::numeric_limits<float>::infinity());
    // NaN compares unequal even to itself, so equality can't be used here. The default of 1.0f
    // makes a missing key fail the check.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("NaN", 1.0f)));
    EXPECT_EQ(prefs.GetString("Text"), "héro ✓");
    EXPECT_TRUE(prefs.HasKey("Empty"));
    // The default "x" tells a stored empty string apart from an absent key, which would return
    // "x".
    EXPECT_EQ(prefs.GetString("Empty", "x"), "");
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

TEST_F(Prefs, ChangesAfterTheLastSaveAreLostWhenTheStoreGoes) {
    {
        PlayerPrefs prefs(path_);
        prefs.SetInt("Saved", 1);
        prefs.Save();
        prefs.SetInt("Saved", 2);
        prefs.SetInt("Unsaved", 3);
        prefs.DeleteAll();  // not saved either
    }
    // The first store was destroyed with three changes pending, so destruction must not save by
    // itself: the file still holds Saved = 1.
    PlayerPrefs prefs(path_);
    EXPECT_EQ(prefs.GetInt("Saved"), 1);
    EXPECT_FALSE(prefs.HasKey("Unsaved"));
}

TEST_F(Prefs, DeletesPersistOnceSaved) {
    {
        PlayerPrefs prefs(path_);
        prefs.SetInt("A", 1);
        prefs.SetInt("B", 2);
        prefs.SetInt("C", 3);
        prefs.Save();
        prefs.DeleteKey("A");
        // Deleting a key that was never set must neither fail nor disturb the other deletes in the
        // same save.
        prefs.DeleteKey("NeverThere");
        prefs.Save();
    }
    {
        PlayerPrefs prefs(path_);
        EXPECT_FALSE(prefs.HasKey("A"));
        EXPECT_EQ(prefs.GetInt("B"), 2);
        // DeleteAll and the set after it go out in one save, so their order has to be kept: the
        // wipe takes B and C, then D is added.
        prefs.DeleteAll();
        prefs.SetInt("D", 4);  // a set after DeleteAll survives it
        prefs.Save();
    }
    PlayerPrefs prefs(path_);
    ASSERT_EQ(prefs.Entries().size(), 1u);
    EXPECT_EQ(prefs.GetInt("D"), 4);
}

// Inside a batch the saves only mark; the end of the outermost batch saves once.
TEST_F(Prefs, ABatchSavesOnceAtItsEnd) {
    PlayerPrefs prefs(path_);
    {
        PlayerPrefs::Batch outer(prefs);
        prefs.SetInt("Unlocked", 1);
        // Save reports success inside a batch although nothing has reached the file yet.
        EXPECT_TRUE(prefs.Save());
        {
            PlayerPrefs::Batch inner(prefs);
            prefs.SetInt("Coins", 500);
            prefs.Save();
        }
        // A second store on the same path sees only what is on disk. The inner batch has ended by
        // now, but the outer one is still open, so its end must not have written anything.
        EXPECT_FALSE(PlayerPrefs(path_).HasKey("Unlocked"));
        prefs.SetString("Kind", "hero");  // set after the last Save: saved with the batch
    }
    PlayerPrefs saved(path_);
    EXPECT_EQ(saved.GetInt("Unlocked"), 1);
    EXPECT_EQ(saved.GetInt("Coins"), 500);
    EXPECT_EQ(saved.GetString("Kind"), "hero");
    EXPECT_EQ(saved.TypeOf("Kind"), Type::String);
    EXPECT_EQ(saved.TypeOf("Absent"), std::nullopt);

    {
        PlayerPrefs::Batch unsaved(prefs);  // no Save inside: nothing is written
        prefs.SetInt("Coins", 1);
    }
    // The open store holds Coins = 1 while the file keeps 500, because a batch in which Save was
    // never called doesn't save at its end.
    EXPECT_EQ(PlayerPrefs(path_).GetInt("Coins"), 500);
}

TEST_F(Prefs, EntriesAreSortedByKey) {
    PlayerPrefs prefs(path_);
    for (const char* key : {"b", "a", "C", "aa", "_"}) {
        prefs.SetInt(key, 1);
    }
    std::vector<std::string> keys;
    for (const PrefEntry& e : prefs.Entries()) {
        keys.push_back(e.key);
    }
    // The order is by byte value, not alphabetical: 'C' is 0x43, '_' is 0x5F and 'a' is 0x61. A
    // prefix comes before the longer key, so "a" precedes "aa".
    EXPECT_EQ(keys, (std::vector<std::string>{"C", "_", "a", "aa", "b"}));
}

// Keys and values are data, never part of a statement.
TEST_F(Prefs, KeysAndTextAreStoredVerbatim) {
    // The "nul" case passes a length of 3, since a plain literal would end at the zero byte and
    // lose the 'b'. The "percent" key holds text that looks like format specifiers and SQLite bind
    // parameters.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"'; DROP TABLE prefs; --", "Robert'); DROP TABLE prefs;--"},
        {"say \"hi\"", "it's; fine"},
        {"", "empty key"},
        {"nul", std::string("a\0b", 3)},
        {"percent %s %d ?1 :name", "SELECT * FROM prefs WHERE 1=1"},
    };
    {
        PlayerPrefs prefs(path_);
        for (const auto& [key, value] : cases) {
            prefs.SetString(key, value);
        }
        prefs.Save();
        // Takes the quoted key through a saved delete and a saved insert as well, so both paths
        // must treat it as plain data. Its value is restored, so the count below is still that of
        // the cases.
        prefs.DeleteKey("'; DROP TABLE prefs; --");
        prefs.Save();
        prefs.SetString("'; DROP TABLE prefs; --", cases[0].second);
        prefs.Save();
    }
    PlayerPrefs prefs(path_);
    EXPECT_EQ(prefs.Entries().size(), cases.size());
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(prefs.GetString(key, "<absent>"), value) << key;
    }
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

TEST_F(Prefs, AStoreWithoutAFileWorksInMemory) {
    // The parent directories don't exist and SQLite doesn't create them, so opening this path
    // fails.
    PlayerPrefs prefs((dir_ / "no" / "such" / "dir" / "prefs.sqlite3").string());
    EXPECT_FALSE(prefs.IsPersistent());
    prefs.SetInt("Coins", 3);
    EXPECT_EQ(prefs.GetInt("Coins"), 3);
    EXPECT_FALSE(prefs.Save());  // nothing reached a file: the caller can tell
    EXPECT_FALSE(prefs.Save());
    size_t notSaved = 0;
    for (const std::string& line : logLines_) {
        notSaved += line.find("not saved") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(notSaved, 1u);  // said once

    // A store asked to be in memory has no file to miss, so its Save succeeds, unlike the fallback
    // store above.
    PlayerPrefs memory = PlayerPrefs::InMemory();
    memory.SetString("A", "b");
    EXPECT_TRUE(memory.Save());
    EXPECT_EQ(memory.GetString("A"), "b");
    EXPECT_EQ(memory.Path(), "");
}

}  // namespace
}  // namespace engine::testing
