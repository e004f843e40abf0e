#include "engine/platform/Os.h"

#include <SDL.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/file.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/store/FileLocks.h"

namespace engine {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    std::string quoted;
    quoted.append(1, '"').append(path.string()).append(1, '"');
    return quoted;
}

class DescriptorLock final : public FileLock {
public:
    explicit DescriptorLock(int descriptor) : fd(descriptor) {}
    ~DescriptorLock() override { ::close(fd); }
    DescriptorLock(const DescriptorLock&) = delete;
    DescriptorLock& operator=(const DescriptorLock&) = delete;

private:
    int fd;
};

class OsFileLocks final : public FileLocks {
public:
    Attempt TryLock(const std::filesystem::path& lockFile) override {
        Attempt attempt;
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            attempt.why =
                "cannot create the lock file " + Quoted(lockFile) + " (" + std::strerror(errno) + ")";
            return attempt;
        }
        // flock, not fcntl: an fcntl lock belongs to the whole process (a second lock in the same
        // process would pass, and closing any descriptor of the file drops it). The kernel releases
        // a flock when the process dies, however it dies.
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK)
                attempt.outcome = Outcome::HeldElsewhere;
            else
                attempt.why = "cannot lock " + Quoted(lockFile) + " (" + std::strerror(err) + ")";
            return attempt;
        }
        attempt.outcome = Outcome::Taken;
        attempt.lock = std::make_unique<DescriptorLock>(fd);
        return attempt;
    }
};

// Pictures and textures are large blocks that come and go with scenes. Kept on the heap, the blocks
// an old scene frees are the ones its successor's pictures are made in, with no page of them given
// back to the system and faulted in and zeroed again (a third of a scene switch when each block had
// a mapping of its own). One arena for every thread keeps that reuse from becoming a heap per
// picture worker, which is what costs memory: peak memory through a whole visit is the same as with
// a mapping per block.
[[maybe_unused]] constexpr int kMallocMapThreshold = 32 << 20; // glibc's largest
[[maybe_unused]] constexpr int kMallocArenas = 1;

} // namespace

std::filesystem::path Os::SaveFolder(const std::string& folderName, std::string* why) {
    // An empty XDG_DATA_HOME counts as unset (the XDG base directory rules), but SDL would take it
    // and make the folder at the root of the file system.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) ::unsetenv("XDG_DATA_HOME");
    char* made = SDL_GetPrefPath("", folderName.c_str());
    if (!made) {
        if (why) *why = SDL_GetError();
        return {};
    }
    std::string folder(made);
    SDL_free(made);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::filesystem::path Os::CacheFolder(const std::string& folderName) {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / folderName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / folderName;
    return {};
}

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

/// XDG_PICTURES_DIR as the user-dirs file sets it: `XDG_PICTURES_DIR="$HOME/Pictures"`, a path that
/// is absolute or starts with $HOME. Empty when the file or the line is missing or malformed.
std::filesystem::path UserDirsPictures(const std::filesystem::path& home) {
    std::string config = Env("XDG_CONFIG_HOME");
    const std::filesystem::path file = config.empty() ? home / ".config" / "user-dirs.dirs"
                                                      : std::filesystem::path(config) / "user-dirs.dirs";
    std::ifstream in(file);
    const std::string key = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
        value = value.substr(1, value.size() - 2);
        const std::string homeVar = "$HOME";
        if (value.rfind(homeVar, 0) == 0) {
            const std::string rest = value.substr(homeVar.size());
            if (!rest.empty() && rest.front() != '/') return {};
            // "$HOME" alone means the home folder itself (the user turned the folder off).
            return rest.size() <= 1 ? std::filesystem::path() : home / rest.substr(1);
        }
        return value.front() == '/' ? std::filesystem::path(value) : std::filesystem::path();
    }
    return {};
}

} // namespace

std::filesystem::path Os::PicturesFolder(const std::string& folderName) {
    if (const std::string xdg = Env("XDG_PICTURES_DIR"); !xdg.empty() && xdg.front() == '/')
        return std::filesystem::path(xdg) / folderName;
    const std::string home = Env("HOME");
    if (home.empty()) return {};
    if (const std::filesystem::path set = UserDirsPictures(home); !set.empty()) return set / folderName;
    return std::filesystem::path(home) / "Pictures" / folderName;
}

FileLocks& Os::Locks() {
    static OsFileLocks locks;
    return locks;
}

void Os::TuneMemory() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMallocMapThreshold);
    mallopt(M_ARENA_MAX, kMallocArenas);
#endif
}

} // namespace engine
