/*
 * Wraps SQLite's default VFS in one that can refuse work on demand. Constructing a FaultVfs
 * registers the wrapper as the default, so later opens arrive at Open, which pairs each of
 * SQLite's files with a real one. Calls on that file then go through kMethods, where reads, writes
 * and truncates first consult the switches in the live FaultVfs and the rest pass straight on. The
 * state is global, so only one FaultVfs should exist at a time.
 */
#include "tests/reliability/FaultVfs.h"

#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>

namespace reliability {

namespace {

// Set by the constructor and cleared by the destructor; while it is null, no fault is injected and
// calls go to the real VFS.
FaultVfs* gFaults = nullptr;
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;

// Our file: the system VFS's file lives right after it.
struct File {
    // Must stay the first member: SQLite knows only a sqlite3_file pointer, and Real casts it back
    // to File.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

// Call only after WritesRefused has returned true, since gFaults is used unchecked. With both
// switches on, the read-only code wins over the full-disk one.
int Refused() {
    ++gFaults->refusedWrites;
    return gFaults->readOnly ? SQLITE_READONLY : SQLITE_FULL;
}

bool WritesRefused() {
    return gFaults && (gFaults->diskFull || gFaults->readOnly);
}

int Close(sqlite3_file* f) {
    sqlite3_file* real = Real(f);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (gFaults) {
        int left = gFaults->failingReads.load();
        // Claims one failure atomically, so concurrent reads can't spend the same one twice. A
        // failed exchange reloads left and tries again. With failingReads at 2, the first read
        // swaps 2 for 1 and fails, the second swaps 1 for 0 and fails, and the third finds 0 and
        // reads normally.
        while (left > 0 && !gFaults->failingReads.compare_exchange_weak(left, left - 1)) {
        }
        if (left > 0) return SQLITE_IOERR_READ;
    }
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (WritesRefused()) return Refused();
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (WritesRefused()) return Refused();
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
}

// The leading 3 is the interface version, which tells SQLite that the shared-memory and fetch
// entries are present. The initialiser is positional, so the order must follow the struct.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // The real file lives in the same allocation, just past ours; szOsFile, set in the
    // constructor, reserves the room.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // SQLite calls xClose after a failed open only if pMethods is set, so it stays null until the
    // real open has succeeded.
    file->base.pMethods = nullptr;
    if (gFaults && gFaults->readOnly) {
        // A read-only folder: nothing new can be made there, and what is there opens read-only.
        struct stat st {};
        // A null name means a temporary file, which would have to be created, so it is refused as
        // well.
        if (!name || stat(name, &st) != 0) return SQLITE_CANTOPEN;
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = gReal->xOpen(gReal, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // The system's file may still need closing even when it failed to open.
        if (file->real->pMethods) file->real->pMethods->xClose(file->real);
        return rc;
    }
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

// Only the read-only switch blocks deletion; a full disk still lets files be removed.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (gFaults && gFaults->readOnly) return SQLITE_IOERR_DELETE;
    return gReal->xDelete(gReal, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gReal->xAccess(gReal, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return gReal->xFullPathname(gReal, name, size, out);
}

} // namespace

FaultVfs::FaultVfs() {
    gReal = sqlite3_vfs_find(nullptr);
    // Copying the whole struct keeps the system's entries for everything not replaced below.
    std::memcpy(&gVfs, gReal, sizeof gVfs);
    gVfs.zName = "tiara-faults";
    gVfs.pNext = nullptr;
    // SQLite allocates this many bytes per open file: our header plus whatever the real VFS asks
    // for. With 8-byte pointers the header takes 16.
    gVfs.szOsFile = static_cast<int>(sizeof(File)) + gReal->szOsFile;
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    // Set before registering, so the switches are in place by the time SQLite can call in. The 1
    // below makes this VFS the default.
    gFaults = this;
    sqlite3_vfs_register(&gVfs, 1);
}

FaultVfs::~FaultVfs() {
    // The system VFS becomes the default again before ours is withdrawn, and gFaults is cleared
    // last.
    sqlite3_vfs_register(gReal, 1);
    sqlite3_vfs_unregister(&gVfs);
    gFaults = nullptr;
}

} // namespace reliability
