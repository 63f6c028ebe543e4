#include "platform/SqliteStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/Log.h"
#include "platform/StorageSync.h"

// File layout: one table, one row per key. `type` says how `value` is read:
// 0 integer, 1 float (stored as a double, exact for every 32-bit float; NaN
// is stored as NULL because SQLite cannot hold it), 2 string. `value` has no
// declared type so SQLite keeps exactly what was bound.
namespace {

constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS progress("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL, "
    "value) WITHOUT ROWID";

// The files SQLite may keep beside the store; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Describe(sqlite3* db, int rc) {
  std::string text = sqlite3_errstr(rc);
  if (db) {
    const char* msg = sqlite3_errmsg(db);
    if (msg && text != msg) text += std::string(" (") + msg + ")";
  }
  return text;
}

bool Exists(const std::string& p) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Renames the store and its journal files to a name nobody uses yet. Returns
// the new name of the store file, or an empty string with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
  std::string stem = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string target = stem;
  auto taken = [](const std::string& t) {
    if (Exists(t)) return true;
    for (const char* c : kCompanions)
      if (Exists(t + c)) return true;
    return false;
  };
  for (int n = 2; taken(target); ++n) target = stem + "-" + std::to_string(n);

  std::error_code ec;
  std::filesystem::rename(path, target, ec);
  if (ec) {
    error = "could not rename " + path + " to " + target + ": " + ec.message();
    return {};
  }
  for (const char* c : kCompanions) {
    if (!Exists(path + c)) continue;
    std::filesystem::rename(path + c, target + c, ec);
    if (ec) {
      // The store file is already aside; a journal left behind would be
      // replayed into the fresh store, so refuse to go on.
      error = "moved " + path + " to " + target + " but could not move its " + c + " file: " + ec.message();
      return {};
    }
  }
  return target;
}

// A text column, or "" for NULL.
std::string Text(sqlite3_stmt* st, int col) {
  const unsigned char* t = sqlite3_column_text(st, col);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, col))) : "";
}

// Runs a statement that returns no rows (or whose rows we ignore).
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Reads one integer from a single-row pragma or query; rc is set on failure.
int64_t QueryInt(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  int64_t v = 0;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      v = sqlite3_column_int64(st, 0);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  return v;
}

// The smallest file SQLite writes is one page of at least 512 bytes.
constexpr std::uintmax_t kSmallestStore = 512;
constexpr uint32_t kLogMagic = 0x377f0682;  // the low bit picks the checksum's byte order
constexpr size_t kLogHeaderBytes = 32;

std::uintmax_t SizeOf(const std::string& p) {
  std::error_code ec;
  const std::uintmax_t n = std::filesystem::file_size(p, ec);
  return ec ? 0 : n;
}

uint32_t Word(const unsigned char* b, bool bigEndian) {
  return bigEndian ? (uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3])
                   : (uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0]);
}

// Whether a non-empty write-ahead log starts with a header SQLite would take:
// the magic number and the header's own checksum. A log that fails this is
// ignored by SQLite without a word, so the game notices it instead.
bool LogHeaderIsSound(const std::string& walPath) {
  std::ifstream in(walPath, std::ios::binary);
  unsigned char h[kLogHeaderBytes];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  const uint32_t magic = Word(h, true);
  if ((magic & ~1u) != kLogMagic) return false;
  const bool big = (magic & 1u) != 0;
  uint32_t s1 = 0, s2 = 0;
  for (size_t i = 0; i < 24; i += 8) {
    s1 += Word(h + i, big) + s2;
    s2 += Word(h + i + 4, big) + s1;
  }
  return s1 == Word(h + 24, true) && s2 == Word(h + 28, true);
}

// A float from a double column: out of float range is an infinity, not undefined behaviour.
float ToFloat(double d) {
  if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (d < std::numeric_limits<float>::lowest()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);
}

int32_t SaturatedInt(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// What an unwritable file is, in the words the player's log should carry.
std::string WhyUnwritable(const std::string& message) {
  if (message.find("readonly") != std::string::npos || message.find("read-only") != std::string::npos ||
      message.find("unable to open") != std::string::npos || message.find("access permission") != std::string::npos)
    return "the save file or its folder is read-only (" + message + ")";
  if (message.find("locked") != std::string::npos || message.find("busy") != std::string::npos)
    return "another copy of the game is using this data folder (" + message + ")";
  return message;
}

}  // namespace

struct SqliteStore::Attempt {
  std::unique_ptr<SqliteStore> store;
  Outcome outcome = Outcome::Unavailable;
  std::string message;
};

SqliteStore::SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
  if (unsavedChanges() > 0) {
    if (!cannotSave_.empty()) {
      Log::Error("Saved progress {}: {} changes of this session were not saved: progress cannot be saved: {}", path_,
                 unsavedChanges(), cannotSave_);
    } else if (!FlushUnsaved()) {
      std::string keys;
      int listed = 0;
      for (const auto& [key, v] : unsaved_)
        if (listed++ < 8) keys += (keys.empty() ? "'" : ", '") + key + "'";
      Log::Error("Saved progress {}: {} changes are lost, the disk refused them to the end: {}", path_,
                 unsavedChanges(), keys.empty() ? std::string("clearing every key") : keys);
    }
  }
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_finalize(removeAll_);
  // A healthy store folds its log on close; a rejected file is closed with
  // the checkpoint disabled so its bytes stay as they were found.
  sqlite3_close_v2(db_);
}

SqliteStore::Attempt SqliteStore::TryOpen(const std::string& path) {
  Attempt a;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    a.message = "cannot open " + path + ": " + Describe(db, rc);
    sqlite3_close_v2(db);
    return a;
  }
  a.store.reset(new SqliteStore(db, path));
  a.outcome = a.store->Prepare(a.message);
  if (a.outcome != Outcome::Ready) a.store.reset();
  return a;
}

// The file cannot be written: its values are read from a copy in a private
// folder (so neither the file nor another copy of the game using it is
// disturbed, and a log the copy holds is replayed into the copy only), and
// the store plays with them, keeping changes in memory.
SqliteStore::Attempt SqliteStore::ReadPrivateCopy(const std::string& path, const std::string& why) {
  namespace fs = std::filesystem;
  Attempt a;
  a.store.reset(new SqliteStore(nullptr, path));
  a.store->cannotSave_ = why;
  a.outcome = Outcome::Ready;
  if (!Exists(path)) return a;

  static std::atomic<int> serial{0};
  std::error_code ec;
  const fs::path folder = fs::temp_directory_path(ec) / ("glidefall-read-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(serial++));
  fs::create_directories(folder, ec);
  const fs::path copy = folder / "progress.db";
  if (!ec) fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
  if (!ec && Exists(path + "-wal")) fs::copy_file(path + "-wal", copy.string() + "-wal", ec);
  std::string problem;
  if (ec) {
    problem = "it cannot be copied to be read: " + ec.message();
  } else {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      problem = "it cannot be read: " + Describe(db, rc);
      sqlite3_close_v2(db);
    } else {
      SqliteStore reader(db, copy.string());
      bool haveTable = false;
      std::string message;
      if (reader.Inspect(message, haveTable) == Outcome::Ready)
        a.store->values_ = std::move(reader.values_);
      else
        problem = "it cannot be read either: " + message;
    }
  }
  fs::remove_all(folder, ec);
  if (!problem.empty()) a.message = problem;
  return a;
}

SqliteStore::Outcome SqliteStore::Prepare(std::string& message) {
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  auto fail = [&](int rc, const char* step) { return Fail(rc, step, message); };
  // SQLite opens a file it may not write read-only, and then fails later with a vaguer error.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    message = "the save file is read-only";
    return Outcome::Unavailable;
  }

  // Exclusive before WAL: the log index then lives in our memory (no -shm
  // file) and the lock keeps other processes out for as long as we run.
  int rc = Exec(db_, "PRAGMA locking_mode=EXCLUSIVE");
  if (rc != SQLITE_OK) return fail(rc, "setting the locking mode");

  // Look before writing anything: switching the journal mode rewrites the
  // file header, and a file we reject must stay exactly as it was found.
  bool haveTable = false;
  if (const Outcome out = Inspect(message, haveTable); out != Outcome::Ready) return out;

  {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    std::string mode;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
      mode = Text(st, 0);
      rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) return fail(rc, "switching to the write-ahead log");
    // Some file systems cannot hold a log; commits then stay safe but slower.
    if (mode != "wal") Log::Error("Saved progress {}: write-ahead log unavailable, journal mode is {}", path_, mode);
  }
  rc = Exec(db_, "PRAGMA synchronous=NORMAL");
  if (rc != SQLITE_OK) return fail(rc, "setting the sync mode");
  sqlite3_wal_autocheckpoint(db_, 0);

  // Take the write lock now so a second copy of the game fails here rather
  // than at its first save; exclusive mode then keeps it until we close.
  rc = Exec(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return fail(rc, "locking the file");
  if (!haveTable) {
    std::string create = std::string(kCreateTable) + "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                         "; PRAGMA user_version=" + std::to_string(kFormatVersion);
    rc = Exec(db_, create.c_str());
    if (rc != SQLITE_OK) {
      Exec(db_, "ROLLBACK");
      return fail(rc, "creating the progress table");
    }
  }
  rc = Exec(db_, "COMMIT");
  if (rc != SQLITE_OK) return fail(rc, "creating the store");

  rc = sqlite3_prepare_v3(db_,
                          "INSERT INTO progress(key, type, value) VALUES(?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                          -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v3(db_, "DELETE FROM progress WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_,
                            nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v3(db_, "DELETE FROM progress", -1, SQLITE_PREPARE_PERSISTENT, &removeAll_, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "preparing statements");

  sqlite3_wal_hook(db_, &SqliteStore::OnLogCommit, this);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return Outcome::Ready;
}

SqliteStore::Outcome SqliteStore::Inspect(std::string& message, bool& haveTable) {
  auto fail = [&](int rc, const char* step) { return Fail(rc, step, message); };
  auto check = [&]() -> Outcome {
    // Integrity: the file is small, so a structural check costs little.
    sqlite3_stmt* st = nullptr;
    int qrc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
    if (qrc != SQLITE_OK) return fail(qrc, "checking the file");
    qrc = sqlite3_step(st);
    std::string verdict = qrc == SQLITE_ROW ? Text(st, 0) : "";
    sqlite3_finalize(st);
    if (qrc != SQLITE_ROW && qrc != SQLITE_DONE) return fail(qrc, "checking the file");
    if (verdict != "ok") {
      message = "the file is corrupted: " + verdict;
      return Outcome::Damaged;
    }

    int64_t appId = QueryInt(db_, "PRAGMA application_id", qrc);
    if (qrc != SQLITE_OK) return fail(qrc, "reading the file header");
    int64_t version = QueryInt(db_, "PRAGMA user_version", qrc);
    if (qrc != SQLITE_OK) return fail(qrc, "reading the file header");
    int64_t objects = QueryInt(db_, "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'", qrc);
    if (qrc != SQLITE_OK) return fail(qrc, "reading the table layout");
    int64_t ours = QueryInt(db_, "SELECT count(*) FROM sqlite_schema WHERE type='table' AND name='progress'", qrc);
    if (qrc != SQLITE_OK) return fail(qrc, "reading the table layout");

    if (appId != 0 && appId != kApplicationId) {
      message = "the file is a database of another program";
      return Outcome::Damaged;
    }
    if (version > kFormatVersion) {
      message = "the file has save format " + std::to_string(version) + ", newer than this build reads (" +
                std::to_string(kFormatVersion) + ")";
      return Outcome::Damaged;
    }
    if (objects != ours) {
      message = "the file holds tables that are not a saved progress store";
      return Outcome::Damaged;
    }
    if (ours == 0) return Outcome::Ready;  // a new, empty file

    // The columns must be exactly ours, in order.
    sqlite3_stmt* cols = nullptr;
    qrc = sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('progress') ORDER BY cid", -1, &cols, nullptr);
    if (qrc != SQLITE_OK) return fail(qrc, "reading the table layout");
    std::string names;
    while ((qrc = sqlite3_step(cols)) == SQLITE_ROW) {
      names += Text(cols, 0);
      names += ',';
    }
    sqlite3_finalize(cols);
    if (qrc != SQLITE_DONE) return fail(qrc, "reading the table layout");
    if (names != "key,type,value,") {
      message = "the progress table has the wrong columns (" + names + ")";
      return Outcome::Damaged;
    }
    haveTable = true;
    return LoadRows(message);
  };
  int rc = Exec(db_, "BEGIN");
  if (rc != SQLITE_OK) return fail(rc, "reading the file");
  Outcome out = check();
  Exec(db_, out == Outcome::Ready ? "COMMIT" : "ROLLBACK");
  return out;
}

SqliteStore::Outcome SqliteStore::Fail(int rc, const char* step, std::string& message) const {
  message = std::string(step) + ": " + Describe(db_, rc);
  if ((rc & 0xff) == SQLITE_BUSY) message += "; is another copy of the game using this data folder?";
  return IsDamageCode(rc) ? Outcome::Damaged : Outcome::Unavailable;
}

SqliteStore::Outcome SqliteStore::LoadRows(std::string& message) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM progress", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    message = "reading the saved values: " + Describe(db_, rc);
    return IsDamageCode(rc) ? Outcome::Damaged : Outcome::Unavailable;
  }
  int skipped = 0, byContent = 0, saturated = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
      ++skipped;
      continue;
    }
    std::string key = Text(st, 0);
    const int64_t type = sqlite3_column_int64(st, 1);
    const int vt = sqlite3_column_type(st, 2);
    // NaN floats are stored as NULL.
    if (type == kTypeFloat && vt == SQLITE_NULL) {
      values_.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
      continue;
    }
    const bool asTyped = (type == kTypeInt && vt == SQLITE_INTEGER) || (type == kTypeString && vt == SQLITE_TEXT) ||
                         (type == kTypeFloat && (vt == SQLITE_FLOAT || vt == SQLITE_INTEGER));
    if (!asTyped) ++byContent;
    // A row whose type and content disagree (edited by hand, say) is read by
    // what it holds; the reader's conversions and range checks take it from there.
    if (vt == SQLITE_INTEGER && type != kTypeFloat) {
      const int64_t v = sqlite3_column_int64(st, 2);
      const int32_t kept = SaturatedInt(v);
      if (kept != v) ++saturated;
      values_.emplace(std::move(key), kept);
    } else if (vt == SQLITE_FLOAT || vt == SQLITE_INTEGER) {
      values_.emplace(std::move(key), ToFloat(sqlite3_column_double(st, 2)));
    } else if (vt == SQLITE_TEXT || vt == SQLITE_BLOB) {
      const void* b = sqlite3_column_blob(st, 2);
      values_.emplace(std::move(key), std::string(static_cast<const char*>(b ? b : ""),
                                                  static_cast<size_t>(sqlite3_column_bytes(st, 2))));
    } else {
      ++skipped;
    }
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    message = "reading the saved values: " + Describe(db_, rc);
    return IsDamageCode(rc) ? Outcome::Damaged : Outcome::Unavailable;
  }
  // Rows we cannot read at all stay in the file untouched and read as absent.
  if (skipped > 0) Log::Error("Saved progress {}: {} rows hold no value and read as defaults", path_, skipped);
  if (byContent > 0)
    Log::Error("Saved progress {}: {} rows hold another kind of value than their type says; read by what they hold",
               path_, byContent);
  if (saturated > 0)
    Log::Error("Saved progress {}: {} whole numbers are beyond 32 bits; read as the nearest 32-bit value", path_,
               saturated);
  return Outcome::Ready;
}

SqliteStoreOpenResult SqliteStore::Open(const std::string& path) {
  SqliteStoreOpenResult result;
  // Files SQLite would silently start over from: too short to be a store, or
  // a log that is not one. (A new store is an empty file with a log, and a
  // log is written header first, in one piece.)
  std::string suspicion;
  bool logOnly = false;
  const std::uintmax_t size = Exists(path) ? SizeOf(path) : kSmallestStore;
  const std::uintmax_t logSize = Exists(path + "-wal") ? SizeOf(path + "-wal") : 0;
  if (logSize > 0 && !LogHeaderIsSound(path + "-wal")) {
    suspicion = "its write-ahead log " + path + "-wal (" + std::to_string(logSize) + " bytes) is not one";
    logOnly = size >= kSmallestStore;
  } else if (size < kSmallestStore && (size > 0 || logSize == 0)) {
    suspicion = size == 0 ? "the file is empty"
                          : "the file is " + std::to_string(size) + " bytes long, too short to be a store";
  }
  if (!suspicion.empty() && logOnly) {
    // The file itself may be sound: only the log is set aside.
    std::string target = path + "-wal.damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 2; Exists(target); ++n) target = path + "-wal.damaged-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path + "-wal", target, ec);
    if (ec) {
      result.error = "Saved progress " + path + ": " + suspicion + " and it could not be moved aside: " + ec.message();
      Log::Error("{}", result.error);
      return result;
    }
    result.damagedCopy = target;
    Log::Error("Saved progress {}: {}; kept it as {} and opened the file without it", path, suspicion, target);
    suspicion.clear();
  }

  Attempt first;
  if (suspicion.empty()) {
    first = TryOpen(path);
    if (first.outcome == Outcome::Ready) {
      result.store = std::move(first.store);
      if (!result.damagedCopy.empty())
        result.error = "Saved progress " + path + ": its write-ahead log was damaged; kept it as " + result.damagedCopy;
      return result;
    }
  } else {
    first.outcome = Outcome::Damaged;
    first.message = suspicion;
  }
  if (first.outcome == Outcome::Unavailable) {
    const std::string why = WhyUnwritable(first.message);
    Attempt held = ReadPrivateCopy(path, why);
    result.store = std::move(held.store);
    result.savesHeld = true;
    result.error = "Saved progress " + path + ": progress cannot be saved: " + why;
    result.error += held.message.empty() ? "; playing with what it holds, changes are kept for this session only"
                                         : "; " + held.message + "; playing from a fresh start, kept for this session only";
    Log::Error("{}", result.error);
    return result;
  }

  std::string moveError;
  std::string aside = MoveAside(path, moveError);
  if (aside.empty()) {
    result.error = "Saved progress " + path + " cannot be read (" + first.message + ") and " + moveError;
    Log::Error("{}", result.error);
    return result;
  }
  result.damagedCopy = aside;
  result.error = "Saved progress " + path + " cannot be read (" + first.message + "); kept it as " + aside +
                 " and started a fresh store";
  Log::Error("{}", result.error);

  Attempt fresh = TryOpen(path);
  if (fresh.outcome != Outcome::Ready) {
    result.error += "; the fresh store failed too: " + fresh.message;
    Log::Error("Saved progress {}: the fresh store failed too: {}", path, fresh.message);
    return result;
  }
  result.store = std::move(fresh.store);
  return result;
}

int SqliteStore::OnLogCommit(void* self, sqlite3*, const char*, int frames) {
  static_cast<SqliteStore*>(self)->walFrames_ = frames;
  return SQLITE_OK;
}

// ---- Conversions between kinds ------------------------------------------

namespace {

// A whole number from a saved text, a float or an integer, when that is plainly what it means.
std::optional<int32_t> AsInt(const std::variant<int32_t, float, std::string>& v) {
  if (const int32_t* i = std::get_if<int32_t>(&v)) return *i;
  if (const float* f = std::get_if<float>(&v)) {
    if (std::isfinite(*f) && *f == std::trunc(*f) && *f >= -2147483648.0f && *f < 2147483648.0f)
      return static_cast<int32_t>(*f);
    return std::nullopt;
  }
  const std::string& s = std::get<std::string>(v);
  int32_t out = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return out;
  return std::nullopt;
}

std::optional<float> AsFloat(const std::variant<int32_t, float, std::string>& v) {
  if (const float* f = std::get_if<float>(&v)) return *f;
  if (const int32_t* i = std::get_if<int32_t>(&v)) return static_cast<float>(*i);
  const std::string& s = std::get<std::string>(v);
  float out = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return out;
  return std::nullopt;
}

const char* KindName(const std::variant<int32_t, float, std::string>& v) {
  return v.index() == 0 ? "a whole number" : v.index() == 1 ? "a float" : "a text";
}

std::string Shown(const std::variant<int32_t, float, std::string>& v) {
  if (const int32_t* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) return std::to_string(*f);
  return "'" + Log::Excerpt(std::get<std::string>(v), 40) + "'";
}

}  // namespace

// ---- Writes ---------------------------------------------------------------

bool SqliteStore::WriteOne(const std::string& key, const std::optional<Value>& value, std::string& why) {
  sqlite3_stmt* stmt = remove_;
  if (!value) {
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  } else {
    stmt = upsert_;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int32_t* i = std::get_if<int32_t>(&*value)) {
      sqlite3_bind_int(upsert_, 2, kTypeInt);
      sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&*value)) {
      sqlite3_bind_int(upsert_, 2, kTypeFloat);
      if (std::isnan(*f))
        sqlite3_bind_null(upsert_, 3);
      else
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(*value);
      sqlite3_bind_int(upsert_, 2, kTypeString);
      sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
  }
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);  // the bound texts belong to the caller
  if (rc == SQLITE_DONE) return true;
  why = Describe(db_, rc);
  return false;
}

// Writes every unsaved change; several go in one transaction, so they land together or not at all.
bool SqliteStore::WriteAll(std::string& why) {
  const bool several = unsaved_.size() + (unsavedDeleteAll_ ? 1 : 0) > 1;
  if (several) {
    const int rc = Exec(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
      why = Describe(db_, rc);
      return false;
    }
  }
  bool ok = true;
  if (unsavedDeleteAll_) {
    const int rc = sqlite3_step(removeAll_);
    sqlite3_reset(removeAll_);
    if (rc != SQLITE_DONE) {
      why = Describe(db_, rc);
      ok = false;
    }
  }
  for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) ok = WriteOne(it->first, it->second, why);
  if (several) {
    if (ok) {
      const int rc = Exec(db_, "COMMIT");
      if (rc != SQLITE_OK) {
        why = Describe(db_, rc);
        ok = false;
      }
    }
    if (!ok) Exec(db_, "ROLLBACK");
  }
  if (!ok) return false;
  unsaved_.clear();
  unsavedDeleteAll_ = false;
  StorageSync::AfterCommit();
  return true;
}

bool SqliteStore::FlushUnsaved() {
  if (unsavedChanges() == 0) return true;
  if (!db_) return false;
  std::string why;
  if (!WriteAll(why)) return false;
  refusedPending_ = false;
  Log::Info("Saved progress {}: the changes the disk had refused are written now", path_);
  return true;
}

void SqliteStore::Save(const char* what, const std::string& key) {
  if (!db_) return;  // the file cannot be written; the session keeps the change
  if (groupDepth_ > 0) return;  // the group's end writes it with the others
  std::string why;
  if (!WriteAll(why)) {
    ++failedWrites_;
    refusedPending_ = true;
    Log::Error("Saved progress {}: {} '{}' was not written ({}); {} changes wait for the next write", path_, what, key,
               why, unsavedChanges());
    return;
  }
  if (refusedPending_) Log::Info("Saved progress {}: the changes the disk had refused are written now", path_);
  refusedPending_ = false;
}

void SqliteStore::BeginGroup() { ++groupDepth_; }

void SqliteStore::EndGroup() {
  if (groupDepth_ == 0) return;
  if (--groupDepth_ > 0 || unsavedChanges() == 0) return;
  Save("a group of changes starting with", unsaved_.empty() ? std::string("every key") : unsaved_.begin()->first);
}

// A value of another kind that the new one's reader could not read (text
// where a number belongs, 2.5 for a whole number) is not thrown away.
void SqliteStore::KeepAsideIfUnread(const std::string& key, const Value& replacement) {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.index() == replacement.index()) return;
  const Value& old = it->second;
  const bool readable = (std::holds_alternative<int32_t>(replacement) && AsInt(old)) ||
                        (std::holds_alternative<float>(replacement) && AsFloat(old));
  if (readable) return;
  const std::string aside = "kept aside " + std::to_string(static_cast<long long>(std::time(nullptr))) + ": " + key;
  Log::Error("Saved progress {}: '{}' held a value its reader could not read; it is replaced, the old value kept as '{}'",
             path_, key, aside);
  values_.insert_or_assign(aside, old);
  unsaved_.insert_or_assign(aside, old);
}

void SqliteStore::Put(const std::string& key, Value v) {
  KeepAsideIfUnread(key, v);
  // The session keeps the value even if the disk refuses it.
  unsaved_.insert_or_assign(key, v);
  values_.insert_or_assign(key, std::move(v));
  Save("value", key);
}

void SqliteStore::SetInt(const std::string& key, int32_t v) { Put(key, v); }
void SqliteStore::SetFloat(const std::string& key, float v) { Put(key, v); }
void SqliteStore::SetString(const std::string& key, const std::string& v) { Put(key, v); }

void SqliteStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  unsaved_.insert_or_assign(key, std::nullopt);
  Save("deleting", key);
}

void SqliteStore::DeleteAll() {
  values_.clear();
  unsaved_.clear();
  unsavedDeleteAll_ = true;
  Save("deleting", "every key");
}

void SqliteStore::Checkpoint() {
  if (!db_) return;
  if (unsavedChanges() > 0 && !FlushUnsaved())
    Log::Error("Saved progress {}: {} changes are still refused by the disk", path_, unsavedChanges());
  int logFrames = 0;
  int folded = 0;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &folded);
  if (rc != SQLITE_OK) {
    Log::Error("Saved progress {}: checkpoint failed: {}", path_, Describe(db_, rc));
    return;
  }
  walFrames_ = 0;
  // Start the emptied log with a commit that changes no value (the format
  // version written again), so its header is synced here and not in the
  // first set of the coming level.
  const std::string restart = "PRAGMA user_version=" + std::to_string(kFormatVersion);
  rc = Exec(db_, restart.c_str());
  if (rc != SQLITE_OK) Log::Error("Saved progress {}: restarting the log failed: {}", path_, Describe(db_, rc));
  StorageSync::AfterCommit();
}

template <class T>
T SqliteStore::Get(const std::string& key, const T& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  std::optional<T> converted;
  const char* wanted = "a text";
  if constexpr (std::is_same_v<T, int32_t>) {
    converted = AsInt(it->second);
    wanted = "a whole number";
  } else if constexpr (std::is_same_v<T, float>) {
    converted = AsFloat(it->second);
    wanted = "a float";
  }
  if (kindLogged_.insert(key).second) {
    if (converted)
      Log::Error("Saved progress {}: '{}' holds {} {} where {} belongs; read as that", path_, key, KindName(it->second),
                 Shown(it->second), wanted);
    else
      Log::Error("Saved progress {}: '{}' holds {} {} where {} belongs; read as the default", path_, key,
                 KindName(it->second), Shown(it->second), wanted);
  }
  return converted ? *converted : def;
}

int32_t SqliteStore::GetInt(const std::string& key, int32_t def) const { return Get<int32_t>(key, def); }
float SqliteStore::GetFloat(const std::string& key, float def) const { return Get<float>(key, def); }
std::string SqliteStore::GetString(const std::string& key, const std::string& def) const {
  return Get<std::string>(key, def);
}

bool SqliteStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::vector<StoredEntry> SqliteStore::Entries() const {
  std::vector<StoredEntry> all(values_.begin(), values_.end());
  std::sort(all.begin(), all.end(), [](const StoredEntry& a, const StoredEntry& b) { return a.first < b.first; });
  return all;
}
