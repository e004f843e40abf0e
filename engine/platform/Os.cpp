#include "engine/platform/Os.h"

#include <SDL.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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

// Pictures and textures are large blocks that come and go with scenes. A fixed threshold keeps each
// in its own mapping, returned to the system when freed (glibc's sliding threshold would otherwise
// move them onto heaps that never shrink).
[[maybe_unused]] constexpr int kMallocMapThreshold = 128 << 10;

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

FileLocks& Os::Locks() {
    static OsFileLocks locks;
    return locks;
}

void Os::TuneMemory() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMallocMapThreshold);
#endif
}

} // namespace engine
