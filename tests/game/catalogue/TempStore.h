#pragma once
// A real preference store in a fresh temp folder, installed as the game's store while it lives.
// Reopen() drops the open store without flushing and opens the same file again, as a restart
// after a crash would: whatever was not saved is gone.

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::test {

class TempStore {
public:
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tiara-catalog-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temp folder";
        folder = pattern;
        Open();
    }
    ~TempStore() {
        engine::SetPrefs(nullptr);
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    engine::PreferenceStore& operator*() { return *store; }
    engine::PreferenceStore* operator->() { return store.get(); }

    void Reopen() {
        engine::SetPrefs(nullptr);
        store.reset();
        Open();
    }
    std::filesystem::path File() const { return folder / "prefs.sqlite"; }

private:
    void Open() {
        std::string error;
        store = engine::PreferenceStore::Open(File(), &error);
        if (!store) FAIL() << "cannot open the store: " << error;
        engine::SetPrefs(store.get());
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::PreferenceStore> store;
};

/// Makes every Save() of the store fail for real while it lives, by holding the file's write lock
/// from a second connection. A failed save logs one line, so each flush a catalogue issues becomes
/// visible; at each one it records which of `watched` exist in the store at that moment, which
/// shows what had been written before that flush.
class FailingSaves {
public:
    FailingSaves(const std::filesystem::path& file, std::vector<std::string> watchedKeys)
        : watched(std::move(watchedKeys)) {
        if (sqlite3_open(file.c_str(), &other) != SQLITE_OK ||
            sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot take the write lock of " << file;
        sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
            if (line.find("change(s) failed") == std::string_view::npos) return;
            std::vector<std::string> present;
            for (const std::string& key : watched)
                if (engine::Prefs().HasKey(key)) present.push_back(key);
            flushes.push_back(std::move(present));
        });
    }
    ~FailingSaves() {
        engine::Log::RemoveSink(sink);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    FailingSaves(const FailingSaves&) = delete;
    FailingSaves& operator=(const FailingSaves&) = delete;

    /// One entry per flush: the watched keys present at that flush, in `watched` order.
    const std::vector<std::vector<std::string>>& Flushes() const { return flushes; }

private:
    std::vector<std::string> watched;
    sqlite3* other = nullptr;
    engine::Log::SinkId sink = 0;
    std::vector<std::vector<std::string>> flushes;
};

/// The folder of the test catalogues: a small content folder with its own pictures and prefabs.
inline std::filesystem::path CatalogueFixtures() {
    return std::filesystem::path(TIARA_TEST_FIXTURES) / "catalogues";
}

/// The game's real content folder of this checkout.
inline std::filesystem::path RealContent() {
    return std::filesystem::path(TIARA_CONTENT_DIR);
}

} // namespace game::test
