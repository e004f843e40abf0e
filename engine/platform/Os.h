#pragma once
// What the platform does for the process beside the window: the user's folders, file locks and the
// memory allocator's settings. All of it works before (and without) a Platform, because the save
// is opened, and a second running game refused, before any window shows.
//
//   const auto save = engine::Os::SaveFolder("my-game");   // ~/.local/share/my-game
//   auto store = engine::PreferenceStore::Open(save / "prefs.sqlite", &error,
//                                              {&engine::Os::Locks(), "My Game"});
//
// The engine never names the program: the app passes the folder name and the title.

#include <filesystem>
#include <string>

namespace engine {

class FileLocks;

class Os {
public:
    /// The folder for the user's saves of the program `folderName`, made when missing: the system's
    /// per-user data folder (SDL_GetPrefPath: $XDG_DATA_HOME/<folderName>, else
    /// ~/.local/share/<folderName>). Empty when there is none or it cannot be made; `why` then says
    /// why.
    static std::filesystem::path SaveFolder(const std::string& folderName, std::string* why = nullptr);
    /// The folder for files of `folderName` that may be deleted at any time ($XDG_CACHE_HOME/
    /// <folderName>, else ~/.cache/<folderName>); not made here. Empty when there is none.
    static std::filesystem::path CacheFolder(const std::string& folderName);
    /// The folder for pictures the user keeps from the program (`folderName` below the user's
    /// pictures folder: $XDG_PICTURES_DIR, else the XDG user-dirs setting in
    /// $XDG_CONFIG_HOME/user-dirs.dirs or ~/.config/user-dirs.dirs, else ~/Pictures); not made
    /// here. Empty when there is no home folder to put it in.
    static std::filesystem::path PicturesFolder(const std::string& folderName);
    /// The operating system's file locks (flock: a lock belongs to its open file, not to the
    /// process, and the kernel drops it when the process dies).
    static FileLocks& Locks();
    /// Sets the memory allocator up for a program whose big blocks (pictures, textures) come and
    /// go with scenes. Call once at start, before the big blocks.
    static void TuneMemory();
};

} // namespace engine
