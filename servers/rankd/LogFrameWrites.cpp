#include "LogFrameWrites.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

// The log's layout: a 32-byte file header, then frames of a 24-byte header and a page each.
constexpr int kFrameHeaderBytes = 24;
constexpr sqlite3_int64 kLogHeaderBytes = 32;

struct LogFile {
    sqlite3_file base;     // our methods
    sqlite3_file* system;  // the system layer's file, after this struct in SQLite's buffer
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
};

constexpr int kSystemFileOffset = static_cast<int>((sizeof(LogFile) + 15) / 16 * 16);

sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs frameVfs;
sqlite3_io_methods logMethods;

LogFile* AsLog(sqlite3_file* file) { return reinterpret_cast<LogFile*>(file); }
const sqlite3_io_methods& System(LogFile* f) { return *f->system->pMethods; }

// A run of frames longer than this goes out before the next frame is held: the system layer takes at most
// 128 KB in one write, and a frame with the largest page is 64 KB.
constexpr std::size_t kMaxHeldBytes = 32 * 1024;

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

// The shared-memory calls let frames out too: whatever SQLite does there (publishing a commit, ending a
// transaction, handing the write lock on), it has the log's bytes behind it as with its own layer.
int LogShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    LogFile* f = AsLog(file);
    WriteHeldLater(f);
    return System(f).xShmMap(f->system, region, size, extend, out);
}
int LogShmLock(sqlite3_file* file, int offset, int n, int flags) {
    LogFile* f = AsLog(file);
    WriteHeldLater(f);
    return System(f).xShmLock(f->system, offset, n, flags);
}
void LogShmBarrier(sqlite3_file* file) {
    LogFile* f = AsLog(file);
    WriteHeldLater(f);
    System(f).xShmBarrier(f->system);
}
int LogShmUnmap(sqlite3_file* file, int deleteFlag) {
    LogFile* f = AsLog(file);
    WriteHeldLater(f);
    return System(f).xShmUnmap(f->system, deleteFlag);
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

int OpenFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // Only the log's writes change; every other file is the system layer's own, in SQLite's buffer as it is.
    if (!(flags & SQLITE_OPEN_WAL)) return systemVfs->xOpen(systemVfs, name, file, flags, outFlags);
    LogFile* f = new (file) LogFile();
    f->base.pMethods = nullptr;
    f->system = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kSystemFileOffset);
    f->system->pMethods = nullptr;
    const int rc = systemVfs->xOpen(systemVfs, name, f->system, flags, outFlags);
    if (f->system->pMethods) {
        f->base.pMethods = &logMethods;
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
        systemVfs = sqlite3_vfs_find(nullptr);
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
        sqlite3_vfs_register(&frameVfs, 0);
    });
    return frameVfs.zName;
}
