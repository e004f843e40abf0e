#pragma once
// A SQLite VFS over the system's own that fails on purpose: a full disk (every write refused), a
// read-only folder (nothing made, every file opened read-only) and transient I/O errors (the next
// N reads fail). Where a test may not mount a small tmpfs, this is how a store meets those faults;
// where it may, both are used. Installed as the default VFS while it lives, so the store (which
// asks for the default) goes through it unchanged.

#include <atomic>

namespace reliability {

class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    std::atomic<bool> diskFull{false};
    std::atomic<bool> readOnly{false};
    /// Reads still to fail with an I/O error; each failed read counts one down.
    std::atomic<int> failingReads{0};
    /// Writes refused so far (full disk or read-only), for the figures.
    std::atomic<int> refusedWrites{0};
};

} // namespace reliability
