/*
 * Registers a copy of the default sqlite3_vfs with its own Open, which gives every file it opens a
 * method table that forwards to the real file stored right behind the wrapper. Folder, mode and
 * both layers sit in one static State, where the captureless callbacks can reach them, so only one
 * FaultyDisk may exist at a time. Create it before opening the database, because a connection
 * keeps the layer it was opened with.
 */
#pragma once
// A disk that fails on request, for the saved progress tests: wraps SQLite's
// default file layer and, for files inside one folder, refuses every write
// as a full disk does, or opens them read-only whatever their permissions
// (the tests may run as root, whom permissions do not stop).
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <string>

class FaultyDisk {
 public:
  // Full is read at each write and so also hits files already open. ReadOnly is read only in Open,
  // so a connection opened earlier can go on writing.
  enum class Mode { Sound, Full, ReadOnly };

  /// Becomes SQLite's default file layer until destroyed.
  explicit FaultyDisk(const std::filesystem::path& folder) {
    State& s = state();
    s.folder = folder.string();
    s.mode = Mode::Sound;
    s.real = sqlite3_vfs_find(nullptr);
    s.vfs = *s.real;
    s.vfs.zName = "faulty-disk";
    // SQLite allocates this many bytes per file: the wrapper first, then the real layer's part.
    // With a 24-byte File, a real layer asking for 120 gets 144 in all, its part starting at
    // offset 24.
    s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
    s.vfs.xOpen = &Open;
    // The copied link belongs to the real layer's place in SQLite's list; registering sets a new
    // one.
    s.vfs.pNext = nullptr;
    sqlite3_vfs_register(&s.vfs, 1);
  }
  ~FaultyDisk() {
    sqlite3_vfs_unregister(&state().vfs);
    sqlite3_vfs_register(state().real, 1);
  }
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  void Set(Mode mode) { state().mode = mode; }

 private:
  struct File {
    // Must stay the first member, because SQLite's sqlite3_file pointer is cast straight to File.
    sqlite3_file base;
    sqlite3_file* real;
    bool inFolder;
  };
  struct State {
    std::string folder;
    Mode mode = Mode::Sound;
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
  };
  static State& state() {
    static State s;
    return s;
  }
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    State& s = state();
    File* f = reinterpret_cast<File*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    // SQLite passes a null name for temporary files, which count as outside. The journal and WAL
    // files beside the database count as inside.
    f->inFolder = name && std::string(name).starts_with(s.folder);
    if (f->inFolder && s.mode == Mode::ReadOnly && (flags & SQLITE_OPEN_MAIN_DB)) {
      if (!std::filesystem::exists(name)) return SQLITE_CANTOPEN;
      // For example 0x106 (main database, create, read-write) becomes 0x101 (main database,
      // read-only).
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = s.real->xOpen(s.real, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK || !f->real->pMethods) {
      // Null methods tell SQLite that there is nothing to close after a failed open.
      file->pMethods = nullptr;
      return rc;
    }
    // Every call goes to the real file; writes are refused while the disk is full.
    sqlite3_io_methods& m = s.methods;
    // Copying first brings over iVersion, by which SQLite decides whether it may call the
    // shared-memory and fetch functions.
    m = *f->real->pMethods;
    m.xClose = [](sqlite3_file* x) { return Real(x)->pMethods->xClose(Real(x)); };
    m.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) { return Real(x)->pMethods->xRead(Real(x), b, n, o); };
    m.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
      if (reinterpret_cast<File*>(x)->inFolder && state().mode == Mode::Full) return SQLITE_FULL;
      return Real(x)->pMethods->xWrite(Real(x), b, n, o);
    };
    m.xTruncate = [](sqlite3_file* x, sqlite3_int64 n) { return Real(x)->pMethods->xTruncate(Real(x), n); };
    m.xSync = [](sqlite3_file* x, int fl) { return Real(x)->pMethods->xSync(Real(x), fl); };
    m.xFileSize = [](sqlite3_file* x, sqlite3_int64* n) { return Real(x)->pMethods->xFileSize(Real(x), n); };
    m.xLock = [](sqlite3_file* x, int l) { return Real(x)->pMethods->xLock(Real(x), l); };
    m.xUnlock = [](sqlite3_file* x, int l) { return Real(x)->pMethods->xUnlock(Real(x), l); };
    m.xCheckReservedLock = [](sqlite3_file* x, int* r) { return Real(x)->pMethods->xCheckReservedLock(Real(x), r); };
    m.xFileControl = [](sqlite3_file* x, int op, void* a) { return Real(x)->pMethods->xFileControl(Real(x), op, a); };
    m.xSectorSize = [](sqlite3_file* x) { return Real(x)->pMethods->xSectorSize(Real(x)); };
    m.xDeviceCharacteristics = [](sqlite3_file* x) { return Real(x)->pMethods->xDeviceCharacteristics(Real(x)); };
    m.xShmMap = [](sqlite3_file* x, int pg, int sz, int e, void volatile** p) {
      return Real(x)->pMethods->xShmMap(Real(x), pg, sz, e, p);
    };
    m.xShmLock = [](sqlite3_file* x, int o, int n, int fl) { return Real(x)->pMethods->xShmLock(Real(x), o, n, fl); };
    m.xShmBarrier = [](sqlite3_file* x) { Real(x)->pMethods->xShmBarrier(Real(x)); };
    m.xShmUnmap = [](sqlite3_file* x, int d) { return Real(x)->pMethods->xShmUnmap(Real(x), d); };
    m.xFetch = [](sqlite3_file* x, sqlite3_int64 o, int n, void** p) { return Real(x)->pMethods->xFetch(Real(x), o, n, p); };
    m.xUnfetch = [](sqlite3_file* x, sqlite3_int64 o, void* p) { return Real(x)->pMethods->xUnfetch(Real(x), o, p); };
    file->pMethods = &m;
    return SQLITE_OK;
  }
};
