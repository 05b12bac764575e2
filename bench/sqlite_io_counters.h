/*
 * Counts what SQLite writes and syncs by standing between it and the default VFS. Registering puts
 * a copy of that VFS in its place, whose open function wraps every file in a small struct holding
 * the real handle. All file calls then pass through a method table to the real file, and only
 * writes and syncs are counted on the way. The counters belong to one process-wide instance and
 * nothing here resets them, so the work of a stretch of code is the difference of two snapshots.
 */
#pragma once

#include "database/core/database_thread.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cstring>

namespace nelvo::bench {

// What the SQLite files of this process wrote and synced, counted by a VFS that wraps the default
// one. A sync of a "-wal" file is a commit reaching the disk; a sync of the main file is a
// checkpoint (or a commit outside WAL). Install before the database opens its first connection.
struct SqliteIoCounters {
    // Equals the four counters by kind added together once no write is under way. A write adds to
    // this one first and to its kind after, so a reader on another thread can briefly see them
    // differ.
    std::atomic<std::int64_t> bytesWritten{0};
    // The same bytes by the kind of file they went to: database files (a scratch file of staged
    // rows apart), their logs, and SQLite's other files (sorts, temporary tables, journals).
    std::atomic<std::int64_t> databaseBytes{0};
    std::atomic<std::int64_t> scratchBytes{0};
    std::atomic<std::int64_t> logBytes{0};
    std::atomic<std::int64_t> temporaryBytes{0};
    std::atomic<std::int64_t> walSyncs{0};
    std::atomic<std::int64_t> mainSyncs{0};
    // The main file's syncs on the database thread: checkpoints a write or read waited for, not
    // those copied on a connection of their own.
    std::atomic<std::int64_t> databaseThreadMainSyncs{0};

    // The first call registers the VFS, and later calls only return the counters. Static
    // initialization makes that happen once even with several threads. install() must not call
    // this function, as it would re-enter an initialization still in progress.
    static SqliteIoCounters& installed() {
        static SqliteIoCounters counters;
        static const bool once = [] {
            install();
            return true;
        }();
        (void)once;
        return counters;
    }

    struct Snapshot {
        std::int64_t bytesWritten, walSyncs, mainSyncs;
        // Of bytesWritten, those written to logs.
        std::int64_t logBytes = 0;
    };
    // Each counter is loaded on its own, so writes on another thread can fall between two loads.
    Snapshot now() const { return {bytesWritten.load(), walSyncs.load(), mainSyncs.load(), logBytes.load()}; }

private:
    enum class Kind { database, scratch, log, temporary };
    // SQLite sees only a sqlite3_file pointer and the methods cast it back, so base must stay the
    // first member.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool wal;
        Kind kind;
    };

    // Returns a reference so that install() can set the pointer. It must be set before any file is
    // opened, as xOpen goes through it.
    static sqlite3_vfs*& realVfs() {
        static sqlite3_vfs* vfs = nullptr;
        return vfs;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    // Frees the real handle that xOpen allocated. The wrapper itself is SQLite's memory and is not
    // freed here.
    static int xClose(sqlite3_file* f) {
        const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
        sqlite3_free(real(f));
        return rc;
    }
    static int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
        return real(f)->pMethods->xRead(real(f), p, n, o);
    }
    static std::atomic<std::int64_t>& bytesOf(Kind kind) {
        SqliteIoCounters& c = installed();
        switch (kind) {
            case Kind::database:
                return c.databaseBytes;
            case Kind::scratch:
                return c.scratchBytes;
            case Kind::log:
                return c.logBytes;
            case Kind::temporary:
                break;
        }
        return c.temporaryBytes;
    }
    // Counted before the real write runs, so a write that fails is counted too.
    static int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
        installed().bytesWritten += n;
        bytesOf(reinterpret_cast<File*>(f)->kind) += n;
        return real(f)->pMethods->xWrite(real(f), p, n, o);
    }
    static int xTruncate(sqlite3_file* f, sqlite3_int64 s) {
        return real(f)->pMethods->xTruncate(real(f), s);
    }
    static int xSync(sqlite3_file* f, int flags) {
        // The wal flag alone decides: whatever is not a log counts in mainSyncs.
        const bool wal = reinterpret_cast<File*>(f)->wal;
        (wal ? installed().walSyncs : installed().mainSyncs) += 1;
        if (!wal && nelvo::DatabaseThread::isCurrent()) {
            installed().databaseThreadMainSyncs += 1;
        }
        return real(f)->pMethods->xSync(real(f), flags);
    }
    static int xFileSize(sqlite3_file* f, sqlite3_int64* s) {
        return real(f)->pMethods->xFileSize(real(f), s);
    }
    static int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
    static int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
    static int xCheckReservedLock(sqlite3_file* f, int* r) {
        return real(f)->pMethods->xCheckReservedLock(real(f), r);
    }
    static int xFileControl(sqlite3_file* f, int op, void* a) {
        return real(f)->pMethods->xFileControl(real(f), op, a);
    }
    static int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int xDeviceCharacteristics(sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
    }
    // WAL mode shares its index between connections through the four shm calls, so they have to
    // reach the real file.
    static int xShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) {
        return real(f)->pMethods->xShmMap(real(f), i, s, e, p);
    }
    static int xShmLock(sqlite3_file* f, int o, int n, int fl) {
        return real(f)->pMethods->xShmLock(real(f), o, n, fl);
    }
    static void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int xShmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
    static int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        return real(f)->pMethods->xFetch(real(f), o, n, p);
    }
    static int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
        return real(f)->pMethods->xUnfetch(real(f), o, p);
    }

    // The leading 3 tells SQLite that the shared-memory and fetch entries are present. The entries
    // are positional and must keep the order of sqlite3_io_methods.
    static const sqlite3_io_methods* methods() {
        static const sqlite3_io_methods m = {3,
                                             &xClose,
                                             &xRead,
                                             &xWrite,
                                             &xTruncate,
                                             &xSync,
                                             &xFileSize,
                                             &xLock,
                                             &xUnlock,
                                             &xCheckReservedLock,
                                             &xFileControl,
                                             &xSectorSize,
                                             &xDeviceCharacteristics,
                                             &xShmMap,
                                             &xShmLock,
                                             &xShmBarrier,
                                             &xShmUnmap,
                                             &xFetch,
                                             &xUnfetch};
        return &m;
    }

    static int xOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        // The real handle needs the size the default VFS asks for, not that of the wrapper.
        // Zeroing it leaves pMethods null until the real open sets it, which is what xClose tests.
        file->real = static_cast<sqlite3_file*>(sqlite3_malloc(realVfs()->szOsFile));
        std::memset(file->real, 0, std::size_t(realVfs()->szOsFile));
        file->wal = (flags & SQLITE_OPEN_WAL) != 0;
        // The staging's scratch files are named "<database>-<table prefix>_<n>" (catalogue_staging_).
        const bool scratch = name != nullptr && std::strstr(name, "_staging_") != nullptr;
        // The log flag is tested first, so the log of a scratch file counts as a log. A main
        // database named "shop.sqlite-catalogue_staging_3" is scratch, and one named "shop.sqlite"
        // is a database.
        file->kind = file->wal                            ? Kind::log
                     : (flags & SQLITE_OPEN_MAIN_DB) != 0 ? (scratch ? Kind::scratch : Kind::database)
                                                          : Kind::temporary;
        // Passes the real VFS rather than the wrapper, so that its open function works with its
        // own struct.
        const int rc = realVfs()->xOpen(realVfs(), name, file->real, flags, outFlags);
        // Null methods tell SQLite not to call xClose after a failed open, which is why the real
        // handle is freed right here.
        file->base.pMethods = rc == SQLITE_OK ? methods() : nullptr;
        if (rc != SQLITE_OK) {
            sqlite3_free(file->real);
        }
        (void)vfs;
        return rc;
    }

    // The default VFS is looked up before the new one is registered. The other way round the
    // wrapper would find itself and xOpen would call itself without end.
    static void install() {
        realVfs() = sqlite3_vfs_find(nullptr);
        // Static because SQLite keeps the pointer after registration. Copying the default VFS
        // keeps its other functions, such as deleting a file, as they are.
        static sqlite3_vfs vfs = *realVfs();
        // SQLite allocates this many bytes for each file it opens, so the size has to cover the
        // whole wrapper.
        vfs.szOsFile = int(sizeof(File));
        vfs.zName = "nelvo_bench_counting";
        vfs.xOpen = &xOpen;
        // The 1 makes this the default VFS, so connections opened without naming a VFS are counted
        // as well.
        sqlite3_vfs_register(&vfs, 1);
    }
};

}  // namespace nelvo::bench
