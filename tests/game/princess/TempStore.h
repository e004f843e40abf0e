#pragma once
// A real preference store in a fresh temp folder, installed as the game's store while it lives.
// Reopen() drops the open store without flushing and opens the same file again, as a restart
// after a crash would: whatever was not saved is gone.

#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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

/// The folder of the test catalogues: a small content folder with its own pictures and prefabs.
inline std::filesystem::path CatalogueFixtures() {
    return std::filesystem::path(TIARA_TEST_FIXTURES) / "catalogues";
}

/// The game's real content folder of this checkout.
inline std::filesystem::path RealContent() { return std::filesystem::path(TIARA_CONTENT_DIR); }

} // namespace game::test
