/*
 * Wraps SQLite's default file system in a shim that can refuse writes or kill the process at a
 * chosen write. Once installed it is the default, so connections opened later get ShimFile objects
 * whose methods pass calls on to the real file behind them. shimWrite is where the switches act:
 * it counts, may kill, may report a full disk, and otherwise writes. The switches are process-wide
 * atomics, so they also reach files that are already open.
 */
#include "failing_writes_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <stdexcept>

namespace nelvo::test {
namespace {

std::atomic<bool> diskFull{false};
std::atomic<bool> counting{false};
std::atomic<long long> writes{0};
std::atomic<long long> killAtWrite{0};
// Null until the shim is installed, which also makes it the mark that installation has been done.
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs shimVfs;
sqlite3_io_methods shimMethods;

// The shim's file: its own methods, then the real file right behind it.
struct ShimFile {
    // Must stay the first member: SQLite hands out a sqlite3_file pointer, and the casts below
    // treat it as the address of the whole ShimFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file)->real;
}

int shimClose(sqlite3_file* f) {
    return realOf(f)->pMethods->xClose(realOf(f));
}
int shimRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return realOf(f)->pMethods->xRead(realOf(f), data, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // Counting comes before the full-disk check, so a write that is refused still takes a number.
    if (counting.load()) {
        const long long number = ++writes;
        // The count is raised before it is compared, so the first write is 1 and a killAt of 0
        // never matches.
        if (number == killAtWrite.load()) {
            // std::endl flushes the line. SIGKILL ends the process without any cleanup, and
            // buffered output would be lost with it.
            std::cout << "killed_at_write: " << number << std::endl;
            std::raise(SIGKILL);
        }
    }
    if (diskFull.load()) {
        // Writes alone are refused. Reads, truncation, syncs and locks still reach the real file.
        return SQLITE_FULL;
    }
    return realOf(f)->pMethods->xWrite(realOf(f), data, amount, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int shimSync(sqlite3_file* f, int flags) {
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int shimLock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xLock(realOf(f), level);
}
int shimUnlock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int shimCheckReservedLock(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int shimSectorSize(sqlite3_file* f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int shimDeviceCharacteristics(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int shimShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) {
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}
int shimShmUnmap(sqlite3_file* f, int deleteFlag) {
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}
// No memory-mapped pages: every write then goes through xWrite.
int shimFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // A null page with SQLITE_OK tells SQLite that there is no mapping, and it reads through xRead
    // instead.
    return SQLITE_OK;
}
int shimUnfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // open has succeeded.
    shim->base.pMethods = nullptr;
    // The real file object lives in the bytes straight after the shim's header, which the enlarged
    // szOsFile reserves.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // The real file system is passed as itself, not as the shim, and it fills in the object it
    // expects at `real`.
    const int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
    if (rc == SQLITE_OK && shim->real->pMethods) {
        shim->base.pMethods = &shimMethods;
    }
    return rc;
}

}  // namespace

void installFailingWritesVfs() {
    if (realVfs) {
        return;
    }
    realVfs = sqlite3_vfs_find(nullptr);
    if (!realVfs) {
        throw std::runtime_error("no SQLite file system to wrap");
    }
    // Version 3 of the table includes the shared-memory methods that WAL needs and the two fetch
    // methods at the end.
    shimMethods = sqlite3_io_methods{3,
                                     shimClose,
                                     shimRead,
                                     shimWrite,
                                     shimTruncate,
                                     shimSync,
                                     shimFileSize,
                                     shimLock,
                                     shimUnlock,
                                     shimCheckReservedLock,
                                     shimFileControl,
                                     shimSectorSize,
                                     shimDeviceCharacteristics,
                                     shimShmMap,
                                     shimShmLock,
                                     shimShmBarrier,
                                     shimShmUnmap,
                                     shimFetch,
                                     shimUnfetch};
    // Starts as a copy, so deleting, existence checks, time and randomness keep the real functions
    // and their private data.
    shimVfs = *realVfs;
    shimVfs.pNext = nullptr;
    shimVfs.zName = "nelvo-failing-writes";
    // SQLite allocates this many bytes per file. If the header takes 16 and the real file 120, it
    // allocates 136, and the real object begins at byte 16.
    shimVfs.szOsFile = int(sizeof(ShimFile)) + realVfs->szOsFile;
    shimVfs.xOpen = shimOpen;
    // The 1 makes the shim the default, so a connection that names no file system gets it.
    if (sqlite3_vfs_register(&shimVfs, 1) != SQLITE_OK) {
        throw std::runtime_error("the failing-writes file system could not be registered");
    }
}

void setDiskFull(bool full) {
    diskFull.store(full);
}

void countWrites(long long killAt) {
    // The target and the zeroed count are in place before counting starts, so no write is compared
    // with values from an earlier run.
    killAtWrite.store(killAt);
    writes.store(0);
    counting.store(true);
}

long long writesCounted() {
    return writes.load();
}

}  // namespace nelvo::test
