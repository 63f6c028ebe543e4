#include "platform/SqliteStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/Log.h"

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

}  // namespace

struct SqliteStore::Attempt {
  std::unique_ptr<SqliteStore> store;
  Outcome outcome = Outcome::Unavailable;
  std::string message;
};

SqliteStore::SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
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

SqliteStore::Outcome SqliteStore::Prepare(std::string& message) {
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  auto fail = [&](int rc, const char* step) {
    message = std::string(step) + ": " + Describe(db_, rc);
    if ((rc & 0xff) == SQLITE_BUSY) message += "; is another copy of the game using this data folder?";
    return IsDamageCode(rc) ? Outcome::Damaged : Outcome::Unavailable;
  };

  // Exclusive before WAL: the log index then lives in our memory (no -shm
  // file) and the lock keeps other processes out for as long as we run.
  int rc = Exec(db_, "PRAGMA locking_mode=EXCLUSIVE");
  if (rc != SQLITE_OK) return fail(rc, "setting the locking mode");

  // Look before writing anything: switching the journal mode rewrites the
  // file header, and a file we reject must stay exactly as it was found.
  bool haveTable = false;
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
  rc = Exec(db_, "BEGIN");
  if (rc != SQLITE_OK) return fail(rc, "reading the file");
  Outcome out = check();
  Exec(db_, out == Outcome::Ready ? "COMMIT" : "ROLLBACK");
  if (out != Outcome::Ready) return out;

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

SqliteStore::Outcome SqliteStore::LoadRows(std::string& message) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM progress", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    message = "reading the saved values: " + Describe(db_, rc);
    return IsDamageCode(rc) ? Outcome::Damaged : Outcome::Unavailable;
  }
  int skipped = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
      ++skipped;
      continue;
    }
    std::string key = Text(st, 0);
    int64_t type = sqlite3_column_int64(st, 1);
    int vt = sqlite3_column_type(st, 2);
    if (type == kTypeInt && vt == SQLITE_INTEGER) {
      int64_t v = sqlite3_column_int64(st, 2);
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        values_.emplace(std::move(key), static_cast<int32_t>(v));
        continue;
      }
    } else if (type == kTypeFloat && (vt == SQLITE_FLOAT || vt == SQLITE_INTEGER)) {
      values_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(st, 2)));
      continue;
    } else if (type == kTypeFloat && vt == SQLITE_NULL) {
      values_.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
      continue;
    } else if (type == kTypeString && vt == SQLITE_TEXT) {
      values_.emplace(std::move(key), Text(st, 2));
      continue;
    }
    ++skipped;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    message = "reading the saved values: " + Describe(db_, rc);
    return IsDamageCode(rc) ? Outcome::Damaged : Outcome::Unavailable;
  }
  // Rows we cannot read (edited by hand, say) stay in the file untouched and
  // read as absent; a later set of the same key replaces them.
  if (skipped > 0) Log::Error("Saved progress {}: {} rows have an unknown type and read as defaults", path_, skipped);
  return Outcome::Ready;
}

SqliteStoreOpenResult SqliteStore::Open(const std::string& path) {
  SqliteStoreOpenResult result;
  Attempt first = TryOpen(path);
  if (first.outcome == Outcome::Ready) {
    result.store = std::move(first.store);
    return result;
  }
  if (first.outcome == Outcome::Unavailable) {
    result.error = "Saved progress " + path + " is unavailable: " + first.message;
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

void SqliteStore::RunWrite(sqlite3_stmt* stmt, const char* what, const std::string& key) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);  // the bound texts belong to the caller
  if (rc != SQLITE_DONE) {
    ++failedWrites_;
    Log::Error("Saved progress {}: {} '{}' was not written: {}", path_, what, key, Describe(db_, rc));
    return;
  }
}

void SqliteStore::Put(const std::string& key, Value v) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int32_t* i = std::get_if<int32_t>(&v)) {
    sqlite3_bind_int(upsert_, 2, kTypeInt);
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (const float* f = std::get_if<float>(&v)) {
    sqlite3_bind_int(upsert_, 2, kTypeFloat);
    if (std::isnan(*f))
      sqlite3_bind_null(upsert_, 3);
    else
      sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(v);
    sqlite3_bind_int(upsert_, 2, kTypeString);
    sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  RunWrite(upsert_, "value", key);
  // The session keeps the value even if the disk refused it.
  values_.insert_or_assign(key, std::move(v));
}

void SqliteStore::SetInt(const std::string& key, int32_t v) { Put(key, v); }
void SqliteStore::SetFloat(const std::string& key, float v) { Put(key, v); }
void SqliteStore::SetString(const std::string& key, const std::string& v) { Put(key, v); }

int32_t SqliteStore::GetInt(const std::string& key, int32_t def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : def;
}

float SqliteStore::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

bool SqliteStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SqliteStore::DeleteKey(const std::string& key) {
  sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  RunWrite(remove_, "deleting", key);
  values_.erase(key);
}

void SqliteStore::DeleteAll() {
  RunWrite(removeAll_, "deleting", "every key");
  values_.clear();
}

void SqliteStore::Checkpoint() {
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
}
