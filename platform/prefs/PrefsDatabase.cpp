#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <limits>
#include <utility>

#include "platform/runtime/Log.h"

namespace engine {
namespace {

constexpr int kLayoutVersion = 1;
constexpr const char* kSetLayoutVersion = "PRAGMA user_version = 1";
constexpr const char* kExpectedColumns = "key,type,value";

// `value` has no declared type and so no affinity: each value keeps the storage class it was
// bound with (the string "12" stays text, a float stays REAL).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')), "
    "value)";

// A command-line edit while the game runs holds the write lock only for a moment.
constexpr int kBusyTimeoutMs = 2000;

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Failures that say nothing about the file itself: no access, a lock held by another
// process, a full disk, no memory. Anything else while opening (damage, a file format or
// layout SQLite refuses, a failed check) means the file cannot serve as a good store.
bool IsAccessProblem(int code) {
    switch (code & 0xff) {
        case SQLITE_PERM:
        case SQLITE_ABORT:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

// At most this many names of unreadable rows go into the log line about them.
constexpr int kNamedSkippedRows = 8;

// A key as it may appear in the log: printable and short.
std::string LoggedKey(const std::string& key) {
    std::string out = key.substr(0, 40);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            c = '?';
        }
    }
    return "'" + out + (key.size() > 40 ? "...'" : "'");
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    const int bytes = sqlite3_column_bytes(row, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<size_t>(bytes));
}

// False for a row this game would never write: an unknown type, a value of another kind or
// an int out of range.
bool ReadEntry(sqlite3_stmt* row, PrefEntry& entry) {
    const int storage = sqlite3_column_type(row, 2);
    const auto type = PrefEntry::TypeFromName(ColumnText(row, 1));
    if (!type) {
        return false;
    }
    entry.key = ColumnText(row, 0);
    entry.type = *type;
    switch (*type) {
        case PrefEntry::Type::Int: {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (storage != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
                return false;
            }
            entry.i = static_cast<int>(value);
            return true;
        }
        case PrefEntry::Type::Float:
            // SQLite turns a bound NaN into NULL.
            if (storage == SQLITE_NULL) {
                entry.f = std::numeric_limits<float>::quiet_NaN();
                return true;
            }
            if (storage != SQLITE_FLOAT) {
                return false;
            }
            entry.f = static_cast<float>(sqlite3_column_double(row, 2));
            return true;
        case PrefEntry::Type::String:
            if (storage != SQLITE_TEXT) {
                return false;
            }
            entry.s = ColumnText(row, 2);
            return true;
    }
    return false;
}

}  // namespace

PrefsDatabase::PrefsDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(put_);
    sqlite3_finalize(remove_);
    sqlite3_close_v2(db_);
}

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::string& path) {
    OpenResult result;
    sqlite3* db = nullptr;
    const int code =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle must be closed even when opening failed.
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(db, path));
    if (code != SQLITE_OK) {
        database->Fail(code);
        result.status = database->Classify(code, result.error);
        return result;
    }
    result.status = database->Setup(result.entries, result.error);
    if (result.status == Status::Ok) {
        result.database = std::move(database);
    } else if (result.status != Status::ReadOnly) {
        result.entries.clear();
    }
    return result;
}

PrefsDatabase::Status PrefsDatabase::Setup(std::vector<PrefEntry>& entries, std::string& error) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    std::string problem;
    int code = CheckIntegrity(problem);
    if (code == SQLITE_OK && !problem.empty() && !readOnly) {
        code = RebuildIndexes(problem);
    }
    if (code != SQLITE_OK) {
        return Classify(code, error);
    }
    bool fresh = false;
    if (problem.empty()) {
        code = CheckLayout(fresh, problem);
        if (code != SQLITE_OK) {
            return Classify(code, error);
        }
    }
    if (!problem.empty()) {
        error = problem;
        return Status::Corrupt;
    }

    if (!readOnly) {
        code = ChooseJournal();
        if (code == SQLITE_OK && fresh) {
            code = CreateLayout();
        }
    }
    if (code == SQLITE_OK && !fresh) {
        code = ReadRows(entries);
    }
    if (code != SQLITE_OK) {
        return Classify(code, error);
    }
    if (readOnly) {
        error = "the file is read-only";
        return Status::ReadOnly;
    }

    code = Prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", &put_);
    if (code == SQLITE_OK) {
        code = Prepare("DELETE FROM prefs WHERE key = ?1", &remove_);
    }
    return code == SQLITE_OK ? Status::Ok : Classify(code, error);
}

PrefsDatabase::Status PrefsDatabase::Classify(int code, std::string& error) const {
    error = lastError_.empty() ? sqlite3_errstr(code) : lastError_;
    return IsAccessProblem(code) ? Status::Unavailable : Status::Corrupt;
}

// The full check: besides the file's structure it compares every index with its table, so a
// damaged index (a key that lookups cannot find, saves that fail on it) is found here.
int PrefsDatabase::CheckIntegrity(std::string& problem) {
    std::string verdict;
    const int code = QueryText("PRAGMA integrity_check(1)", verdict);
    if (code == SQLITE_OK && verdict != "ok") {
        problem = "damaged (" + verdict + ")";
    }
    return code;
}

// Indexes hold nothing of their own: rebuilt from the table, the store keeps every value.
// When the damage is elsewhere the rebuild fails or the check still finds it, and the
// problem stands.
int PrefsDatabase::RebuildIndexes(std::string& problem) {
    const std::string found = problem;
    const int rebuilt = Execute("REINDEX");
    if (rebuilt != SQLITE_OK) {
        return IsAccessProblem(rebuilt) ? rebuilt : SQLITE_OK;
    }
    problem.clear();
    const int code = CheckIntegrity(problem);
    if (code == SQLITE_OK && problem.empty()) {
        Log::Warning("PREFS", "store " + path_ + " was " + found + "; rebuilt its index");
    } else if (code == SQLITE_OK) {
        problem = found;
    }
    return code;
}

int PrefsDatabase::CheckLayout(bool& fresh, std::string& problem) {
    int version = 0;
    int objects = 0;
    int code = QueryInt("PRAGMA user_version", version);
    if (code == SQLITE_OK) {
        code = QueryInt("SELECT count(*) FROM sqlite_master", objects);
    }
    if (code != SQLITE_OK) {
        return code;
    }
    if (version == 0 && objects == 0) {
        fresh = true;
        return SQLITE_OK;
    }
    if (version != kLayoutVersion) {
        // Appended, not "literal" + std::string&&, which GCC 12 misreports (-Wrestrict).
        problem = std::string("not a preference store (layout version ")
                      .append(std::to_string(version))
                      .append(")");
        return SQLITE_OK;
    }

    sqlite3_stmt* raw = nullptr;
    code = Prepare("SELECT name FROM pragma_table_info('prefs') ORDER BY cid", &raw);
    if (code != SQLITE_OK) {
        return code;
    }
    Statement statement(raw);
    std::string columns;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        columns.append(columns.empty() ? "" : ",").append(ColumnText(raw, 0));
    }
    if (code != SQLITE_DONE) {
        return Fail(code);
    }
    if (columns != kExpectedColumns) {
        problem = "unexpected layout of table prefs (" + columns + ")";
    }
    return SQLITE_OK;
}

// In WAL mode a commit is complete once its pages are appended to the log, so a killed process
// keeps every committed Save and never half of one; NORMAL skips the sync per commit, which
// only power loss could notice (dropping the newest commits whole). Where WAL is refused,
// the rollback journal with FULL gives the same all-or-nothing commits.
int PrefsDatabase::ChooseJournal() {
    std::string mode;
    const int code = QueryText("PRAGMA journal_mode = WAL", mode);
    if (code != SQLITE_OK) {
        return code;
    }
    return Execute(mode == "wal" ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL");
}

int PrefsDatabase::CreateLayout() {
    int code = Execute("BEGIN IMMEDIATE");
    if (code == SQLITE_OK) {
        code = Execute(kCreateTable);
    }
    if (code == SQLITE_OK) {
        code = Execute(kSetLayoutVersion);
    }
    if (code == SQLITE_OK) {
        code = Execute("COMMIT");
    }
    if (code != SQLITE_OK) {
        Rollback();
    }
    return code;
}

int PrefsDatabase::ReadRows(std::vector<PrefEntry>& entries) {
    sqlite3_stmt* raw = nullptr;
    int code = Prepare("SELECT key, type, value FROM prefs ORDER BY key", &raw);
    if (code != SQLITE_OK) {
        return code;
    }
    Statement statement(raw);
    int skipped = 0;
    std::string names;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        PrefEntry entry;
        if (ReadEntry(raw, entry)) {
            entries.push_back(std::move(entry));
            continue;
        }
        if (++skipped <= kNamedSkippedRows) {
            names.append(names.empty() ? "" : ", ").append(LoggedKey(ColumnText(raw, 0)));
        }
    }
    if (code != SQLITE_DONE) {
        return Fail(code);
    }
    if (skipped > 0) {
        Log::Warning("PREFS", "ignored " + std::to_string(skipped) + " unreadable row(s) in " +
                                  path_ + ": " + names +
                                  (skipped > kNamedSkippedRows ? ", ..." : ""));
    }
    return SQLITE_OK;
}

bool PrefsDatabase::Begin() {
    return Execute("BEGIN IMMEDIATE") == SQLITE_OK;
}

bool PrefsDatabase::Clear() {
    return Execute("DELETE FROM prefs") == SQLITE_OK;
}

bool PrefsDatabase::Put(const PrefEntry& entry) {
    int code = sqlite3_bind_text(put_, 1, entry.key.data(), static_cast<int>(entry.key.size()),
                                 SQLITE_STATIC);
    if (code == SQLITE_OK) {
        code = sqlite3_bind_text(put_, 2, PrefEntry::TypeName(entry.type), -1, SQLITE_STATIC);
    }
    if (code == SQLITE_OK) {
        switch (entry.type) {
            case PrefEntry::Type::Int:
                code = sqlite3_bind_int64(put_, 3, entry.i);
                break;
            case PrefEntry::Type::Float:
                code = sqlite3_bind_double(put_, 3, static_cast<double>(entry.f));
                break;
            case PrefEntry::Type::String:
                code = sqlite3_bind_text(put_, 3, entry.s.data(), static_cast<int>(entry.s.size()),
                                         SQLITE_STATIC);
                break;
        }
    }
    return StepOnce(put_, code);
}

bool PrefsDatabase::Remove(const std::string& key) {
    const int code =
        sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return StepOnce(remove_, code);
}

bool PrefsDatabase::Commit() {
    return Execute("COMMIT") == SQLITE_OK;
}

void PrefsDatabase::Rollback() {
    if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

int PrefsDatabase::Prepare(const char* sql, sqlite3_stmt** statement) {
    const int code = sqlite3_prepare_v2(db_, sql, -1, statement, nullptr);
    return code == SQLITE_OK ? code : Fail(code);
}

int PrefsDatabase::Execute(const char* sql) {
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK ? code : Fail(code);
}

template <typename Read>
int PrefsDatabase::QueryFirst(const char* sql, Read read) {
    sqlite3_stmt* raw = nullptr;
    const int code = Prepare(sql, &raw);
    if (code != SQLITE_OK) {
        return code;
    }
    Statement statement(raw);
    const int step = sqlite3_step(raw);
    if (step == SQLITE_ROW) {
        read(raw);
        return SQLITE_OK;
    }
    return step == SQLITE_DONE ? SQLITE_OK : Fail(step);
}

int PrefsDatabase::QueryText(const char* sql, std::string& value) {
    return QueryFirst(sql, [&value](sqlite3_stmt* row) { value = ColumnText(row, 0); });
}

int PrefsDatabase::QueryInt(const char* sql, int& value) {
    return QueryFirst(sql, [&value](sqlite3_stmt* row) { value = sqlite3_column_int(row, 0); });
}

bool PrefsDatabase::StepOnce(sqlite3_stmt* statement, int bindCode) {
    const int code = bindCode == SQLITE_OK ? sqlite3_step(statement) : bindCode;
    if (code != SQLITE_DONE) {
        Fail(code);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

int PrefsDatabase::Fail(int code) {
    const char* message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    lastError_ = message;
    if (lastError_ == "not an error" || lastError_.empty()) {
        lastError_ = sqlite3_errstr(code);
    }
    return code;
}

}  // namespace engine
