#pragma once
// How the store keeps a second running game off its file: an exclusive lock on a file beside it,
// held while the store is open. The platform keeps this contract with the operating system's locks
// (engine/platform/Os.h: Os::Locks()), which the system drops when the process ends, however it
// ends; the store itself touches no OS call.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// A lock taken; destroying it lets go.
class FileLock {
public:
    virtual ~FileLock() = default;
};

class FileLocks {
public:
    virtual ~FileLocks() = default;

    enum class Outcome {
        Taken,         ///< `lock` holds it
        HeldElsewhere, ///< another holder has it (a second game on the same save)
        Failed,        ///< no lock could be made; `why` says why
    };
    struct Attempt {
        Outcome outcome = Outcome::Failed;
        std::unique_ptr<FileLock> lock;
        std::string why;
    };

    /// Takes `lockFile` (made when missing) without waiting. A holder is one open lock, not a
    /// process: a second attempt in the same process is refused too.
    virtual Attempt TryLock(const std::filesystem::path& lockFile) = 0;
};

} // namespace engine
