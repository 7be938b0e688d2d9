#include "LogFrameWrites.h"

#include <sqlite3.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

namespace {

// The log's layout: a 32-byte file header, then frames of a 24-byte header and a page each.
constexpr int kFrameHeaderBytes = 24;
constexpr sqlite3_int64 kLogHeaderBytes = 32;

struct DbFile;

struct LogFile {
    sqlite3_file base;     // our methods
    sqlite3_file* system;  // the system layer's file, after this struct in SQLite's buffer
    DbFile* db = nullptr;  // the database file of the same connection, whose lock calls let held frames out
    // Whole frames of the transaction being written, not yet in the file: a commit's frames go out with one
    // write, made at the write of the commit frame's page, so that its failure is that write's failure and
    // nothing of a commit is left held once SQLite goes on to publish it.
    std::vector<unsigned char> held;
    sqlite3_int64 heldAt = -1;  // -1: nothing held
    bool pageDue = false;       // the last held bytes are a frame's header
    // A held write that failed where no error could be returned (a lock call): the next call reports it.
    int failed = SQLITE_OK;
    // What the last read covered: SQLite rewrites a frame's header alone (no page write follows) right after
    // reading that frame, and such a header must not wait for a page that never comes.
    sqlite3_int64 readFrom = -1, readTo = -1;
    // How far the file is known to reach, zeros past the frames included; -1: not asked yet.
    sqlite3_int64 grownTo = -1;
};

// The database file of a connection: SQLite's own, plus the link its log needs. A transaction ends with
// calls on this file's locks and shared memory (not the log's), and by then nothing of it may be held: a
// transaction that spilled frames and was rolled back would otherwise leave them to be written later, over
// frames another connection may have committed there since.
struct DbFile {
    sqlite3_file base;
    sqlite3_file* system;
    LogFile* log = nullptr;
};

constexpr int kSystemFileOffset = static_cast<int>((std::max(sizeof(LogFile), sizeof(DbFile)) + 15) / 16 * 16);

sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs frameVfs;
sqlite3_io_methods logMethods;

LogFile* AsLog(sqlite3_file* file) { return reinterpret_cast<LogFile*>(file); }
const sqlite3_io_methods& System(LogFile* f) { return *f->system->pMethods; }

// A run of frames longer than this goes out before the next frame is held: the system layer takes at most
// 128 KB in one write, and a frame with the largest page is 64 KB.
constexpr std::size_t kMaxHeldBytes = 32 * 1024;

// The log grows ahead of its frames in steps of this size, filled with zeros, so that a commit writes over
// room the file already has and its sync need not also commit a new file size. Zeros are no frame to
// SQLite's recovery (no salt of the log matches them), and a restarted log reuses the room.
constexpr sqlite3_int64 kLogGrowthBytes = 1 << 20;

void GrowAhead(LogFile* f, sqlite3_int64 end) {
    if (f->grownTo < 0 && System(f).xFileSize(f->system, &f->grownTo) != SQLITE_OK) f->grownTo = -1;
    if (f->grownTo < 0 || end <= f->grownTo) return;
    static const std::vector<unsigned char> zeros(64 * 1024);
    const sqlite3_int64 to = (end + kLogGrowthBytes - 1) / kLogGrowthBytes * kLogGrowthBytes;
    f->grownTo = end;
    // A failed step leaves the log to grow with its frames, as it would without any.
    while (f->grownTo < to) {
        const int amount = static_cast<int>(std::min<sqlite3_int64>(to - f->grownTo, zeros.size()));
        if (System(f).xWrite(f->system, zeros.data(), amount, f->grownTo) != SQLITE_OK) return;
        f->grownTo += amount;
    }
}

int WriteHeld(LogFile* f) {
    if (f->failed != SQLITE_OK) {
        const int rc = f->failed;
        f->failed = SQLITE_OK;
        return rc;
    }
    if (f->heldAt < 0) return SQLITE_OK;
    const sqlite3_int64 at = f->heldAt;
    f->heldAt = -1;
    f->pageDue = false;
    const int rc = System(f).xWrite(f->system, f->held.data(), static_cast<int>(f->held.size()), at);
    if (rc == SQLITE_OK) GrowAhead(f, at + static_cast<sqlite3_int64>(f->held.size()));
    f->held.clear();
    return rc;
}

// For the calls that cannot report a write's failure themselves.
void WriteHeldLater(LogFile* f) {
    if (f->heldAt < 0) return;
    if (int rc = WriteHeld(f); rc != SQLITE_OK) f->failed = rc;
}

// Bytes 4-7 of a frame's header: the file's size in pages after the commit, 0 in every other frame.
bool IsCommitHeader(const unsigned char* header) { return (header[4] | header[5] | header[6] | header[7]) != 0; }

int LogClose(sqlite3_file* file) {
    LogFile* f = AsLog(file);
    if (f->db) f->db->log = nullptr;
    const int held = WriteHeld(f);
    const int closed = System(f).xClose(f->system);
    f->~LogFile();
    return held != SQLITE_OK ? held : closed;
}

int LogRead(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    LogFile* f = AsLog(file);
    if (int rc = WriteHeld(f); rc != SQLITE_OK) return rc;
    f->readFrom = offset;
    f->readTo = offset + amount;
    return System(f).xRead(f->system, out, amount, offset);
}

int LogWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    LogFile* f = AsLog(file);
    const auto* bytes = static_cast<const unsigned char*>(data);
    const bool next = f->failed == SQLITE_OK && f->heldAt >= 0 &&
                      offset == f->heldAt + static_cast<sqlite3_int64>(f->held.size());
    if (next && f->pageDue && amount != kFrameHeaderBytes) {
        const std::size_t header = f->held.size() - kFrameHeaderBytes;
        f->held.insert(f->held.end(), bytes, bytes + amount);
        f->pageDue = false;
        return IsCommitHeader(f->held.data() + header) ? WriteHeld(f) : SQLITE_OK;
    }
    if (next && !f->pageDue && amount == kFrameHeaderBytes && f->held.size() < kMaxHeldBytes) {
        f->held.insert(f->held.end(), bytes, bytes + amount);
        f->pageDue = true;
        return SQLITE_OK;
    }
    if (int rc = WriteHeld(f); rc != SQLITE_OK) return rc;
    const bool justRead = offset <= f->readTo && offset + kFrameHeaderBytes >= f->readFrom;
    if (amount == kFrameHeaderBytes && offset >= kLogHeaderBytes && !justRead) {
        f->held.assign(bytes, bytes + amount);
        f->heldAt = offset;
        f->pageDue = true;
        return SQLITE_OK;
    }
    return System(f).xWrite(f->system, data, amount, offset);
}

int LogTruncate(sqlite3_file* file, sqlite3_int64 size) {
    LogFile* f = AsLog(file);
    if (int rc = WriteHeld(f); rc != SQLITE_OK) return rc;
    f->grownTo = -1;
    return System(f).xTruncate(f->system, size);
}

int LogSync(sqlite3_file* file, int flags) {
    LogFile* f = AsLog(file);
    if (int rc = WriteHeld(f); rc != SQLITE_OK) return rc;
    return System(f).xSync(f->system, flags);
}

int LogFileSize(sqlite3_file* file, sqlite3_int64* size) {
    LogFile* f = AsLog(file);
    if (int rc = WriteHeld(f); rc != SQLITE_OK) return rc;
    return System(f).xFileSize(f->system, size);
}

int LogLock(sqlite3_file* file, int level) {
    LogFile* f = AsLog(file);
    if (int rc = WriteHeld(f); rc != SQLITE_OK) return rc;
    return System(f).xLock(f->system, level);
}
int LogUnlock(sqlite3_file* file, int level) {
    LogFile* f = AsLog(file);
    WriteHeldLater(f);
    return System(f).xUnlock(f->system, level);
}
int LogCheckReserved(sqlite3_file* file, int* out) {
    LogFile* f = AsLog(file);
    WriteHeldLater(f);
    return System(f).xCheckReservedLock(f->system, out);
}

int LogFileControl(sqlite3_file* file, int op, void* arg) {
    LogFile* f = AsLog(file);
    if (int rc = WriteHeld(f); rc != SQLITE_OK) return rc;
    return System(f).xFileControl(f->system, op, arg);
}

int LogSectorSize(sqlite3_file* file) { return System(AsLog(file)).xSectorSize(AsLog(file)->system); }
int LogCharacteristics(sqlite3_file* file) { return System(AsLog(file)).xDeviceCharacteristics(AsLog(file)->system); }

// SQLite makes its shared-memory calls on the database file; these pass through.
int LogShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return System(AsLog(file)).xShmMap(AsLog(file)->system, region, size, extend, out);
}
int LogShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return System(AsLog(file)).xShmLock(AsLog(file)->system, offset, n, flags);
}
void LogShmBarrier(sqlite3_file* file) { System(AsLog(file)).xShmBarrier(AsLog(file)->system); }
int LogShmUnmap(sqlite3_file* file, int deleteFlag) {
    return System(AsLog(file)).xShmUnmap(AsLog(file)->system, deleteFlag);
}

int LogFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    LogFile* f = AsLog(file);
    *out = nullptr;
    if (int rc = WriteHeld(f); rc != SQLITE_OK) return rc;
    if (System(f).iVersion < 3) return SQLITE_OK;
    return System(f).xFetch(f->system, offset, amount, out);
}
int LogUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    LogFile* f = AsLog(file);
    if (System(f).iVersion < 3) return SQLITE_OK;
    return System(f).xUnfetch(f->system, offset, page);
}

DbFile* AsDb(sqlite3_file* file) { return reinterpret_cast<DbFile*>(file); }
const sqlite3_io_methods& System(DbFile* d) { return *d->system->pMethods; }
void LetFramesOut(DbFile* d) {
    if (d->log) WriteHeldLater(d->log);
}

int DbClose(sqlite3_file* file) {
    DbFile* d = AsDb(file);
    if (d->log) d->log->db = nullptr;
    const int closed = System(d).xClose(d->system);
    d->~DbFile();
    return closed;
}
int DbRead(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    return System(AsDb(file)).xRead(AsDb(file)->system, out, amount, offset);
}
int DbWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    return System(AsDb(file)).xWrite(AsDb(file)->system, data, amount, offset);
}
int DbTruncate(sqlite3_file* file, sqlite3_int64 size) {
    return System(AsDb(file)).xTruncate(AsDb(file)->system, size);
}
int DbSync(sqlite3_file* file, int flags) { return System(AsDb(file)).xSync(AsDb(file)->system, flags); }
int DbFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return System(AsDb(file)).xFileSize(AsDb(file)->system, size);
}
int DbLock(sqlite3_file* file, int level) { return System(AsDb(file)).xLock(AsDb(file)->system, level); }
int DbUnlock(sqlite3_file* file, int level) {
    LetFramesOut(AsDb(file));
    return System(AsDb(file)).xUnlock(AsDb(file)->system, level);
}
int DbCheckReserved(sqlite3_file* file, int* out) {
    return System(AsDb(file)).xCheckReservedLock(AsDb(file)->system, out);
}
int DbFileControl(sqlite3_file* file, int op, void* arg) {
    return System(AsDb(file)).xFileControl(AsDb(file)->system, op, arg);
}
int DbSectorSize(sqlite3_file* file) { return System(AsDb(file)).xSectorSize(AsDb(file)->system); }
int DbCharacteristics(sqlite3_file* file) { return System(AsDb(file)).xDeviceCharacteristics(AsDb(file)->system); }
int DbShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    LetFramesOut(AsDb(file));
    return System(AsDb(file)).xShmMap(AsDb(file)->system, region, size, extend, out);
}
int DbShmLock(sqlite3_file* file, int offset, int n, int flags) {
    LetFramesOut(AsDb(file));
    return System(AsDb(file)).xShmLock(AsDb(file)->system, offset, n, flags);
}
void DbShmBarrier(sqlite3_file* file) {
    LetFramesOut(AsDb(file));
    System(AsDb(file)).xShmBarrier(AsDb(file)->system);
}
int DbShmUnmap(sqlite3_file* file, int deleteFlag) {
    LetFramesOut(AsDb(file));
    return System(AsDb(file)).xShmUnmap(AsDb(file)->system, deleteFlag);
}
int DbFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    *out = nullptr;
    if (System(AsDb(file)).iVersion < 3) return SQLITE_OK;
    return System(AsDb(file)).xFetch(AsDb(file)->system, offset, amount, out);
}
int DbUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    if (System(AsDb(file)).iVersion < 3) return SQLITE_OK;
    return System(AsDb(file)).xUnfetch(AsDb(file)->system, offset, page);
}

sqlite3_io_methods dbMethods;

int OpenDb(sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    DbFile* d = new (file) DbFile();
    d->base.pMethods = nullptr;
    d->system = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kSystemFileOffset);
    d->system->pMethods = nullptr;
    const int rc = systemVfs->xOpen(systemVfs, name, d->system, flags, outFlags);
    if (d->system->pMethods) {
        d->base.pMethods = &dbMethods;
    } else {
        d->~DbFile();
        file->pMethods = nullptr;
    }
    return rc;
}

int OpenFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // Only the log's writes change; the database file only lets them out; every other file is the system
    // layer's own, in SQLite's buffer as it is.
    if (flags & SQLITE_OPEN_MAIN_DB) return OpenDb(name, file, flags, outFlags);
    if (!(flags & SQLITE_OPEN_WAL)) return systemVfs->xOpen(systemVfs, name, file, flags, outFlags);
    LogFile* f = new (file) LogFile();
    f->base.pMethods = nullptr;
    f->system = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kSystemFileOffset);
    f->system->pMethods = nullptr;
    const int rc = systemVfs->xOpen(systemVfs, name, f->system, flags, outFlags);
    if (f->system->pMethods) {
        f->base.pMethods = &logMethods;
        sqlite3_file* db = sqlite3_database_file_object(name);
        if (db && db->pMethods == &dbMethods) {
            f->db = AsDb(db);
            f->db->log = f;
        }
    } else {
        f->~LogFile();
        file->pMethods = nullptr;
    }
    return rc;
}

}  // namespace

const char* LogFrameWritesVfs() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The system layer that holds the file for this process alone from its first lock until its last
        // connection closes, and keeps the log's index in this process's memory: no lock is a system call and
        // there is no shared-memory file. Connections of the same process still share the file as usual.
        systemVfs = sqlite3_vfs_find("unix-excl");
        if (!systemVfs) systemVfs = sqlite3_vfs_find(nullptr);
        frameVfs = *systemVfs;
        frameVfs.pNext = nullptr;
        frameVfs.zName = "rankd-log-frames";
        frameVfs.szOsFile = kSystemFileOffset + systemVfs->szOsFile;
        frameVfs.xOpen = &OpenFile;
        logMethods = sqlite3_io_methods{3,
                                        &LogClose,
                                        &LogRead,
                                        &LogWrite,
                                        &LogTruncate,
                                        &LogSync,
                                        &LogFileSize,
                                        &LogLock,
                                        &LogUnlock,
                                        &LogCheckReserved,
                                        &LogFileControl,
                                        &LogSectorSize,
                                        &LogCharacteristics,
                                        &LogShmMap,
                                        &LogShmLock,
                                        &LogShmBarrier,
                                        &LogShmUnmap,
                                        &LogFetch,
                                        &LogUnfetch};
        dbMethods = sqlite3_io_methods{3,
                                       &DbClose,
                                       &DbRead,
                                       &DbWrite,
                                       &DbTruncate,
                                       &DbSync,
                                       &DbFileSize,
                                       &DbLock,
                                       &DbUnlock,
                                       &DbCheckReserved,
                                       &DbFileControl,
                                       &DbSectorSize,
                                       &DbCharacteristics,
                                       &DbShmMap,
                                       &DbShmLock,
                                       &DbShmBarrier,
                                       &DbShmUnmap,
                                       &DbFetch,
                                       &DbUnfetch};
        sqlite3_vfs_register(&frameVfs, 0);
    });
    return frameVfs.zName;
}
