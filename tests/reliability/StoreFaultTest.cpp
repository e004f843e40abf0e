// Faults under the store, at open and at flush: a full disk, a read-only folder, transient I/O
// errors and another program holding the file. Each runs on a small tmpfs where this machine lets a
// test mount one (in a mount namespace of a child process of its own, gone with it), and on the
// fault-injecting VFS everywhere. Whatever the fault, a valid save is never moved aside, the game
// plays on from its values, the trouble is told in one line, and saving comes back when it passes.

#include "engine/core/Log.h"
#include "engine/platform/Os.h"
#include "engine/store/PreferenceStore.h"
#include "tests/reliability/FaultVfs.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sched.h>
#include <sqlite3.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::PreferenceStore;

const engine::StoreOwner kGame{&engine::Os::Locks(), "Tiara Atelier"};

// What went wrong in a scenario; a child process hands these back to the test through a pipe.
struct Checks {
    std::vector<std::string> failures;
    void operator()(bool ok, const std::string& what) {
        if (!ok) failures.push_back(what);
    }
};

// The folder of the save and the faults that can be put on it.
class Disk {
public:
    virtual ~Disk() = default;
    virtual fs::path Folder() const = 0;
    virtual void Fill() = 0;
    virtual void Free() = 0;
    /// False when it cannot be done now (a tmpfs with a file open for writing cannot turn read-only).
    virtual bool MakeReadOnly() = 0;
    virtual void MakeWritable() = 0;
    // Does nothing unless overridden: a tmpfs has no way to fail a read on demand, so the scenario
    // that needs this is kept off it.
    virtual void FailReads(int) {}
};

// Puts the faults on through switches of the fault-injecting VFS, so the folder needs no mount and
// no special rights. Scenarios keep their stores in local variables, which are gone before this
// disk is.
class VfsDisk final : public Disk {
public:
    explicit VfsDisk(fs::path folder) : folder(std::move(folder)) {}
    fs::path Folder() const override { return folder; }
    void Fill() override { vfs.diskFull = true; }
    void Free() override { vfs.diskFull = false; }
    bool MakeReadOnly() override {
        vfs.readOnly = true;
        return true;
    }
    void MakeWritable() override { vfs.readOnly = false; }
    void FailReads(int n) override { vfs.failingReads = n; }

private:
    fs::path folder;
    reliability::FaultVfs vfs;
};

// Puts the faults on a real mount, so its caller must already have mounted a tmpfs on the folder
// and have the right to remount it.
class TmpfsDisk final : public Disk {
public:
    explicit TmpfsDisk(fs::path mountPoint) : folder(std::move(mountPoint)) {}
    fs::path Folder() const override { return folder; }
    void Fill() override {
        // Up to the last byte: what is left is less than a page.
        std::FILE* f = std::fopen((folder / "filler").c_str(), "wb");
        if (!f) return;
        std::vector<char> block(4096, 'f');
        // The flush matters: fwrite alone may only fill the stdio buffer, and a full disk shows
        // when the bytes are handed to the system.
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        // Once a 4096-byte block no longer fits, pieces of 2048, 1024 and so on down to 1 byte are
        // each written until they fail.
        for (std::size_t size = 2048; size > 0; size /= 2)
            while (std::fwrite(block.data(), 1, size, f) == size && std::fflush(f) == 0) {
            }
        std::fclose(f);
    }
    void Free() override {
        std::error_code ec;
        fs::remove(folder / "filler", ec);
    }
    bool MakeReadOnly() override {
        // A remount ignores the source and the file system type, so both may be null.
        return mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Remounting without MS_RDONLY is what clears the read-only state.
    void MakeWritable() override { mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT, nullptr); }

private:
    fs::path folder;
};

fs::path SaveIn(const Disk& disk) {
    return disk.Folder() / "prefs.sqlite";
}

bool AnyMovedAside(const Disk& disk) {
    for (const auto& entry : fs::directory_iterator(disk.Folder()))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

std::string Lines(const LogCapture& log) {
    std::string out;
    for (const auto& line : log.Lines())
        out += "\n    " + line;
    return out.empty() ? " (none)" : out;
}

// Lays down the save the scenarios start from: 250 coins and an unlock list. The store closes on
// return, so the scenario opens the file afresh. Call it before putting a fault on the disk and
// before starting a LogCapture whose lines are counted.
void WriteSave(const Disk& disk, Checks& check) {
    auto store = PreferenceStore::Open(SaveIn(disk), nullptr, kGame);
    check(store != nullptr, "the first store opens");
    if (!store) return;
    store->SetInt("Coins", 250);
    store->SetString("GirlDressesUnlocked", "0,3,4,");
    check(store->Save(), "the first store saves");
}

// Reopens the save and checks that it holds `coins`, with the rest of the first save.
void ExpectSaved(const Disk& disk, Checks& check, int coins, const std::string& when) {
    // Opens a new store so that the values come from the file and not from the memory of the store
    // under test, which callers reset first.
    auto store = PreferenceStore::Open(SaveIn(disk), nullptr, kGame);
    check(store && store->GetInt("Coins") == coins && store->GetString("GirlDressesUnlocked") == "0,3,4,",
          when + ": the save holds Coins " + std::to_string(coins) + " and the unlocks, found " +
              (store ? std::to_string(store->GetInt("Coins")) + " / \"" +
                           store->GetString("GirlDressesUnlocked") + "\""
                     : "no store"));
}

// A frame-end flush that keeps failing says nothing more; the first that works says so once.
void FlushThroughTrouble(PreferenceStore& store, Disk& disk, Checks& check, LogCapture& log,
                         const std::function<void()>& endTrouble) {
    // Lines already logged are left out of the count, because the trouble may have been told when
    // the store was opened.
    const std::size_t before = log.Lines().size();
    // The caller must have changed a value first, since the flush has to have something to write
    // in order to fail.
    for (int frame = 0; frame < 30; ++frame)
        check(!store.AutoSave(), "a flush fails while the trouble lasts");
    check(log.Lines().size() <= before + 1, "thirty failing frames log one line at most:" + Lines(log));
    check(store.HasPendingChanges(), "the changes are kept");
    // The caller passes in how its trouble ends, since freeing space, making the folder writable
    // and stopping read errors are different calls.
    endTrouble();
    check(store.AutoSave(), "the first flush after the trouble works");
    // Counts over the whole capture, so a scenario can come through here only once with the same
    // log.
    check(log.Count("saving works again") == 1, "saving again is told once:" + Lines(log));
    (void)disk;
}

void FullDiskAtOpen(Disk& disk, Checks& check) {
    WriteSave(disk, check);
    // Filled before the open, so the store must read its values with no room to write.
    disk.Fill();
    LogCapture log;
    auto store = PreferenceStore::Open(SaveIn(disk), nullptr, kGame);
    check(store && store->GetInt("Coins") == 250, "the full disk's save gives its values");
    check(!AnyMovedAside(disk), "a full disk never moves the save aside");
    // A null store was already recorded by the check above; returning only keeps the rest from
    // using it.
    if (!store) return;
    store->SetInt("Coins", 260);
    FlushThroughTrouble(*store, disk, check, log, [&] { disk.Free(); });
    // Told when the file is opened, or when the first flush meets it: once either way.
    check(log.Lines().size() == 2 && log.Lines()[0].find(SaveIn(disk).string()) != std::string::npos,
          "one line names the save and the trouble, one says saving works again:" + Lines(log));
    // The store is let go before the file is reopened, so that the check meets the file with no
    // other store of this scenario on it.
    store.reset();
    ExpectSaved(disk, check, 260, "after the disk had room again");
}

void FullDiskAtFlush(Disk& disk, Checks& check) {
    WriteSave(disk, check);
    LogCapture log;
    // Opened while there is still room, so any line here would be a false alarm; the trouble may
    // first be told at a flush.
    auto store = PreferenceStore::Open(SaveIn(disk), nullptr, kGame);
    check(store && log.Lines().empty(), "the save opens quietly:" + Lines(log));
    if (!store) return;
    disk.Fill();
    store->SetInt("Coins", 270);
    FlushThroughTrouble(*store, disk, check, log, [&] { disk.Free(); });
    check(!AnyMovedAside(disk), "a full disk never moves the save aside");
    store.reset();
    ExpectSaved(disk, check, 270, "after the disk had room again");
}

void FullDiskOnTheFirstStart(Disk& disk, Checks& check) {
    // No save is written first: the store has to start with neither an old file nor room for a new
    // one.
    disk.Fill();
    LogCapture log;
    auto store = PreferenceStore::Open(SaveIn(disk), nullptr, kGame);
    check(store != nullptr, "the game starts on a full disk");
    check(!AnyMovedAside(disk), "the game's own new store is not filed away:" + Lines(log));
    check(log.Lines().size() == 1, "one line says saving waits for room:" + Lines(log));
    if (!store) return;
    store->SetInt("Coins", 5);
    // ExpectSaved compares the unlock list too, and no first save put it there.
    store->SetString("GirlDressesUnlocked", "0,3,4,");
    FlushThroughTrouble(*store, disk, check, log, [&] { disk.Free(); });
    check(!AnyMovedAside(disk), "nothing was moved aside");
    store.reset();
    ExpectSaved(disk, check, 5, "after the disk had room");
}

void ReadOnlyAtOpen(Disk& disk, Checks& check) {
    WriteSave(disk, check);
    // No store is open at this point, so a refused remount counts as a failure here, while
    // ReadOnlyAtFlush accepts one.
    if (!disk.MakeReadOnly()) {
        check(false, "the folder could not be made read-only");
        return;
    }
    LogCapture log;
    auto store = PreferenceStore::Open(SaveIn(disk), nullptr, kGame);
    check(store && store->GetInt("Coins") == 250 && store->GetString("GirlDressesUnlocked") == "0,3,4,",
          "a read-only save gives its values:" + Lines(log));
    check(!AnyMovedAside(disk), "a read-only folder never moves the save aside");
    check(log.Lines().size() <= 2, "the trouble is told in a line (and the lock's in another):" + Lines(log));
    if (!store) return;
    store->SetInt("Coins", 280);
    check(!store->Save(), "saving in a read-only folder fails");
    // The store goes while the folder is still read-only, so the 280 has no later chance to reach
    // the file and the save must still hold 250. Swapping this with the next line would weaken
    // that check.
    store.reset();
    disk.MakeWritable();
    ExpectSaved(disk, check, 250, "after the folder was writable again");
}

void ReadOnlyAtFlush(Disk& disk, Checks& check) {
    WriteSave(disk, check);
    LogCapture log;
    auto store = PreferenceStore::Open(SaveIn(disk), nullptr, kGame);
    if (!store) return check(false, "the save opens");
    // The injecting VFS always agrees, so there the scenario runs to its end; on a tmpfs a refusal
    // ends it without a failure.
    if (!disk.MakeReadOnly()) return; // a tmpfs with the save open for writing stays writable
    store->SetInt("Coins", 290);
    FlushThroughTrouble(*store, disk, check, log, [&] { disk.MakeWritable(); });
    store.reset();
    ExpectSaved(disk, check, 290, "after the folder was writable again");
}

void TransientReadErrors(Disk& disk, Checks& check) {
    WriteSave(disk, check);
    // Set after the first save so that only the reopening meets the failures. Two failing reads
    // must be got over within Open, without a line in the log.
    disk.FailReads(2);
    LogCapture log;
    auto store = PreferenceStore::Open(SaveIn(disk), nullptr, kGame);
    check(store && store->GetInt("Coins") == 250,
          "a save whose first reads fail is read again:" + Lines(log));
    check(!AnyMovedAside(disk), "an I/O error never moves the save aside");
    check(log.Lines().empty(), "a passing error needs no line:" + Lines(log));
    if (!store) return;
    store->SetInt("Coins", 300);
    // A count meant to outlast the thirty flushes, so that this time the errors do not pass by
    // themselves; setting it to 0 ends them.
    disk.FailReads(1000000);
    FlushThroughTrouble(*store, disk, check, log, [&] { disk.FailReads(0); });
    store.reset();
    ExpectSaved(disk, check, 300, "after the errors passed");
}

// One fault story, run by both parameterised tests. The function sees only Disk and Checks, so it
// does not know which kind of disk it is on.
struct Scenario {
    const char* name;
    void (*run)(Disk&, Checks&);
    bool onTmpfs;
};

// A new row is enough to add a scenario to both tests; false in the last column makes the tmpfs
// one skip it.
const Scenario kScenarios[] = {
    {"FullDiskAtOpen", FullDiskAtOpen, true},
    {"FullDiskAtFlush", FullDiskAtFlush, true},
    {"FullDiskOnTheFirstStart", FullDiskOnTheFirstStart, true},
    {"ReadOnlyAtOpen", ReadOnlyAtOpen, true},
    {"ReadOnlyAtFlush", ReadOnlyAtFlush, true},
    {"TransientReadErrors", TransientReadErrors, false},
};

class StoreFault : public ::testing::TestWithParam<Scenario> {
protected:
    // Each test gets a new folder, so no save or leftover of one scenario can reach the next.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tiara-faults-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        engine::Log::SetConsoleEnabled(true);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_P(StoreFault, OnTheInjectingVfs) {
    Checks check;
    {
        // The disk lives in a block of its own, so the injecting VFS is gone before the failures
        // are reported.
        VfsDisk disk(folder);
        GetParam().run(disk, check);
    }
    for (const auto& failure : check.failures)
        ADD_FAILURE() << failure;
}

// The child's exit status for a refused mount, kept apart from 0 for success, 1 for failed checks
// and 3 for a report that could not be written, so that the parent can skip instead of fail.
constexpr int kCannotMount = 77;

TEST_P(StoreFault, OnASmallTmpfs) {
    if (!GetParam().onTmpfs) GTEST_SKIP() << "the VFS alone can fail a read and then let it pass";
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // The scenario runs in a child because leaving the mount namespace would otherwise change the
    // test process itself.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // A mount namespace of its own: the tmpfs is gone with this process, however it ends.
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0)
            _exit(kCannotMount);
        Checks check;
        TmpfsDisk disk(folder);
        GetParam().run(disk, check);
        std::string report;
        for (const auto& f : check.failures)
            report += f + "\n";
        if (write(pipeFds[1], report.data(), report.size()) != static_cast<ssize_t>(report.size())) _exit(3);
        // _exit leaves without running exit handlers or the rest of the test program, so the
        // results are reported by the parent alone.
        _exit(check.failures.empty() ? 0 : 1);
    }
    // The parent must drop its own write end, or the read loop below would never see the end of
    // the pipe and would hang.
    close(pipeFds[1]);
    std::string report;
    char buffer[4096];
    // Read to the end before waiting: a child whose report is larger than the pipe holds would
    // block in write while the parent waited for it to exit.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // False when a signal ended the child, such as a crash inside the store; the report may then
    // be empty.
    ASSERT_TRUE(WIFEXITED(status)) << "the scenario's process died (status " << status << ")\n" << report;
    if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "this machine lets no test mount a tmpfs";
    EXPECT_EQ(WEXITSTATUS(status), 0) << report;
}

INSTANTIATE_TEST_SUITE_P(Store, StoreFault, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& param) {
                             // Becomes the end of the test's name, as in
                             // Store/StoreFault.OnTheInjectingVfs/FullDiskAtOpen, so names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(param.param.name);
                         });

// Another program holds the save (a write in progress in the rollback journal keeps every reader
// out) for six seconds as the game starts: the game waits for it and starts from its values.
TEST_F(StoreFault, ASaveHeldSixSecondsByAnotherProgramIsWaitedFor) {
    const fs::path file = folder / "prefs.sqlite";
    {
        // Closed before the fork, because an open SQLite connection must not be carried into a
        // child process.
        auto store = PreferenceStore::Open(file, nullptr, kGame);
        ASSERT_TRUE(store);
        store->SetInt("Coins", 250);
        ASSERT_TRUE(store->Save());
    }
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        close(pipeFds[0]);
        sqlite3* db = nullptr;
        // In WAL mode an exclusive transaction would still let readers in, so the journal mode is
        // changed first. The update makes it a real write yet stores the 250 that is already
        // there, so the commit does not change the expected value.
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE; UPDATE prefs SET ivalue = 250",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(1);
        const char held = 1;
        // Sent only once the lock is held, so the parent cannot open the save too early.
        if (write(pipeFds[1], &held, 1) != 1) _exit(2);
        sleep(6);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    close(pipeFds[1]);
    char held = 0;
    // Blocks until the byte comes; a child that failed exits without sending it, and the read
    // returns 0.
    ASSERT_EQ(read(pipeFds[0], &held, 1), 1) << "the other program did not take the save";
    close(pipeFds[0]);

    LogCapture log;
    const auto started = std::chrono::steady_clock::now();
    auto store = PreferenceStore::Open(file, nullptr, kGame);
    const auto waited = std::chrono::steady_clock::now() - started;
    int status = 0;
    // The child is reaped before any assertion can leave the test.
    waitpid(holder, &status, 0);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Coins"), 250);
    // One second less than the hold, since the child may already be asleep when the parent starts
    // its clock.
    EXPECT_GE(waited, std::chrono::seconds(5));
    EXPECT_TRUE(log.Lines().empty()) << Lines(log);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    // Saving must work as well, so a store that had merely read the values and could not write
    // would fail here.
    store->SetInt("Coins", 251);
    EXPECT_TRUE(store->Save());
}

} // namespace
