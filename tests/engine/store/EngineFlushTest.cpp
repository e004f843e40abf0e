// The engine flushes the store when the application goes to the background and when it quits, so a
// game killed in the background keeps what it stored.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <random>

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"

namespace engine {
namespace {

/// What another reader of the file sees, without going through the store's memory.
std::optional<int> IntOnDisk(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int> out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT ivalue FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(db);
    return out;
}

class EngineFlush : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tiara-flush-" + std::to_string(std::random_device{}()));
        store = PreferenceStore::Open(dir / "prefs.sqlite");
        ASSERT_TRUE(store);
        SetPrefs(store.get());
    }
    void TearDown() override {
        SetPrefs(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<PreferenceStore> store;
};

TEST_F(EngineFlush, PauseWritesWhatWasStored) {
    Engine engine;
    store->SetInt("Coins", 300);
    engine.Frame(1 / 60.0f);
    EXPECT_FALSE(IntOnDisk(dir / "prefs.sqlite", "Coins").has_value());
    engine.Pause();
    EXPECT_EQ(IntOnDisk(dir / "prefs.sqlite", "Coins"), 300);
    // Resuming writes nothing new by itself.
    store->SetInt("Coins", 400);
    engine.Resume();
    EXPECT_EQ(IntOnDisk(dir / "prefs.sqlite", "Coins"), 300);
}

TEST_F(EngineFlush, QuitWritesWhatWasStored) {
    Engine engine;
    store->SetInt("Coins", 500);
    engine.Quit();
    EXPECT_EQ(IntOnDisk(dir / "prefs.sqlite", "Coins"), 500);
}

} // namespace
} // namespace engine
