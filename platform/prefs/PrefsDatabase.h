#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PrefEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind PlayerPrefs: one row per key in table `prefs`. Open() checks the
// whole file up front so a damaged store is found before the game relies on it; changes are
// written only inside Begin()..Commit(), so a killed process leaves the last commit intact.
class PrefsDatabase {
public:
    enum class Status {
        Ok,           // open for reading and writing
        ReadOnly,     // rows read, but the file cannot be written
        Corrupt,      // not a good store of ours: not SQLite, damaged, a format or layout
                      // this game cannot use
        Unavailable,  // could not be opened or read for a reason outside the file (locked,
                      // no access, disk full)
    };

    struct OpenResult {
        Status status = Status::Unavailable;
        std::string error;                        // why the status is not Ok
        std::unique_ptr<PrefsDatabase> database;  // set when Ok
        std::vector<PrefEntry> entries;           // the stored rows (Ok and ReadOnly)
    };

    static OpenResult Open(const std::string& path);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    bool Begin();
    bool Clear();
    bool Put(const PrefEntry& entry);
    bool Remove(const std::string& key);
    bool Commit();
    // Undoes an open transaction; harmless when SQLite already rolled it back.
    void Rollback();

    // SQLite's message for the last failed call.
    const std::string& LastError() const { return lastError_; }

private:
    PrefsDatabase(sqlite3* db, std::string path);

    Status Setup(std::vector<PrefEntry>& entries, std::string& error);
    Status Classify(int code, std::string& error) const;
    int CheckIntegrity(std::string& problem);
    int RebuildIndexes(std::string& problem);
    int CheckLayout(bool& fresh, std::string& problem);
    int ChooseJournal();
    int CreateLayout();
    int ReadRows(std::vector<PrefEntry>& entries);

    int Prepare(const char* sql, sqlite3_stmt** statement);
    int Execute(const char* sql);
    // Runs a one-row query and hands its row to read; no row leaves the output untouched.
    template <typename Read>
    int QueryFirst(const char* sql, Read read);
    int QueryText(const char* sql, std::string& value);
    int QueryInt(const char* sql, int& value);
    bool StepOnce(sqlite3_stmt* statement, int bindCode);
    // Remembers SQLite's message for a failed call and passes its code on.
    int Fail(int code);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::string path_;
    std::string lastError_;
};

}  // namespace engine
