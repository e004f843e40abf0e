// The store flushes itself: at the end of every frame that changed a value, on pause and on quit.
// Every check reads the SQLite file through a second connection, behind the store's back.

#include "engine/store/StoreFlush.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/PreferenceStore.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>

namespace engine {
namespace {

constexpr float kFrame = 1 / 60.0f;

/// Another reader of the save file, as a backup tool or `sqlite3` in a terminal would be.
class DiskReader {
public:
    explicit DiskReader(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    ~DiskReader() { sqlite3_close(db); }
    DiskReader(const DiskReader&) = delete;
    DiskReader& operator=(const DiskReader&) = delete;

    std::optional<int> Int(const char* key) const {
        std::optional<int> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT ivalue FROM prefs WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
        return out;
    }
    /// Changes whenever another connection commits to the file.
    std::int64_t Commits() const {
        std::int64_t version = -1;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            version = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return version;
    }

private:
    sqlite3* db = nullptr;
};

/// A system that acts at chosen points of the frame, as the game's parts do.
class Probe final : public EngineSystem {
public:
    explicit Probe(Engine& e) : engine(e) { engine.AddSystem(this); }
    ~Probe() override { engine.RemoveSystem(this); }
    std::function<void()> animate, endFrame;
    void Animate(float) override {
        if (animate) animate();
    }
    void EndFrame() override {
        if (endFrame) endFrame();
    }

private:
    Engine& engine;
};

class StoreFlushTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tiara-flush-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Log::SetConsoleEnabled(false);
        Time::Reset();
        store = PreferenceStore::Open(File());
        ASSERT_TRUE(store);
        SetPrefs(store.get());
        // The file exists from the first flush on; the reader opens it after that.
        store->SetInt("Opened", 1);
        ASSERT_TRUE(store->Save());
        disk = std::make_unique<DiskReader>(File());
        engine = std::make_unique<Engine>();
        flush = std::make_unique<StoreFlush>(*engine);
    }
    void TearDown() override {
        flush.reset();
        engine.reset();
        disk.reset();
        SetPrefs(nullptr);
        store.reset();
        Time::Reset();
        Log::SetConsoleEnabled(true);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path File() const { return dir / "prefs.sqlite"; }

    std::filesystem::path dir;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<DiskReader> disk;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<StoreFlush> flush;
};

TEST_F(StoreFlushTest, AValueSetDuringAFrameIsOnDiskWhenThatFrameIsOverAndNotBefore) {
    // The probe is added after the flush, as the scene manager is: its end-of-frame work (a new
    // scene waking) still belongs to the frame's flush.
    Probe probe(*engine);
    std::optional<int> seenAtEndOfFrame = -1;
    probe.animate = [&] { store->SetInt("Coins", 300); };
    probe.endFrame = [&] {
        seenAtEndOfFrame = disk->Int("Coins");
        store->SetInt("WokenAtEnd", 7);
    };
    engine->Frame(kFrame);
    EXPECT_EQ(seenAtEndOfFrame, std::nullopt) << "not on disk before the frame ends";
    EXPECT_EQ(disk->Int("Coins"), 300);
    EXPECT_EQ(disk->Int("WokenAtEnd"), 7);
    EXPECT_FALSE(store->HasPendingChanges());

    // A value set between frames goes with the next frame.
    probe.animate = nullptr;
    probe.endFrame = nullptr;
    store->SetInt("Coins", 301);
    EXPECT_EQ(disk->Int("Coins"), 300);
    engine->Frame(kFrame);
    EXPECT_EQ(disk->Int("Coins"), 301);
}

TEST_F(StoreFlushTest, AFrameThatChangedNothingWritesNothing) {
    store->SetInt("Coins", 5);
    engine->Frame(kFrame);
    const std::int64_t afterChange = disk->Commits();
    engine->Frame(kFrame);
    EXPECT_EQ(disk->Commits(), afterChange) << "an idle frame";

    store->SetInt("Coins", 5);
    engine->Frame(kFrame);
    EXPECT_EQ(disk->Commits(), afterChange) << "a value set to what it already holds";

    // An explicit save during the frame is harmless: the frame's end finds nothing left to write.
    Probe probe(*engine);
    std::int64_t afterExplicitSave = -1;
    probe.animate = [&] {
        store->SetInt("Coins", 6);
        EXPECT_TRUE(store->Save());
        afterExplicitSave = disk->Commits();
    };
    engine->Frame(kFrame);
    EXPECT_NE(afterExplicitSave, afterChange);
    EXPECT_EQ(disk->Commits(), afterExplicitSave);
    EXPECT_EQ(disk->Int("Coins"), 6);
}

TEST_F(StoreFlushTest, PauseAndQuitWriteWhatWasStored) {
    store->SetInt("Coins", 300);
    engine->Pause();
    EXPECT_EQ(disk->Int("Coins"), 300) << "flushed with the pause, before any frame";
    // Coming back writes nothing by itself; the next frame does.
    store->SetInt("Coins", 400);
    engine->Resume();
    EXPECT_EQ(disk->Int("Coins"), 300);
    engine->Frame(kFrame);
    EXPECT_EQ(disk->Int("Coins"), 400);

    store->SetInt("Coins", 500);
    engine->Quit();
    EXPECT_EQ(disk->Int("Coins"), 500);

    // Shutdown: what is stored after the quit (a last OnDestroy) goes when the flush is removed.
    store->SetInt("Coins", 600);
    flush.reset();
    EXPECT_EQ(disk->Int("Coins"), 600);
}

TEST_F(StoreFlushTest, AFailingFlushKeepsItsChangesAndIsLoggedOnceNotEveryFrame) {
    // Another connection holding the write lock makes every flush fail for real.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    store->SetInt("Coins", 300);
    for (int i = 0; i < 3; ++i)
        engine->Frame(kFrame);
    store->SetInt("Gems", 2);
    engine->Pause();
    EXPECT_EQ(log.Count("change(s) failed"), 1u);
    EXPECT_TRUE(log.Contains(File().string()));
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(disk->Int("Coins"), std::nullopt);
    // One who asks gets an answer: an explicit save still says that it failed.
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(log.Count("change(s) failed"), 2u);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    engine->Resume();
    engine->Frame(kFrame);
    EXPECT_EQ(disk->Int("Coins"), 300);
    EXPECT_EQ(disk->Int("Gems"), 2);
    EXPECT_EQ(log.Count("saving works again"), 1u);
    EXPECT_FALSE(store->HasPendingChanges());

    // A later failure is news again.
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("Coins", 301);
    engine->Frame(kFrame);
    engine->Frame(kFrame);
    EXPECT_EQ(log.Count("change(s) failed"), 3u);
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

} // namespace
} // namespace engine
