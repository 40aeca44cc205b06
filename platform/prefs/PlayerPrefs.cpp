/*
 * Keeps typed settings in an in-memory map that answers the reads, backed by an SQLite file that
 * is loaded at construction and written only by a commit. Setting or deleting a key alters the map
 * and notes the key; a commit then goes through the noted keys in one transaction, taking each
 * value as the map holds it at that moment. Without a database, by choice or after a failed open,
 * the same calls work on the map alone. Batches put commits off through a depth counter that
 * Save() checks.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/prefs/PrefsDatabase.h"
#include "platform/runtime/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// SQLite's companion files of a store: a live journal belongs to its store and moves with it;
// the shared-memory index is rebuilt from the log and is simply dropped.
constexpr const char* kMovedCompanions[] = {"-wal", "-journal"};
constexpr const char* kDroppedCompanion = "-shm";

// The stamp has no colons or spaces, so it fits in a file name. It is only as fine as a second, so
// MoveAside() still has to look for a free name.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Renames the store and its journals to <path>.corrupt-<UTC time>[-N]; returns the new name,
// or "" with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    // Tries base, base-1, base-2 and so on. The "-wal" name is checked too, so that the moved
    // store is not paired with a log left by an earlier one. An error from exists() reads as
    // "free" and ends the loop; the rename then reports its own result.
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    for (const char* suffix : kMovedCompanions) {
        if (fs::exists(path + suffix, ec)) {
            fs::rename(path + suffix, target + suffix, ec);
            // A journal that cannot be moved is deleted instead, because SQLite would take one
            // left at the old name for the fresh store's own.
            if (ec && !fs::remove(path + suffix, ec)) {
                error = "cannot move " + path + suffix + ": " + ec.message();
                return "";
            }
        }
    }
    fs::remove(path + kDroppedCompanion, ec);
    return target;
}

}  // namespace

PlayerPrefs::PlayerPrefs() = default;

PlayerPrefs::PlayerPrefs(std::string path) : path_(std::move(path)) {
    Open();
}

PlayerPrefs PlayerPrefs::InMemory() {
    return PlayerPrefs();
}

// These are defaulted here because the header only declares PrefsDatabase, and destroying the
// unique_ptr needs its full type.
PlayerPrefs::~PlayerPrefs() = default;
PlayerPrefs::PlayerPrefs(PlayerPrefs&&) noexcept = default;
PlayerPrefs& PlayerPrefs::operator=(PlayerPrefs&&) noexcept = default;

void PlayerPrefs::Open() {
    if (path_.empty()) {
        Log::Warning("PREFS", "no store path given; settings are kept in memory only");
        return;
    }
    PrefsDatabase::OpenResult opened = PrefsDatabase::Open(path_);
    switch (opened.status) {
        case PrefsDatabase::Status::Ok:
        case PrefsDatabase::Status::ReadOnly:
            for (Entry& entry : opened.entries) {
                // The key is copied first, since the entry that holds it is moved into the map by
                // the same call.
                std::string key = entry.key;
                values_.emplace(std::move(key), std::move(entry));
            }
            // A read-only open delivers entries but a null database, so the values can be read
            // while Commit() takes its memory-only branch.
            database_ = std::move(opened.database);
            if (opened.status == PrefsDatabase::Status::ReadOnly) {
                Log::Warning("PREFS", "store " + path_ + " is read-only (" + opened.error +
                                          "); changes are kept in memory only");
            }
            return;
        case PrefsDatabase::Status::Corrupt:
            OpenFresh(opened.error);
            return;
        case PrefsDatabase::Status::Unavailable:
            Log::Warning("PREFS", "cannot open store " + path_ + " (" + opened.error +
                                      "); settings are kept in memory only");
            return;
    }
}

// Runs after PrefsDatabase::Open() has closed its connection to the damaged file, so nothing here
// holds the file while it is renamed. The map is still empty at this point and stays so.
void PlayerPrefs::OpenFresh(const std::string& reason) {
    std::string error;
    const std::string moved = MoveAside(path_, error);
    if (moved.empty()) {
        Log::Warning("PREFS", "store " + path_ + " is unreadable (" + reason +
                                  ") and cannot be moved aside (" + error +
                                  "); settings are kept in memory only");
        return;
    }
    Log::Warning("PREFS", "store " + path_ + " is unreadable (" + reason + "); moved it to " +
                              moved + " and starting from defaults");
    PrefsDatabase::OpenResult reopened = PrefsDatabase::Open(path_);
    if (reopened.status != PrefsDatabase::Status::Ok) {
        Log::Warning("PREFS", "cannot create a fresh store " + path_ + " (" + reopened.error +
                                  "); settings are kept in memory only");
        return;
    }
    database_ = std::move(reopened.database);
}

int PlayerPrefs::GetInt(const std::string& key, int def) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->second.type == Entry::Type::Int ? found->second.i : def;
}

float PlayerPrefs::GetFloat(const std::string& key, float def) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->second.type == Entry::Type::Float ? found->second.f
                                                                              : def;
}

std::string PlayerPrefs::GetString(const std::string& key, std::string def) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->second.type == Entry::Type::String ? found->second.s
                                                                               : def;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Slot(key, Entry::Type::Int).i = value;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Slot(key, Entry::Type::Float).f = value;
}

void PlayerPrefs::SetString(const std::string& key, std::string value) {
    Slot(key, Entry::Type::String).s = std::move(value);
}

bool PlayerPrefs::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

std::optional<PlayerPrefs::Entry::Type> PlayerPrefs::TypeOf(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second.type;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) {
        MarkChanged(key);
    }
}

// Keys noted earlier can be forgotten, since emptying the table covers them. Keys set afterwards
// are noted anew and written after the clearing.
void PlayerPrefs::DeleteAll() {
    values_.clear();
    changed_.clear();
    clearAll_ = true;
}

bool PlayerPrefs::Save() {
    if (batchDepth_ > 0) {
        // The end of the batch drops the result of its commit, so a failure there shows up only in
        // the log.
        batchSaveDue_ = true;
        return true;
    }
    return Commit();
}

bool PlayerPrefs::Commit() {
    if (database_ == nullptr) {
        if (!path_.empty() && !saveWarned_) {
            Log::Warning("PREFS", "settings are not saved: no usable store file at " + path_);
            saveWarned_ = true;
        }
        // DeleteAll() sets clearAll_ even without a database, so the flag is reset here. An empty
        // path counts as success; a path that could not be used does not.
        changed_.clear();
        clearAll_ = false;
        return path_.empty();
    }
    if (changed_.empty() && !clearAll_) {
        return true;
    }
    // Clearing must come before the puts. After DeleteAll() and SetInt("a", 1), the table is
    // emptied and then "a" is written; the other order would lose it.
    bool ok = database_->Begin() && (!clearAll_ || database_->Clear());
    for (auto key = changed_.begin(); ok && key != changed_.end(); ++key) {
        const auto found = values_.find(*key);
        // The map decides what happens to a noted key: present means put, absent means remove. A
        // key set twice is written once, with its latest value.
        ok = found != values_.end() ? database_->Put(found->second) : database_->Remove(*key);
    }
    ok = ok && database_->Commit();
    if (!ok) {
        Log::Warning("PREFS", "saving " + path_ + " failed (" + database_->LastError() +
                                  "); will retry at the next save");
        // changed_ and clearAll_ stay as they are, so the next commit repeats the whole set of
        // changes.
        database_->Rollback();
        return false;
    }
    changed_.clear();
    clearAll_ = false;
    return true;
}

PlayerPrefs::Batch::Batch(PlayerPrefs& prefs) : prefs_(prefs) {
    ++prefs_.batchDepth_;
}

PlayerPrefs::Batch::~Batch() {
    // With two nested batches the inner end takes the depth from 2 to 1 and leaves the due save to
    // the outer one. Without a Save() inside, nothing is committed.
    if (--prefs_.batchDepth_ == 0 && prefs_.batchSaveDue_) {
        prefs_.batchSaveDue_ = false;
        prefs_.Commit();
    }
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, entry] : values_) {
        entries.push_back(entry);
    }
    return entries;
}

// Finds or creates the entry and zeroes every value field, so nothing of a former type remains.
// The caller fills in the value after the key is noted, which works because only the key is
// recorded and Commit() reads the value later.
PlayerPrefs::Entry& PlayerPrefs::Slot(const std::string& key, Entry::Type type) {
    Entry& entry = values_[key];
    entry.key = key;
    entry.type = type;
    entry.i = 0;
    entry.f = 0.0f;
    entry.s.clear();
    MarkChanged(key);
    return entry;
}

void PlayerPrefs::MarkChanged(const std::string& key) {
    // Without a database there is nothing to write later, so the set is not left to grow.
    if (database_ != nullptr) {
        changed_.insert(key);
    }
}

}  // namespace engine
