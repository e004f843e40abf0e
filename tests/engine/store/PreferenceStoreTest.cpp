/*
 * Runs PreferenceStore against real SQLite files in a fresh temporary folder, and in a few tests
 * against its in-memory form. The usual path is to set values, save, destroy the store and open it
 * again, so that the second store can only know what reached the file. Around that the tests put
 * what a player's machine can do to a save: a killed process, damaged or foreign files, another
 * program holding a lock, a second game. The helpers go around the store for this, with raw bytes,
 * raw SQL and forked children. Where trouble is expected, the tests also count log lines, since
 * each problem is to be told once.
 */
#include "engine/store/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Os.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::PreferenceStore;

// The store as the game opens it: locked with the platform's file locks.
const engine::StoreOwner kGame{&engine::Os::Locks(), "Tiara Atelier"};

namespace {

// A file that cannot be opened gives an empty string rather than an error, so a caller for whom
// that matters has to check for it.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The folder must exist already, since opening a stream creates
// the file but not its parents.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every line, for a failure message (which may have to show none).
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out.empty() ? "<no lines>" : out;
}

// Runs `body` in a forked child and returns its wait status. The child never returns into the test
// framework: it ends with _exit(body()) unless the body ends the process itself.
int RunInChild(const std::function<int()>& body) {
    // The child works on a copy of the test's memory. Whatever `body` changes through its captures
    // is lost to the parent, so results come back only through the exit code, a file or a pipe.
    pid_t pid = fork();
    // _exit skips exit handlers and the destructors of the test's own objects, which the child
    // holds as copies. Locals of `body` are still destroyed when it returns, so a store opened
    // there closes normally.
    if (pid == 0) _exit(body());
    int status = 0;
    // This is the raw wait status, not an exit code: callers take it apart with WIFEXITED and
    // WEXITSTATUS, or WIFSIGNALED and WTERMSIG.
    waitpid(pid, &status, 0);
    return status;
}

// Raw SQL on the store's file, for setting up what the game itself would never write.
void RawSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // Copied before the message is freed, because the assertion comes last: a failing ASSERT
    // returns at once and would skip the free and the close.
    std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// Gives each test its own folder and save path. The save file itself is not created here, so a
// test can first put a damaged one in its place.
class PreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place and makes the folder, which is why it
        // gets a writable string and why `dir` is taken from the string afterwards.
        std::string pattern = (fs::temp_directory_path() / "tiara-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // A folder that does not exist yet: Open makes it.
        file = dir / "saves" / "prefs.sqlite";
        // Only the console is silenced. The tests still read the log through LogCapture, so
        // switching the whole log off here would break them.
        engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        engine::Log::SetConsoleEnabled(true);
        // With an error code, remove_all reports a failed cleanup instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A failed open is reported here with its reason but does not stop the test, so callers follow
    // with ASSERT_TRUE before they use the pointer.
    std::unique_ptr<PreferenceStore> Open() {
        std::string error;
        auto store = PreferenceStore::Open(file, &error, kGame);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // Matches by name prefix, so a moved WAL is listed too. The save's folder must exist, or the
    // directory iterator throws.
    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().starts_with("prefs.sqlite.damaged-"))
                found.push_back(entry.path());
        // Directory order is unspecified. Sorted, a damaged copy comes right before its own
        // "-wal", as a string sorts before any longer string that starts with it; the damage test
        // relies on that for copies[0] and copies[1].
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir;
    fs::path file;
};

// The keys are written as Zeta, Alpha, Mid and expected back as Alpha, Mid, Zeta, so insertion
// order cannot pass for key order.
TEST_F(PreferenceStoreTest, SavedValuesComeBackAfterReopenInKeyOrder) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->File(), file);
        store->SetString("Zeta", "last");
        store->SetInt("Alpha", -7);
        store->SetFloat("Mid", 0.1f);
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_TRUE(store->Save());
        EXPECT_FALSE(store->HasPendingChanges());
    }
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasPendingChanges());
    auto all = store->All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "Alpha");
    EXPECT_EQ(all[0].type, PreferenceStore::Type::Int);
    EXPECT_EQ(all[0].intValue, -7);
    EXPECT_EQ(all[1].key, "Mid");
    EXPECT_EQ(all[1].type, PreferenceStore::Type::Float);
    // Exact comparison is right even for 0.1f: a double holds every float exactly, so widening it
    // for SQLite and narrowing it again gives the same bits.
    EXPECT_EQ(all[1].floatValue, 0.1f);
    EXPECT_EQ(all[2].key, "Zeta");
    EXPECT_EQ(all[2].type, PreferenceStore::Type::String);
    EXPECT_EQ(all[2].stringValue, "last");
}

// One table of expectations is checked three times: on live values, after a reopen, and on a store
// without a file. A rule that held only in memory or only after loading would show up as a
// difference.
TEST_F(PreferenceStoreTest, EachTypeReadsBackOnlyAsItselfLiveAndAfterReopen) {
    const float kInf = std::numeric_limits<float>::infinity();
    auto fill = [&](PreferenceStore& s) {
        s.SetInt("Int", std::numeric_limits<int>::min());
        s.SetFloat("Float", -kInf);
        s.SetString("String", "text");
        // A later write of another type replaces the value and its type.
        s.SetString("Retyped", "was a string");
        s.SetInt("Retyped", 5);
        s.SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
    };
    // A `type` of nullopt stands for a key that must not exist. The other fields are what each
    // getter must return, which is the fallback for every getter that does not match the type.
    struct Case {
        const char* key;
        std::optional<PreferenceStore::Type> type;
        int intValue;
        float floatValue;
        const char* stringValue;
    };
    // Reads use the fallbacks 11, 2.5f and "fallback".
    const Case cases[] = {
        {"Int", PreferenceStore::Type::Int, std::numeric_limits<int>::min(), 2.5f, "fallback"},
        {"Float", PreferenceStore::Type::Float, 11, -kInf, "fallback"},
        {"String", PreferenceStore::Type::String, 11, 2.5f, "text"},
        {"Retyped", PreferenceStore::Type::Int, 5, 2.5f, "fallback"},
        {"Tiny", PreferenceStore::Type::Float, 11, std::numeric_limits<float>::denorm_min(), "fallback"},
        {"Missing", std::nullopt, 11, 2.5f, "fallback"},
    };
    // Asks for every key through all three getters. "Retyped", for example, must give 5 as an int
    // but "fallback" as a string, so nothing of its first value may remain.
    auto check = [&](const PreferenceStore& s, const char* when) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " " + when);
            EXPECT_EQ(s.HasKey(c.key), c.type.has_value());
            EXPECT_EQ(s.TypeOf(c.key), c.type);
            EXPECT_EQ(s.GetInt(c.key, 11), c.intValue);
            EXPECT_EQ(s.GetFloat(c.key, 2.5f), c.floatValue);
            EXPECT_EQ(s.GetString(c.key, "fallback"), c.stringValue);
        }
    };
    {
        auto store = Open();
        ASSERT_TRUE(store);
        fill(*store);
        check(*store, "before saving");
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    ASSERT_TRUE(store);
    check(*store, "after reopening");

    auto memory = PreferenceStore::InMemory();
    fill(*memory);
    check(*memory, "in memory");
    // With no file behind it, a save still has to succeed and clear the pending state, so calling
    // code needs no special case.
    EXPECT_TRUE(memory->Save());
    EXPECT_FALSE(memory->HasPendingChanges());
    EXPECT_TRUE(memory->File().empty());
}

// Each block is one session on the same file. Leaving a block destroys the store, and the next
// block sees what that session really wrote.
TEST_F(PreferenceStoreTest, DeletesReachTheFileOnlyWhenSaved) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("A", 1);
        store->SetInt("B", 2);
        store->SetInt("C", 3);
        ASSERT_TRUE(store->Save());
        store->DeleteKey("A");
        EXPECT_FALSE(store->HasKey("A"));
        EXPECT_EQ(store->GetInt("A", -1), -1);
        // Not saved: the delete is lost with the store.
    }
    {
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("A"), 1);
        store->DeleteKey("A");
        // Deleted and written again before a save: the last write wins.
        store->DeleteKey("B");
        store->SetInt("B", 20);
        // Deleting a key that was never stored must neither fail the save nor leave a row behind.
        store->DeleteKey("Never there");
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->HasKey("A"));
        EXPECT_EQ(store->GetInt("B"), 20);
        EXPECT_EQ(store->GetInt("C"), 3);
        EXPECT_FALSE(store->HasKey("Never there"));
        store->DeleteAll();
        EXPECT_TRUE(store->All().empty());
        EXPECT_TRUE(store->HasPendingChanges());
    }
    {
        // DeleteAll without a save changed nothing on disk.
        auto store = Open();
        ASSERT_TRUE(store);
        // B and C are left: A was deleted and saved in the second session, while the DeleteAll of
        // the third was never saved.
        EXPECT_EQ(store->All().size(), 2u);
        store->DeleteAll();
        // Written after the DeleteAll and saved together with it. The clearing has to come first
        // in the file as well, or this key would be wiped along with B and C.
        store->SetString("After", "clear");
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    ASSERT_TRUE(store);
    auto all = store->All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].key, "After");
    EXPECT_EQ(all[0].stringValue, "clear");
}

TEST_F(PreferenceStoreTest, KeysAndValuesWithSqlMetacharactersRoundTrip) {
    // The two keys with a zero byte are built with explicit lengths, 10 and 9. Without these both
    // would end at the zero and become the same key "nul", and the counts below would no longer
    // fit. They also catch a store that hands SQLite zero-terminated text.
    const std::vector<std::string> keys = {
        "Robert'); DROP TABLE prefs;--",
        "it's",
        "say \"hi\"",
        "100%_like",
        "semi;colon",
        "back\\slash",
        "",
        " padded ",
        "Grüße 🎀",
        std::string("nul\0inside", 10),
        std::string("nul\0other", 9),
        "?1",
        ":name",
    };
    {
        auto store = Open();
        ASSERT_TRUE(store);
        for (const std::string& key : keys)
            store->SetString(key, key + "' OR '1'='1");
        // "count" is not among the 13 keys above, so the file ends up with 14 entries.
        store->SetInt("count", static_cast<int>(keys.size()));
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->All().size(), keys.size() + 1);
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store->TypeOf(key), PreferenceStore::Type::String);
        EXPECT_EQ(store->GetString(key), key + "' OR '1'='1");
    }
    // This key contains a DROP TABLE statement. The 13 entries that remain show that the delete
    // took it as plain text and hit that one row only.
    store->DeleteKey(keys[0]);
    ASSERT_TRUE(store->Save());
    // Reset before the next Open: in a plain assignment the right side runs first, so the new
    // store would be opened while the old one is still alive.
    store.reset();
    store = Open();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey(keys[0]));
    EXPECT_EQ(store->All().size(), keys.size());
}

// The child saves, makes further changes and kills itself. The parent then has to find exactly the
// state of the last save.
TEST_F(PreferenceStoreTest, KilledProcessKeepsSavedChangesAndLosesTheRest) {
    int status = RunInChild([&] {
        engine::Log::SetEnabled(false);
        auto store = PreferenceStore::Open(file, nullptr, kGame);
        // The child cannot report through the test framework, so each step has its own exit code:
        // 10 for a failed open, 11 for a failed save, 12 for surviving the signal.
        if (!store) return 10;
        store->SetInt("Saved", 1);
        store->SetString("Name", "Ann");
        store->SetFloat("Volume", 0.5f);
        if (!store->Save()) return 11;
        store->SetInt("Saved", 2);
        store->SetInt("Unsaved", 3);
        store->DeleteKey("Name");
        store->DeleteAll();
        // Unflushed changes are in memory only; the flushed ones sit in the WAL, not yet checkpointed.
        raise(SIGKILL);
        return 12;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    LogCapture log;
    auto store = Open(); // the kernel dropped the killed child's lock
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Saved"), 1);
    EXPECT_EQ(store->GetString("Name"), "Ann");
    EXPECT_EQ(store->GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(store->HasKey("Unsaved"));
    EXPECT_TRUE(DamagedCopies().empty());
    // The message after << is evaluated only when the check fails, and then there is a line, so
    // front() is never called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// How a file can be damaged. Each writes the bad file (and maybe a WAL beside it).
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
    // Must be true exactly when `make` also writes a "-wal" file; the test then expects two moved
    // files instead of one.
    bool hasWal = false;
};

// GoogleTest finds this function by its name and argument type and prints the case's name with it,
// instead of the raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class PreferenceStoreDamage : public PreferenceStoreTest, public testing::WithParamInterface<Damage> {};

// One sequence for every kind of damage: make the bad file, remember its bytes, open, compare the
// moved copy with those bytes, then check that the new store saves and reopens.
TEST_P(PreferenceStoreDamage, DamagedFileIsMovedAsideIntactAndAFreshStoreWorks) {
    // The damage is written before any store is opened, so the folder that Open would otherwise
    // make has to be made here.
    fs::create_directories(file.parent_path());
    GetParam().make(file);
    // Read before Open, because afterwards this path belongs to the fresh store.
    const std::string before = ReadBytes(file);
    const std::string walBefore = GetParam().hasWal ? ReadBytes(file.string() + "-wal") : "";
    ASSERT_FALSE(before.empty());

    LogCapture log;
    {
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->All().empty());
        ASSERT_EQ(log.Lines().size(), 1u) << Joined(log.Lines());
        auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), GetParam().hasWal ? 2u : 1u);
        // Compared as a whole: a byte dump of a damaged file helps nobody.
        EXPECT_TRUE(ReadBytes(copies[0]) == before) << copies[0] << " differs from the damaged file";
        if (GetParam().hasWal) {
            EXPECT_EQ(copies[1], fs::path(copies[0].string() + "-wal"));
            EXPECT_TRUE(ReadBytes(copies[1]) == walBefore) << copies[1] << " differs from the damaged WAL";
        }
        const std::string& line = log.Lines()[0];
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(copies[0].string()), std::string::npos) << line;

        store->SetInt("Fresh", 1);
        EXPECT_TRUE(store->Save());
    }
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Fresh"), 1);
    EXPECT_EQ(DamagedCopies().size(), GetParam().hasWal ? 2u : 1u);
    // The same capture runs over both opens, so a total still at one means that the second found a
    // good file and had nothing to report.
    EXPECT_EQ(log.Lines().size(), 1u) << Joined(log.Lines());
}

// A linear congruential generator with a fixed seed: the bytes look random but are the same on
// every run, so a failure can be repeated. Unsigned arithmetic wraps by definition, which the
// multiplication needs.
std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23 of the state, since the lowest bits of such a generator repeat after
        // very short cycles.
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

// A real store with enough keys for several pages, then every page after the first overwritten.
void CorruptPages(const fs::path& file) {
    {
        // The inner block closes the store before the bytes are read, so that SQLite has moved the
        // WAL's content into the main file.
        auto store = PreferenceStore::Open(file);
        ASSERT_TRUE(store);
        for (int i = 0; i < 300; ++i)
            store->SetString("Key" + std::to_string(i), std::string(40, 'x'));
        ASSERT_TRUE(store->Save());
    }
    std::string bytes = ReadBytes(file);
    // 300 values of 40 characters are 12000 bytes and their keys add 1690, which already exceeds 3
    // * 4096 = 12288. The check makes sure there are pages to overwrite.
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Starting at byte 4096 leaves the SQLite header readable, so the file still passes for a
    // database and the damage shows only when its other pages are read.
    for (std::size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0x5a);
    WriteBytes(file, bytes);
}

// A save the game wrote, with one more schema object beside its table.
void OurStoreWith(const fs::path& file, const std::string& sql) {
    {
        // The store is closed again before the raw SQL runs, so the two connections never compete
        // for the file.
        auto store = PreferenceStore::Open(file);
        ASSERT_TRUE(store);
        store->SetInt("Coins", 40);
        ASSERT_TRUE(store->Save());
    }
    RawSql(file, sql);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// made of letters and digits, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Store, PreferenceStoreDamage,
    testing::Values(
        Damage{"Garbage", [](const fs::path& f) { WriteBytes(f, Garbage(8192)); }},
        Damage{"GarbageWithWal",
               [](const fs::path& f) {
                   WriteBytes(f, Garbage(4096));
                   WriteBytes(f.string() + "-wal", "not a wal");
               },
               true},
        Damage{"TruncatedHeader", [](const fs::path& f) { WriteBytes(f, "SQLite format 3"); }},
        Damage{"OtherDatabase",
               [](const fs::path& f) { RawSql(f, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
        Damage{"WrongColumns",
               [](const fs::path& f) {
                   // The table has the right name but lacks the typed value columns, so finding a
                   // table called prefs is not enough to accept a file.
                   RawSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"
                             "INSERT INTO prefs VALUES('SelectedGirl', '2')");
               }},
        Damage{"CorruptPages", CorruptPages},
        // A schema object of someone else's runs or changes what the game stores: a trigger
        // that wipes the save at every flush, a view, an index, a table that refuses rows.
        Damage{"HostileTrigger",
               [](const fs::path& f) {
                   OurStoreWith(f, "CREATE TRIGGER wipe AFTER INSERT ON prefs "
                                   "BEGIN DELETE FROM prefs; END");
               }},
        Damage{"View",
               [](const fs::path& f) {
                   OurStoreWith(f, "CREATE VIEW everything AS "
                                   "SELECT * FROM prefs");
               }},
        Damage{"Index", [](const fs::path& f) { OurStoreWith(f, "CREATE INDEX by_type ON prefs(type)"); }},
        Damage{"TableThatRefusesRows",
               [](const fs::path& f) {
                   // CHECK(0) is false for every row, whatever its values. The column names match
                   // those of a real save, so this case is about the constraint and not about the
                   // columns.
                   RawSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER "
                             "NOT NULL, ivalue INTEGER, fvalue REAL, svalue TEXT CHECK(0)) "
                             "WITHOUT ROWID");
               }}),
    [](const testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

// Another program with the save open in the old rollback journal (what `sqlite3` in a terminal
// or a backup tool may leave), holding `lockSql` from the moment it returns until `Release`.
class OtherProgram {
public:
    OtherProgram(const fs::path& file, const char* lockSql) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // Leaving WAL mode needs the file to itself, so the tests close their own store before
        // they create this object. The mode is kept in the file and thus also meets whoever opens
        // it next.
        Exec("PRAGMA journal_mode=DELETE");
        Exec(lockSql);
    }
    ~OtherProgram() { Release(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    void Exec(const char* sql) {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK)
            << sql << ": " << (message ? message : "");
        sqlite3_free(message);
    }
    void Release() {
        // Makes a second call harmless, as the destructor calls Release again after a test has
        // done so itself.
        if (!db) return;
        // Autocommit is off only while a transaction is open, so COMMIT is sent only when there is
        // something to end.
        if (!sqlite3_get_autocommit(db)) Exec("COMMIT");
        sqlite3_close(db);
        db = nullptr;
    }

private:
    sqlite3* db = nullptr;
};

TEST_F(PreferenceStoreTest, ASaveHeldByAnotherProgramIsWaitedForAndKept) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("Coins", 250);
        store->SetString("Unlocked", "0,3,4");
        ASSERT_TRUE(store->Save());
    }
    // Tells the main thread that the lock is really held. Without it, Open could run before the
    // other program has started and the test would prove nothing.
    std::atomic<bool> held{false};
    std::thread holder([&] {
        // A write in progress in the rollback journal keeps every reader out.
        OtherProgram other(file, "BEGIN EXCLUSIVE");
        // Sets the value to itself, which makes it a real write in progress but leaves 250 coins
        // for the checks below.
        other.Exec("UPDATE prefs SET ivalue = ivalue WHERE key = 'Coins'");
        held = true;
        // Open has to wait out this time. `other` then leaves scope, and its destructor commits
        // and frees the file.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    while (!held)
        std::this_thread::yield();

    LogCapture log;
    auto store = Open();
    // Joined before the assertion: a failing ASSERT returns from the test, and destroying a thread
    // that is still joinable ends the whole process.
    holder.join();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Coins"), 250);
    EXPECT_EQ(store->GetString("Unlocked"), "0,3,4");
    EXPECT_TRUE(DamagedCopies().empty());
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    store->SetInt("Coins", 251);
    EXPECT_TRUE(store->Save());
}

TEST_F(PreferenceStoreTest, AReaderOnARollbackJournalSaveLeavesItsValuesAndSavingComesBack) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("Coins", 250);
        ASSERT_TRUE(store->Save());
    }
    // A reader in the rollback journal lets the game read but not write, nor turn the WAL on.
    OtherProgram reader(file, "BEGIN; SELECT count(*) FROM prefs");
    LogCapture log;
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Coins"), 250);
    EXPECT_TRUE(DamagedCopies().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("playing on from its values"), std::string::npos) << log.Lines()[0];

    store->SetInt("Coins", 260);
    // Tried twice, because a failing automatic save may be repeated often and must not add a line
    // to the log each time.
    EXPECT_FALSE(store->AutoSave());
    EXPECT_FALSE(store->AutoSave());
    EXPECT_EQ(log.Lines().size(), 1u) << "the trouble was told once, at opening";
    EXPECT_TRUE(store->HasPendingChanges());

    reader.Release();
    // The reader is gone, so the value still pending from the failed attempts, 260, can now be
    // written, and the recovery is told once.
    EXPECT_TRUE(store->AutoSave());
    EXPECT_EQ(log.Count("saving works again"), 1u);
    store.reset();
    store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Coins"), 260);
}

TEST_F(PreferenceStoreTest, UnreadableRowsAreSkippedWithALineEachAndCanBeDeleted) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("Good", 4);
        ASSERT_TRUE(store->Save());
    }
    // Each row breaks one rule: a type number the store does not know, an integer of 2^32 that
    // would become 0 if cut down to 32 bits, and a missing text. The good row beside them must
    // survive.
    RawSql(file, "INSERT INTO prefs VALUES('BadType', 9, 1, NULL, NULL);"
                 "INSERT INTO prefs VALUES('TooBig', 0, 4294967296, NULL, NULL);"
                 "INSERT INTO prefs VALUES('NoText', 2, NULL, NULL, NULL)");
    {
        LogCapture log;
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(log.Lines().size(), 3u);
        for (const char* key : {"\"BadType\"", "\"TooBig\"", "\"NoText\""})
            EXPECT_EQ(log.Count(key), 1u) << key;
        EXPECT_EQ(store->GetInt("Good"), 4);
        EXPECT_FALSE(store->HasKey("BadType"));
        EXPECT_EQ(store->GetInt("TooBig", -1), -1);
        EXPECT_TRUE(DamagedCopies().empty());
        // The store claims not to have this key, yet deleting it must still remove the row from
        // the file, or its complaint would return at every start.
        store->DeleteKey("BadType");
        store->SetInt("TooBig", 8);
        ASSERT_TRUE(store->Save());
    }
    LogCapture log;
    auto store = Open();
    ASSERT_TRUE(store);
    // Of the three bad rows one was deleted and one overwritten, so only "NoText" is still
    // reported.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("\"NoText\""), 1u);
    EXPECT_EQ(store->GetInt("TooBig"), 8);
}

TEST_F(PreferenceStoreTest, SecondGameOnTheSameSaveIsRefusedUntilTheFirstCloses) {
    auto first = Open();
    ASSERT_TRUE(first);
    first->SetInt("Owner", 1);
    ASSERT_TRUE(first->Save());

    // Created before the fork so that both processes have it. It carries the child's error text
    // and log line, for which an exit code has no room.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    int status = RunInChild([&] {
        close(pipeFds[0]);
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        std::string error;
        auto second = PreferenceStore::Open(file, &error, kGame);
        // Both texts travel as one string with a line break between them. If the child logged no
        // line or several, the placeholder takes that place and the comparison below fails
        // visibly.
        std::string report =
            error + "\n" + (log.Lines().size() == 1 ? log.Lines()[0] : "<no single log line>");
        if (write(pipeFds[1], report.data(), report.size()) != static_cast<ssize_t>(report.size())) return 2;
        return second ? 1 : 0;
    });
    // The parent's own write end has to be closed first, or the read loop would never see the end
    // of the data and would wait forever.
    close(pipeFds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second Open returned a store";
    const std::string expected = "Tiara Atelier is already running with the save in " + file.string();
    EXPECT_EQ(report, expected + "\n" + expected);

    // The refused game left the file alone: the first one goes on saving.
    EXPECT_TRUE(DamagedCopies().empty());
    first->SetInt("Owner", 2);
    EXPECT_TRUE(first->Save());
    first.reset();

    // A fresh process again, this time after the first store is gone. It must get the store and
    // read 2, the value saved after the refusal.
    status = RunInChild([&] {
        engine::Log::SetEnabled(false);
        auto second = PreferenceStore::Open(file, nullptr, kGame);
        return second && second->GetInt("Owner") == 2 ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the lock outlived the first store";
}

TEST_F(PreferenceStoreTest, FailedSaveLogsOnceAndKeepsEveryPendingChange) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("Kept", 1);
    store->SetInt("Dropped", 1);
    ASSERT_TRUE(store->Save());

    // Another connection holding the write lock makes the save fail for real (chmod would not stop
    // root, who runs the tests).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without any change to the data, and holds it
    // until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Leaves a clearing and two writes pending together. The save that finally succeeds has to
    // apply all three, with the clearing first.
    store->DeleteAll();
    store->SetInt("Kept", 2);
    store->SetString("New", "n");
    {
        LogCapture log;
        EXPECT_FALSE(store->Save());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos) << log.Lines()[0];
    }
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("Kept"), 2);
    EXPECT_FALSE(store->HasKey("Dropped"));

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingChanges());
    store.reset();

    store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Kept"), 2);
    EXPECT_EQ(store->GetString("New"), "n");
    // Shows that the pending DeleteAll survived the failed save too, not just the two values set
    // after it.
    EXPECT_FALSE(store->HasKey("Dropped"));
}

// Every key with its type and value, bit for bit, in key order.
std::string Describe(const PreferenceStore& store) {
    std::string out;
    for (const PreferenceStore::Entry& e : store.All()) {
        out += e.key + ":" + std::to_string(static_cast<int>(e.type)) + "=";
        if (e.type == PreferenceStore::Type::Int) out += std::to_string(e.intValue);
        // Floats are printed as their bit pattern, so 0.0f gives 0 and -0.0f gives 2147483648,
        // although the two compare equal.
        if (e.type == PreferenceStore::Type::Float)
            out += std::to_string(std::bit_cast<std::uint32_t>(e.floatValue));
        if (e.type == PreferenceStore::Type::String) out += e.stringValue;
        out += ";";
    }
    return out;
}

TEST_F(PreferenceStoreTest, SettingWhatAKeyAlreadyHoldsLeavesNothingToSave) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> change;
        bool pending;
    };
    // Setting an equal value leaves nothing pending, but a delete followed by the old value counts
    // as a change, even though the key ends up as it was.
    const Case cases[] = {
        {"same int", [](PreferenceStore& s) { s.SetInt("Int", 1); }, false},
        {"same float", [](PreferenceStore& s) { s.SetFloat("Float", 0.0f); }, false},
        {"same string", [](PreferenceStore& s) { s.SetString("String", "a"); }, false},
        {"other int", [](PreferenceStore& s) { s.SetInt("Int", 2); }, true},
        // The file keeps no sign of zero (a whole real is written as an integer), so neither does the store.
        {"negative zero", [](PreferenceStore& s) { s.SetFloat("Float", -0.0f); }, false},
        {"same number, other type", [](PreferenceStore& s) { s.SetFloat("Int", 1.0f); }, true},
        {"empty string for a string", [](PreferenceStore& s) { s.SetString("String", ""); }, true},
        {"set again after a delete",
         [](PreferenceStore& s) {
             s.DeleteKey("Int");
             s.SetInt("Int", 1);
         },
         true},
        {"set again after deleting all",
         [](PreferenceStore& s) {
             s.DeleteAll();
             s.SetInt("Int", 1);
         },
         true},
    };
    // All cases share one file. Each round therefore sets and saves the three starting values
    // again, which undoes whatever the case before changed, retyped or deleted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("Int", 1);
        store->SetFloat("Float", 0.0f);
        store->SetString("String", "a");
        ASSERT_TRUE(store->Save());
        c.change(*store);
        EXPECT_EQ(store->HasPendingChanges(), c.pending);
        // Must succeed in the cases with nothing pending as well.
        ASSERT_TRUE(store->Save());
        const std::string seen = Describe(*store);
        store.reset();
        store = Open();
        ASSERT_TRUE(store);
        // For negative zero this is the real check: a live store that kept the sign would print
        // other bits than the reopened one.
        EXPECT_EQ(Describe(*store), seen) << "the file holds what the game saw";
    }
}

// SQLite stores a NaN as NULL, so it could not come back as a number; the store has to turn it
// away when it is set.
TEST_F(PreferenceStoreTest, NanIsRefusedWithALineAndTheOldValueStays) {
    auto store = PreferenceStore::InMemory();
    store->SetFloat("Volume", 0.75f);
    LogCapture log;
    store->SetFloat("Volume", std::nanf(""));
    EXPECT_EQ(store->GetFloat("Volume"), 0.75f);
    EXPECT_EQ(log.Count("\"Volume\""), 1u);
}

TEST(PreferenceStoreGlobal, PrefsIsTheStoreSetAndClearsWhenThatStoreGoes) {
    ASSERT_FALSE(engine::HasPrefs());
    // EXPECT_DEATH runs the call in a separate process and looks for "SetPrefs" in its error
    // output, so this process lives on.
    EXPECT_DEATH(engine::Prefs(), "SetPrefs");
    {
        auto store = PreferenceStore::InMemory();
        engine::SetPrefs(store.get());
        ASSERT_TRUE(engine::HasPrefs());
        engine::Prefs().SetInt("Through", 3);
        EXPECT_EQ(store->GetInt("Through"), 3);
    }
    // Nothing here calls SetPrefs(nullptr): the global pointer has to be cleared by the end of the
    // store itself, or it would dangle.
    EXPECT_FALSE(engine::HasPrefs());
}

} // namespace
