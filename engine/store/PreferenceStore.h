#pragma once
// The preference store: int, float and string values under string keys, kept in SQLite.
//
// Reads see writes at once (they are served from memory). A flush commits every pending change in
// one transaction (WAL journal), so a crash loses only what was not yet flushed and never leaves a
// half-written file. Saving is the store's business: with a StoreFlush installed it flushes itself
// at the end of every frame that changed a value, on pause and on quit, so game code only sets
// values.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileLocks;

/// Who holds a store's file while it is open, so that a second running game is refused.
struct StoreOwner {
    FileLocks* locks = nullptr; ///< the platform's (Os::Locks()); null: the file is not locked
    std::string program;        ///< names the game in "<program> is already running with the save in ..."
};

class PreferenceStore {
public:
    enum class Type { Int, Float, String };
    struct Entry {
        std::string key;
        Type type;
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };

    /// Opens (or creates) the store at `file`. A file that SQLite finds damaged, or whose schema is
    /// not the store's own (another table, a trigger, a view, an index), is moved aside (kept, never
    /// deleted), one clear line is logged and a fresh store is started. Any other trouble leaves the
    /// file where it is: a save held by another program is waited for; one that can be read but not
    /// written (full disk, read-only folder, a lock) gives its values, says so in one line, and is
    /// written by the first flush that can; one that cannot be read at all is left alone for the
    /// session (in memory, Save() returns false). With `owner.locks`, the file is locked
    /// (`<file>.lock`) first: when another running game holds it, `error` names the program and the
    /// file, and nullptr is returned.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file,
                                                 std::string* error = nullptr, const StoreOwner& owner = {});
    /// A store that lives in memory only (tools, some tests); Save() is a no-op.
    static std::unique_ptr<PreferenceStore> InMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key) const;
    /// The value under `key`, or `fallback` when the key is missing or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    std::optional<Type> TypeOf(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Commits every pending change in one transaction. False (and a logged line) on failure; the
    /// pending changes are kept for the next try. Game code has no need to call it (see StoreFlush);
    /// an explicit call does no harm.
    bool Save();
    /// The store's own flush (StoreFlush: frame end, pause, quit). As Save, but a failure that goes on
    /// is logged once, when it starts, and not at every frame it is retried; the first flush that
    /// succeeds afterwards says so. While failures go on, a frame-end flush does not wait on a lock
    /// held elsewhere, so a locked file costs no frame a stall; an `urgent` flush (pause, quit) waits
    /// as long as Save does.
    bool AutoSave(bool urgent = false);
    bool HasPendingChanges() const;

    /// Every stored key in key order (for `dump prefs`).
    std::vector<Entry> All() const;
    const std::filesystem::path& File() const;

private:
    struct Impl;
    explicit PreferenceStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

/// The store the running game uses. Set by the engine at start-up; asserts when none is set.
PreferenceStore& Prefs();
bool HasPrefs();
void SetPrefs(PreferenceStore* store);

} // namespace engine
