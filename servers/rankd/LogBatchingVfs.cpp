#include "LogBatchingVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

namespace rank_log_vfs {

constexpr const char* kName = "rankd-batched-log";
// A log frame's header: page number, then the database's size in pages, which only a commit's last frame
// sets.
constexpr int kFrameHeader = 24;
constexpr int kLogHeader = 32;
// A larger run (a big transaction) goes out as it grows, in writes of at most this size: the default file
// system takes no single write of 128 KiB or more.
constexpr std::size_t kMaxWrite = 64 * 1024;

sqlite3_vfs* root = nullptr;
sqlite3_vfs vfs;

struct File {
    sqlite3_file base;
    sqlite3_file* real = nullptr;  // the default file system's file, right after this
    bool isLog = false;
    File* log = nullptr;    // database file: its connection's log while it is open
    File* owner = nullptr;  // log: the database file it belongs to
    std::string pending;    // log bytes not yet written, starting at pendingAt
    sqlite3_int64 pendingAt = 0;
    bool commitFrame = false;  // the next write is the page of a commit's last frame
};
constexpr std::size_t kHead = (sizeof(File) + 15) & ~std::size_t{15};

File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
const sqlite3_io_methods* Real(File* f) { return f->real->pMethods; }

int Flush(File* f) {
    int rc = SQLITE_OK;
    for (std::size_t done = 0; done < f->pending.size() && rc == SQLITE_OK; done += kMaxWrite) {
        const std::size_t n = std::min(kMaxWrite, f->pending.size() - done);
        rc = Real(f)->xWrite(f->real, f->pending.data() + done, static_cast<int>(n),
                             f->pendingAt + static_cast<sqlite3_int64>(done));
    }
    f->pending.clear();
    return rc;
}

int Close(sqlite3_file* file) {
    File* f = Of(file);
    const int flushed = Flush(f);
    if (f->owner && f->owner->log == f) f->owner->log = nullptr;
    if (f->log && f->log->owner == f) f->log->owner = nullptr;
    const int rc = Real(f)->xClose(f->real);
    f->~File();
    return flushed != SQLITE_OK ? flushed : rc;
}

int Read(sqlite3_file* file, void* out, int n, sqlite3_int64 at) {
    File* f = Of(file);
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    return Real(f)->xRead(f->real, out, n, at);
}

int Write(sqlite3_file* file, const void* data, int n, sqlite3_int64 at) {
    File* f = Of(file);
    // Only a log whose database file is ours is held back: that file's barrier lets it out in time.
    if (!f->isLog || !f->owner) return Real(f)->xWrite(f->real, data, n, at);
    const bool follows = !f->pending.empty() && at == f->pendingAt + static_cast<sqlite3_int64>(f->pending.size());
    if (!follows) {
        if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
        f->pendingAt = at;
    }
    f->pending.append(static_cast<const char*>(data), static_cast<std::size_t>(n));
    const auto* bytes = static_cast<const unsigned char*>(data);
    const bool lastPage = f->commitFrame;
    f->commitFrame = n == kFrameHeader && at >= kLogHeader && (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
    // With the commit's last page in, all of it goes out now, and a failure fails the commit.
    if (lastPage || f->pending.size() >= kMaxWrite) return Flush(f);
    return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    File* f = Of(file);
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    return Real(f)->xTruncate(f->real, size);
}

int Sync(sqlite3_file* file, int flags) {
    File* f = Of(file);
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    return Real(f)->xSync(f->real, flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    File* f = Of(file);
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    return Real(f)->xFileSize(f->real, size);
}

int Lock(sqlite3_file* file, int level) { return Real(Of(file))->xLock(Of(file)->real, level); }
int Unlock(sqlite3_file* file, int level) { return Real(Of(file))->xUnlock(Of(file)->real, level); }
int CheckReservedLock(sqlite3_file* file, int* out) { return Real(Of(file))->xCheckReservedLock(Of(file)->real, out); }
int FileControl(sqlite3_file* file, int op, void* arg) {
    File* f = Of(file);
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    return Real(f)->xFileControl(f->real, op, arg);
}
int SectorSize(sqlite3_file* file) { return Real(Of(file))->xSectorSize(Of(file)->real); }
int DeviceCharacteristics(sqlite3_file* file) { return Real(Of(file))->xDeviceCharacteristics(Of(file)->real); }
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Real(Of(file))->xShmMap(Of(file)->real, region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(Of(file))->xShmLock(Of(file)->real, offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    // A commit makes its frames visible to other connections just after this: they are written first.
    File* f = Of(file);
    if (f->log) Flush(f->log);
    Real(f)->xShmBarrier(f->real);
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return Real(Of(file))->xShmUnmap(Of(file)->real, deleteFlag); }
int Fetch(sqlite3_file* file, sqlite3_int64 at, int n, void** out) {
    File* f = Of(file);
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    return Real(f)->xFetch(f->real, at, n, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 at, void* p) { return Real(Of(file))->xUnfetch(Of(file)->real, at, p); }

const sqlite3_io_methods methods = {3,
                                    &Close,
                                    &Read,
                                    &Write,
                                    &Truncate,
                                    &Sync,
                                    &FileSize,
                                    &Lock,
                                    &Unlock,
                                    &CheckReservedLock,
                                    &FileControl,
                                    &SectorSize,
                                    &DeviceCharacteristics,
                                    &ShmMap,
                                    &ShmLock,
                                    &ShmBarrier,
                                    &ShmUnmap,
                                    &Fetch,
                                    &Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = new (file) File();
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kHead);
    const int rc = root->xOpen(root, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK || !f->real->pMethods || f->real->pMethods->iVersion < 3) {
        if (rc == SQLITE_OK && f->real->pMethods) f->real->pMethods->xClose(f->real);
        f->~File();
        file->pMethods = nullptr;
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    f->isLog = (flags & SQLITE_OPEN_WAL) != 0;
    if (f->isLog && name) {
        sqlite3_file* db = sqlite3_database_file_object(name);
        if (db && db->pMethods == &methods) {
            f->owner = Of(db);
            f->owner->log = f;
        }
    }
    file->pMethods = &methods;
    return SQLITE_OK;
}

}  // namespace rank_log_vfs

const char* LogBatchingVfsName() {
    using namespace rank_log_vfs;
    static std::once_flag once;
    std::call_once(once, [] {
        root = sqlite3_vfs_find(nullptr);
        vfs = *root;
        vfs.pNext = nullptr;
        vfs.zName = kName;
        vfs.szOsFile = static_cast<int>(kHead) + root->szOsFile;
        vfs.xOpen = &Open;
        sqlite3_vfs_register(&vfs, 0);
    });
    return kName;
}
