#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs/PrefEntry.h"

namespace engine {

class PrefsDatabase;

// The game's persistent key/value store of ints, floats and strings.
//
// One value per key: setting a key with another type replaces it, and reading a key as the
// wrong type gives the caller's default, as does reading an absent key. Sets and deletes act
// on memory at once; Save() commits every change since the last Save in one SQLite
// transaction, so a process killed at any moment reopens to exactly the last completed Save.
// Destroying the store does not save.
//
// A store file that is damaged or not ours is renamed aside (<path>.corrupt-<time>) and a
// fresh one takes its place; a store whose only damage is an index gets the index rebuilt and
// keeps its values. When no file can be used at all (no access, locked) the store keeps
// working in memory only and says so once in the log, at the first Save.
//
// The writes of one player action go together: inside a Batch, Save() only marks that a save
// is due, and the end of the outermost Batch saves once, so a crash never keeps half of them.
//
// Not thread-safe: the game's main thread owns it.
class PlayerPrefs {
public:
    using Entry = PrefEntry;

    // Opens or creates the store file at `path` (the game uses <data dir>/prefs.sqlite3).
    explicit PlayerPrefs(std::string path);
    // A store with no file: Save() does nothing.
    static PlayerPrefs InMemory();

    ~PlayerPrefs();
    PlayerPrefs(PlayerPrefs&&) noexcept;
    PlayerPrefs& operator=(PlayerPrefs&&) noexcept;
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, std::string def = "") const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);

    bool HasKey(const std::string& key) const;
    // The type of the value under key; nothing for an absent key.
    std::optional<Entry::Type> TypeOf(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Commits the changes since the last Save. A failed commit is logged and its changes are
    // kept for the next Save. False when the changes did not reach the file (the commit
    // failed, or the store has no usable file); true when they did, when there was nothing to
    // write, for InMemory(), and inside a Batch (whose end saves).
    bool Save();

    // Makes the saves of one player action one commit: while a Batch lives, Save() only marks
    // that a save is due; when the outermost Batch ends it saves once if any was. The store
    // must outlive the Batch and stay where it is.
    class Batch {
    public:
        explicit Batch(PlayerPrefs& prefs);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PlayerPrefs& prefs_;
    };

    // Every key with its value, sorted by key.
    std::vector<Entry> Entries() const;

    // True when Save() writes to a file.
    bool IsPersistent() const { return database_ != nullptr; }
    // The file this store was opened on; "" for InMemory().
    const std::string& Path() const { return path_; }

private:
    PlayerPrefs();

    void Open();
    void OpenFresh(const std::string& reason);
    Entry& Slot(const std::string& key, Entry::Type type);
    void MarkChanged(const std::string& key);
    bool Commit();

    std::string path_;
    std::map<std::string, Entry> values_;
    // Keys set or deleted since the last Save; clearAll_ when DeleteAll came first.
    std::set<std::string> changed_;
    bool clearAll_ = false;
    std::unique_ptr<PrefsDatabase> database_;
    bool saveWarned_ = false;
    int batchDepth_ = 0;
    bool batchSaveDue_ = false;
};

}  // namespace engine
