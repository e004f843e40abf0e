#include "engine/store/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/store/FileLocks.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <sqlite3.h>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {

namespace {

constexpr int kSchemaVersion = 1;
// The one table of a save, exactly as written: a file whose table reads otherwise is not ours.
constexpr const char* kCreatePrefs =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID";
// A stray reader (a backup tool, `sqlite3` in a terminal) may hold the file for a moment; waiting
// longer would stall the main thread on pause, where Save() runs.
constexpr int kBusyTimeoutMs = 100;

using SteadyClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
// How long opening waits for a save that another program holds, and how often it tries again
// after any other trouble in reading it.
constexpr Seconds kBusyPatience{8.0};
constexpr int kReadTries = 3;
constexpr auto kRetryPause = std::chrono::milliseconds(50);

// Stored in the `type` column; the numbers are part of the file format.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

int ToColumn(PreferenceStore::Type type) {
    switch (type) {
    case PreferenceStore::Type::Int:
        return kTypeInt;
    case PreferenceStore::Type::Float:
        return kTypeFloat;
    case PreferenceStore::Type::String:
        return kTypeString;
    }
    return kTypeInt;
}

// Keys are free text; a log line shows them quoted so an empty key or trailing spaces stay visible.
std::string QuotedKey(std::string_view key) {
    // Appended rather than concatenated: GCC 12 warns falsely (-Wrestrict) on `"\"" + string` at -O3.
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.append(1, '"').append(key).append(1, '"');
    return quoted;
}

std::string Quoted(const std::filesystem::path& path) {
    return QuotedKey(path.string());
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

bool Prepare(sqlite3* db, const char* sql, Statement& out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out.stmt, nullptr) == SQLITE_OK;
}

// What a failed step says about the file: only SQLite's own word that the file is damaged lets
// the store move a save aside; a lock, a full disk or a read-only folder passes.
enum class Outcome { Ok, Damaged, Busy, Trouble };

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string why;
};

Outcome Classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_OK:
        return Outcome::Ok;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Outcome::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Outcome::Busy;
    default:
        return Outcome::Trouble;
    }
}

// The failure of the last call on `conn` (or of the step that returned `rc`).
Attempt Failure(sqlite3* conn, int rc = SQLITE_OK) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) rc = sqlite3_extended_errcode(conn);
    const Outcome outcome = Classify(rc);
    return {outcome == Outcome::Ok ? Outcome::Trouble : outcome, sqlite3_errmsg(conn)};
}

std::string Text(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// "file:" with the path's bytes escaped, read as a file that nobody changes while it is open.
std::string ImmutableUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// A connection closed when it goes, unless released to the store.
struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Close(); }

    Attempt Open(const std::string& name, int flags, int waitMs = kBusyTimeoutMs) {
        int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            Attempt failed{Classify(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
            Close();
            return failed;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, waitMs);
        // The store runs no SQL but its own: nothing in a file may run code or rewrite the schema.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        return {};
    }
    sqlite3* Release() { return std::exchange(db, nullptr); }
    void Close() {
        sqlite3_close_v2(db);
        db = nullptr;
    }
};

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

struct PreferenceStore::Impl {
    struct Value {
        Type type = Type::Int;
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };

    std::filesystem::path file;
    std::unique_ptr<FileLock> lock;
    // The writing connection; null while the file cannot be written (full disk, a lock held by
    // another program, a read-only folder), and then opened again by the next flush.
    sqlite3* db = nullptr;
    Statement begin, commit, rollback, upsert, remove, clear;

    // The values as the game sees them. Every key whose value here differs from the file is in
    // `pending` (a pending key missing from `values` is a delete); `clearAll` means the file's rows
    // go first.
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> pending;
    bool clearAll = false;
    // The save could not be read at all: this session never writes over it.
    bool leftAlone = false;
    // A flush failed and said so; the automatic flushes stay quiet until one succeeds.
    bool failureReported = false;
    // Rows in the file that could not be read; kept so that deleting such a key removes the row.
    std::set<std::string, std::less<>> unreadable;

    ~Impl() {
        CloseWriter();
        lock.reset();
    }

    void CloseWriter() {
        for (Statement* s : {&begin, &commit, &rollback, &upsert, &remove, &clear}) {
            sqlite3_finalize(s->stmt);
            s->stmt = nullptr;
        }
        sqlite3_close_v2(db);
        db = nullptr;
    }

    void MarkPending(std::string_view key) {
        if (pending.find(key) == pending.end()) pending.emplace(key);
    }

    Value& Slot(std::string_view key) {
        auto it = values.find(key);
        if (it == values.end()) it = values.emplace(std::string(key), Value{}).first;
        MarkPending(key);
        return it->second;
    }

    const Value* Find(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }

    // Whether `key` already holds this value. Setting it again then changes nothing and leaves
    // nothing to flush: a key in `values` is either pending already or as it is in the file.
    template <class Same> bool Holds(std::string_view key, Type type, Same same) const {
        const Value* value = Find(key);
        return value && value->type == type && same(*value);
    }

    // --- opening ------------------------------------------------------------------------------

    // Another program may hold the file for a while (a backup, `sqlite3` in a terminal): waited for,
    // since a save that cannot be read would start the child on an empty game.
    Attempt ReadWithPatience() {
        const auto start = SteadyClock::now();
        for (int tries = 1;; ++tries) {
            Attempt read = ReadSave();
            if (read.outcome == Outcome::Ok || read.outcome == Outcome::Damaged) return read;
            const Seconds waited = SteadyClock::now() - start;
            const bool again = read.outcome == Outcome::Busy ? waited < kBusyPatience : tries < kReadTries;
            if (!again) return read;
            std::this_thread::sleep_for(kRetryPause);
        }
    }

    // One look at the file through a read-only connection: the check, the schema, every row. A
    // read-only connection never checkpoints or deletes the WAL, so a damaged save is moved aside
    // exactly as it was.
    Attempt ReadSave() {
        const std::filesystem::path wal = file.string() + "-wal", shm = file.string() + "-shm";
        std::error_code ec;
        const bool hadWal = std::filesystem::exists(wal, ec), hadShm = std::filesystem::exists(shm, ec);
        Attempt result = ReadThrough(file.string(), SQLITE_OPEN_READONLY);
        // A full disk or a read-only folder leaves no room for the WAL's index, which even a reader
        // needs. With no WAL to read, the file alone holds every value and can be read as it is;
        // not so while another program holds it, which may be half way through a write.
        if (result.outcome == Outcome::Trouble && !hadWal)
            result = ReadThrough(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (result.outcome != Outcome::Ok) {
            values.clear();
            unreadable.clear();
            // The check's own empty WAL and index are no part of the save.
            if (!hadWal) std::filesystem::remove(wal, ec);
            if (!hadShm) std::filesystem::remove(shm, ec);
        }
        return result;
    }

    Attempt ReadThrough(const std::string& name, int flags) {
        values.clear();
        unreadable.clear();
        Connection reader;
        Attempt result = reader.Open(name, flags);
        if (result.outcome == Outcome::Ok) result = CheckFile(reader.db);
        if (result.outcome == Outcome::Ok) result = CheckSchema(reader.db);
        if (result.outcome == Outcome::Ok) result = LoadRows(reader.db);
        return result;
    }

    Attempt CheckFile(sqlite3* conn) {
        Statement check;
        if (!Prepare(conn, "PRAGMA quick_check", check)) return Failure(conn);
        int rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) return Failure(conn, rc);
        const char* first = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        if (!first || std::strcmp(first, "ok") != 0) {
            // The first problem is enough for the log line.
            std::string_view report = first ? first : "no answer";
            constexpr std::string_view kHeading = "*** in database main ***\n";
            if (report.starts_with(kHeading)) report.remove_prefix(kHeading.size());
            return {Outcome::Damaged,
                    "integrity check failed: " + std::string(report.substr(0, report.find('\n')))};
        }
        return {};
    }

    // Ours is one table exactly as CreateSchema writes it, and nothing else: a trigger, a view or
    // an index would run or change what the game stores and reads.
    Attempt CheckSchema(sqlite3* conn) {
        static_assert(kSchemaVersion == 1, "a new schema version needs a migration here");
        Statement objects;
        if (!Prepare(conn, "SELECT type, name, sql FROM sqlite_schema", objects)) return Failure(conn);
        bool prefs = false, prefsAsWritten = false;
        std::string other;
        int rc;
        while ((rc = sqlite3_step(objects.stmt)) == SQLITE_ROW) {
            const std::string type = Text(objects.stmt, 0), name = Text(objects.stmt, 1);
            if (type == "table" && name == "prefs") {
                prefs = true;
                prefsAsWritten = Text(objects.stmt, 2) == kCreatePrefs;
            } else if (!(type == "table" && name.starts_with("sqlite_stat")) && other.empty()) {
                // The statistics an ANALYZE leaves change nothing the game reads.
                other = type + " " + QuotedKey(name);
            }
        }
        if (rc != SQLITE_DONE) return Failure(conn, rc);
        if (!prefs && other.empty()) return {}; // an empty file: the schema is made by the writer
        if (!prefs) return {Outcome::Damaged, "it is another kind of database, without a prefs table"};
        if (!other.empty()) return {Outcome::Damaged, "it holds a " + other + " besides the prefs table"};
        if (!prefsAsWritten) return {Outcome::Damaged, "its prefs table has unexpected columns"};
        return {};
    }

    Attempt LoadRows(sqlite3* conn) {
        Statement select;
        if (!Prepare(conn, "SELECT key, type, ivalue, fvalue, svalue FROM prefs", select))
            return Failure(conn);
        int rc;
        while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
            sqlite3_stmt* s = select.stmt;
            std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(s, 0)),
                            static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
            Value value;
            std::string problem;
            switch (sqlite3_column_int(s, 1)) {
            case kTypeInt: {
                sqlite3_int64 number = sqlite3_column_int64(s, 2);
                if (sqlite3_column_type(s, 2) != SQLITE_INTEGER || number < std::numeric_limits<int>::min() ||
                    number > std::numeric_limits<int>::max())
                    problem = "its int value is not a 32-bit integer";
                value.type = Type::Int;
                value.intValue = static_cast<int>(number);
                break;
            }
            case kTypeFloat: {
                const double number = sqlite3_column_double(s, 3);
                if (sqlite3_column_type(s, 3) != SQLITE_FLOAT && sqlite3_column_type(s, 3) != SQLITE_INTEGER)
                    problem = "its float value is missing";
                else if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max())
                    problem = "its float value is beyond a 32-bit float";
                value.type = Type::Float;
                value.floatValue = problem.empty() ? static_cast<float>(number) : 0.0f;
                break;
            }
            case kTypeString:
                if (sqlite3_column_type(s, 4) == SQLITE_NULL) problem = "its string value is missing";
                value.type = Type::String;
                value.stringValue.assign(reinterpret_cast<const char*>(sqlite3_column_blob(s, 4)),
                                         static_cast<std::size_t>(sqlite3_column_bytes(s, 4)));
                break;
            default:
                problem = "its type is unknown";
                break;
            }
            if (problem.empty()) {
                values.insert_or_assign(std::move(key), std::move(value));
            } else {
                Log::Warning("Preference store " + Quoted(file) + ": skipped the key " + QuotedKey(key) +
                             " (" + problem + ")");
                unreadable.insert(std::move(key));
            }
        }
        if (rc != SQLITE_DONE) return Failure(conn, rc);
        return {};
    }

    // The connection every flush writes through, with its journal, schema and statements.
    Attempt OpenWriter(int waitMs = kBusyTimeoutMs) {
        CloseWriter();
        Connection writer;
        Attempt result = writer.Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, waitMs);
        if (result.outcome == Outcome::Ok) {
            db = writer.Release();
            result = Configure();
        }
        if (result.outcome == Outcome::Ok) result = CreateSchema();
        if (result.outcome == Outcome::Ok) result = PrepareStatements();
        if (result.outcome != Outcome::Ok) CloseWriter();
        return result;
    }

    // WAL with synchronous=NORMAL: a commit has written its frames to the WAL file before COMMIT
    // returns, so a flushed change survives the process being killed (the data is in the OS page
    // cache); only a power cut or OS crash right after a commit can lose that last transaction, and
    // even then the file stays whole. The fsync happens at checkpoints, which keeps Save() fast.
    Attempt Configure() {
        Statement mode;
        if (!Prepare(db, "PRAGMA journal_mode=WAL", mode)) return Failure(db);
        int rc = sqlite3_step(mode.stmt);
        if (rc != SQLITE_ROW) return Failure(db, rc);
        const char* journal = reinterpret_cast<const char*>(sqlite3_column_text(mode.stmt, 0));
        if (!journal || std::strcmp(journal, "wal") != 0)
            Log::Warning("Preference store " + Quoted(file) +
                         ": the WAL journal is not available here (journal " +
                         (journal ? journal : "unknown") + "); saves stay atomic but are slower");
        return Exec(db, "PRAGMA synchronous=NORMAL");
    }

    Attempt CreateSchema() {
        Statement objects;
        if (!Prepare(db, "SELECT count(*) FROM sqlite_schema", objects)) return Failure(db);
        int rc = sqlite3_step(objects.stmt);
        if (rc != SQLITE_ROW) return Failure(db, rc);
        if (sqlite3_column_int(objects.stmt, 0) != 0) return {};
        return Exec(
            db, (std::string("BEGIN IMMEDIATE;") + kCreatePrefs + ";PRAGMA user_version=1;COMMIT").c_str());
    }

    Attempt PrepareStatements() {
        bool ok = Prepare(db, "BEGIN IMMEDIATE", begin) && Prepare(db, "COMMIT", commit) &&
                  Prepare(db, "ROLLBACK", rollback) &&
                  Prepare(db,
                          "INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, svalue) "
                          "VALUES(?1, ?2, ?3, ?4, ?5)",
                          upsert) &&
                  Prepare(db, "DELETE FROM prefs WHERE key = ?1", remove) &&
                  Prepare(db, "DELETE FROM prefs", clear);
        return ok ? Attempt{} : Failure(db);
    }

    Attempt Exec(sqlite3* conn, const char* sql) {
        char* message = nullptr;
        int rc = sqlite3_exec(conn, sql, nullptr, nullptr, &message);
        if (rc == SQLITE_OK) return {};
        Attempt failed = Failure(conn, rc);
        if (message) failed.why = message;
        sqlite3_free(message);
        if (!sqlite3_get_autocommit(conn)) sqlite3_exec(conn, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed;
    }

    // --- writing ------------------------------------------------------------------------------

    bool Step(Statement& s) {
        int rc = sqlite3_step(s.stmt);
        sqlite3_reset(s.stmt);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }

    bool WriteKey(const std::string& key) {
        sqlite3_stmt* s;
        if (const Value* value = Find(key)) {
            s = upsert.stmt;
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(s, 2, ToColumn(value->type));
            sqlite3_bind_null(s, 3);
            sqlite3_bind_null(s, 4);
            sqlite3_bind_null(s, 5);
            switch (value->type) {
            case Type::Int:
                sqlite3_bind_int(s, 3, value->intValue);
                break;
            case Type::Float:
                sqlite3_bind_double(s, 4, value->floatValue);
                break;
            case Type::String:
                sqlite3_bind_text(s, 5, value->stringValue.data(),
                                  static_cast<int>(value->stringValue.size()), SQLITE_STATIC);
                break;
            }
        } else {
            s = remove.stmt;
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        }
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    }

    enum class Report { EveryFailure, FirstOfARun };

    // Every flush comes here (explicit or automatic): open the writer if the file could not be
    // written so far, commit, and on failure keep the pending changes and report. The one place
    // where a flush can fail.
    bool Flush(Report report, bool urgent) {
        if (!clearAll && pending.empty()) return true;
        if (file.empty()) {
            pending.clear();
            clearAll = false;
            return true;
        }
        // A save that could not be read said so when it was opened, and is never written over.
        if (leftAlone) return false;
        // While the file keeps failing, every frame tries again, but none waits on a lock.
        const int waitMs = urgent || !failureReported ? kBusyTimeoutMs : 0;
        Attempt attempt;
        if (!db) attempt = OpenWriter(waitMs);
        if (db) sqlite3_busy_timeout(db, waitMs);
        if (attempt.outcome == Outcome::Ok) attempt = Commit();
        if (attempt.outcome != Outcome::Ok) {
            if (report == Report::EveryFailure || !failureReported) {
                std::size_t count = pending.size() + (clearAll ? 1 : 0);
                Log::Error("Preference store " + Quoted(file) + ": saving " + std::to_string(count) +
                           " change(s) failed (" + attempt.why + "); they are kept for the next save");
            }
            failureReported = true;
            return false;
        }
        if (failureReported)
            Log::Info("Preference store " + Quoted(file) +
                      ": saving works again; every kept change is on disk");
        failureReported = false;
        for (const std::string& key : pending)
            unreadable.erase(key);
        pending.clear();
        clearAll = false;
        return true;
    }

    Attempt Commit() {
        if (!Step(begin)) return Failure(db);
        bool ok = !clearAll || Step(clear);
        for (auto it = pending.begin(); ok && it != pending.end(); ++it)
            ok = WriteKey(*it);
        ok = ok && Step(commit);
        if (ok) return {};
        Attempt failed = Failure(db);
        // A failed COMMIT (busy, I/O) can leave the transaction open; nothing of it may reach the
        // file later by accident.
        if (!sqlite3_get_autocommit(db)) Step(rollback);
        return failed;
    }
};

namespace {

// Moves `file` (and its WAL and shared-memory files) to "<file>.damaged-<time>" next to it, so that
// nothing of a damaged save is lost and the copy can still be opened with its WAL. Returns the new path
// of the main file, or empty when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& why) {
    std::filesystem::path target;
    std::string base = file.string() + ".damaged-" + Timestamp();
    for (int n = 1;; ++n) {
        target = n == 1 ? base : base + "-" + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(target, ec) && !std::filesystem::exists(target.string() + "-wal", ec))
            break;
    }
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::filesystem::rename(file, target, ec);
        if (ec) {
            why = ec.message();
            return {};
        }
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file.string() + suffix;
        if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, target.string() + suffix, ec);
    }
    return target;
}

// Takes the lock beside `file`. Null when there is no lock (the store still opens, after a warning
// when one could not be made); `heldElsewhere` when another running game has it.
std::unique_ptr<FileLock> TakeLock(const std::filesystem::path& file, FileLocks* locks, bool& heldElsewhere) {
    heldElsewhere = false;
    if (!locks) return nullptr;
    FileLocks::Attempt attempt = locks->TryLock(file.string() + ".lock");
    if (attempt.outcome == FileLocks::Outcome::HeldElsewhere) heldElsewhere = true;
    if (attempt.outcome == FileLocks::Outcome::Failed)
        Log::Warning("Preference store " + Quoted(file) + ": " + attempt.why +
                     "; a second running game would not be noticed");
    return std::move(attempt.lock);
}

PreferenceStore* gPrefs = nullptr;

} // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file, std::string* error,
                                                       const StoreOwner& owner) {
    auto impl = std::make_unique<Impl>();
    impl->file = file;

    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        Log::Warning("Preference store " + Quoted(file) + ": cannot create the folder " +
                     Quoted(file.parent_path()) + " (" + ec.message() + ")");

    // The lock comes first: a second game must not touch (let alone move aside) the file in use.
    bool heldElsewhere = false;
    impl->lock = TakeLock(file, owner.locks, heldElsewhere);
    if (heldElsewhere) {
        std::string message = (owner.program.empty() ? std::string("Another game") : owner.program) +
                              " is already running with the save in " + file.string();
        Log::Error(message);
        if (error) *error = message;
        return nullptr;
    }

    auto opened = [&impl] { return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl))); };
    const std::string where = "Preference store " + Quoted(file);
    const bool existing =
        std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > 0;
    const Attempt read = existing ? impl->ReadWithPatience() : Attempt{};
    if (read.outcome == Outcome::Damaged) {
        std::string moveWhy;
        std::filesystem::path aside = MoveAside(file, moveWhy);
        if (aside.empty()) {
            impl->leftAlone = true;
            Log::Error(where + " is damaged (" + read.why + ") and cannot be moved aside (" + moveWhy +
                       "); this session's progress will not be kept");
            return opened();
        }
        const Attempt fresh = impl->OpenWriter();
        if (fresh.outcome != Outcome::Ok) {
            impl->failureReported = true;
            Log::Error(where + " is damaged (" + read.why + "); moved it to " + Quoted(aside) +
                       " and started a fresh store, which cannot be written yet (" + fresh.why +
                       "); saving again once it can");
            return opened();
        }
        Log::Error(where + " is damaged or unreadable (" + read.why + "); moved it to " + Quoted(aside) +
                   " and started a fresh store");
        return opened();
    }
    if (read.outcome != Outcome::Ok) {
        // Writing over a save the game could not read would lose what is in it.
        impl->leftAlone = true;
        Log::Error(where + " cannot be read (" + read.why +
                   "); it is left as it is, and this session's progress will not be kept");
        return opened();
    }
    const Attempt writer = impl->OpenWriter();
    if (writer.outcome != Outcome::Ok) {
        // The first flush that works says so; those that fail before it stay quiet.
        impl->failureReported = true;
        Log::Error(where + " cannot be written for now (" + writer.why + "); playing on from " +
                   (existing ? "its values" : "a fresh start") + " and saving once it can");
    }
    return opened();
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::make_unique<Impl>()));
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

PreferenceStore::~PreferenceStore() {
    if (gPrefs == this) gPrefs = nullptr;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return impl->Find(key) != nullptr;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    const Impl::Value* value = impl->Find(key);
    return value && value->type == Type::Int ? value->intValue : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    const Impl::Value* value = impl->Find(key);
    return value && value->type == Type::Float ? value->floatValue : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    const Impl::Value* value = impl->Find(key);
    return value && value->type == Type::String ? value->stringValue : std::string(fallback);
}

std::optional<PreferenceStore::Type> PreferenceStore::TypeOf(std::string_view key) const {
    const Impl::Value* value = impl->Find(key);
    if (!value) return std::nullopt;
    return value->type;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    if (impl->Holds(key, Type::Int, [value](const Impl::Value& v) { return v.intValue == value; })) return;
    Impl::Value& slot = impl->Slot(key);
    slot.type = Type::Int;
    slot.intValue = value;
    slot.stringValue.clear();
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, so it could not come back as written.
    if (std::isnan(value)) {
        Log::Warning("Preference store: not a number for the float key " + QuotedKey(key) +
                     "; the value is kept");
        return;
    }
    // SQLite writes a whole-number real as an integer, so -0 would come back as 0: the store keeps
    // no sign of zero either, and reads the same before and after a restart.
    if (value == 0.0f) value = 0.0f;
    if (impl->Holds(key, Type::Float, [value](const Impl::Value& v) { return v.floatValue == value; }))
        return;
    Impl::Value& slot = impl->Slot(key);
    slot.type = Type::Float;
    slot.floatValue = value;
    slot.stringValue.clear();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (impl->Holds(key, Type::String, [value](const Impl::Value& v) { return v.stringValue == value; }))
        return;
    Impl::Value& slot = impl->Slot(key);
    slot.type = Type::String;
    slot.stringValue.assign(value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = impl->values.find(key);
    bool unreadable = impl->unreadable.find(key) != impl->unreadable.end();
    if (it == impl->values.end() && !unreadable) return;
    if (it != impl->values.end()) impl->values.erase(it);
    impl->MarkPending(key);
}

void PreferenceStore::DeleteAll() {
    impl->values.clear();
    impl->pending.clear();
    impl->unreadable.clear();
    impl->clearAll = true;
}

bool PreferenceStore::Save() {
    return impl->Flush(Impl::Report::EveryFailure, true);
}

bool PreferenceStore::AutoSave(bool urgent) {
    return impl->Flush(Impl::Report::FirstOfARun, urgent);
}

bool PreferenceStore::HasPendingChanges() const {
    return impl->clearAll || !impl->pending.empty();
}

std::vector<PreferenceStore::Entry> PreferenceStore::All() const {
    std::vector<Entry> entries;
    entries.reserve(impl->values.size());
    for (const auto& [key, value] : impl->values)
        entries.push_back({key, value.type, value.intValue, value.floatValue, value.stringValue});
    return entries;
}

const std::filesystem::path& PreferenceStore::File() const {
    return impl->file;
}

PreferenceStore& Prefs() {
    if (!gPrefs) {
        // On in every build: a missing store would otherwise lose the player's progress silently.
        std::fprintf(stderr, "engine::Prefs() called before a preference store was set: call "
                             "engine::SetPrefs(store) at start-up (tests: SetPrefs on a "
                             "PreferenceStore::InMemory() they own)\n");
        std::abort();
    }
    return *gPrefs;
}

bool HasPrefs() {
    return gPrefs != nullptr;
}

void SetPrefs(PreferenceStore* store) {
    gPrefs = store;
}

} // namespace engine
