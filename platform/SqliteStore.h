#pragma once
// The saved progress store on disk: one SQLite file, one row per key holding
// its type (integer, float, string) and value.
//
// Every set is its own committed transaction, so a game killed at any moment
// keeps every value whose set had returned; the sets of a group (a purchase's
// payment and what it buys) are one transaction, committed as the group ends. The journal is a write-ahead log
// whose automatic checkpoint is switched off (it can stall one commit for
// 10-15 ms); the game folds the log into the file with Checkpoint() during a
// scene reload, and only there: a set never folds the log, however long it
// has grown. Checkpoint() also starts the emptied log anew at once (the
// first commit into a fresh log waits for its header to reach the disk), so
// no set made during play pays for that. Commits are synced lazily (the operating system writes them
// out): a killed process loses nothing, a power cut may roll back to the last
// checkpoint but never leaves a broken file.
//
// The file is held with an exclusive lock while the store is open, so a
// second copy of the game on the same data folder gets an error instead of
// interleaving its progress with ours.
//
// All values are mirrored in memory: reads never touch the disk, and if the
// disk refuses a write (full, failing) the session still sees the value it
// set. A refused change is logged and kept: it is tried again with the next
// write, at the checkpoint and when the store closes; one still refused at
// the close is reported as lost.
//
// A file the game may read but not write (read-only, or locked by another
// copy of the game) is read from a private copy and played with: changes are
// then kept for this session only, and the open says "progress cannot be
// saved" and why.
//
// A row whose stored kind differs from the kind asked for is read where the
// value is plainly meant (the text "2" or the float 2.0 for a whole number, a
// whole number for a float), logged; a value that cannot be read so is kept
// aside under its own key before a set of the other kind replaces it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/PlayerPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStore;

/// What SqliteStore::Open gives back. Check it: `error` is empty after a
/// clean open. When the file cannot be written (folder missing or read-only,
/// file locked by another copy of the game), `store` holds what the file
/// holds (or nothing) and keeps changes in memory only, `savesHeld` is true
/// and `error` says "progress cannot be saved" and why; the file is not
/// touched. When the file was damaged, `store` is a fresh, empty store,
/// `damagedCopy` names where the old file was moved and `error` describes
/// what happened. `store` is null only if even the fresh store failed.
struct [[nodiscard]] SqliteStoreOpenResult {
  std::unique_ptr<SqliteStore> store;
  std::string error;        ///< Empty after a clean open.
  std::string damagedCopy;  ///< Path the unreadable file (or log) was renamed to, or empty.
  bool savesHeld = false;   ///< Changes stay in memory: the file cannot be written.
  explicit operator bool() const { return store != nullptr; }
};

class SqliteStore final : public KeyValueStore {
 public:
  /// Opens or creates the store file at `path`. A file that is not a store
  /// (not a database, a database of another layout, a newer save format,
  /// corrupted pages, too short to be one) is renamed to
  /// `<path>.damaged-<unix time>` (never overwritten or deleted; its journal
  /// files move with it), an error line naming both paths is logged, and a
  /// fresh store is created in its place. A write-ahead log that is not one
  /// is renamed the same way and the file opened without it.
  [[nodiscard]] static SqliteStoreOpenResult Open(const std::string& path);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void SetInt(const std::string& key, int32_t v) override;
  void SetFloat(const std::string& key, float v) override;
  void SetString(const std::string& key, const std::string& v) override;
  /// A key stored with another type reads as the default.
  int32_t GetInt(const std::string& key, int32_t def) const override;
  float GetFloat(const std::string& key, float def) const override;
  std::string GetString(const std::string& key, const std::string& def) const override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  /// Folds the write-ahead log into the file, empties it and starts it anew
  /// with one small commit (a few milliseconds with fsync): call it at a
  /// quiet moment such as a reload. Afterwards the log holds that one frame.
  void Checkpoint() override;
  std::vector<StoredEntry> Entries() const override;
  /// The sets of a group wait in memory and are committed in one transaction
  /// when the outermost group ends.
  void BeginGroup() override;
  void EndGroup() override;

  /// The file this store writes.
  const std::string& path() const { return path_; }
  /// Write-ahead log frames written since the last checkpoint.
  int pendingLogFrames() const { return walFrames_; }
  /// Number of sets or deletes the disk refused since opening.
  int failedWrites() const { return failedWrites_; }
  /// Changes not yet in the file (refused, or held because the file cannot be written).
  int unsavedChanges() const { return static_cast<int>(unsaved_.size()) + (unsavedDeleteAll_ ? 1 : 0); }
  /// Empty, or why this session's changes cannot be saved.
  const std::string& cannotSave() const { return cannotSave_; }
  /// Tries again to write the changes the disk refused; true when none is left.
  bool FlushUnsaved();

  /// Stamped in the file header so another program's database is recognised.
  static constexpr int32_t kApplicationId = 0x474C4446;  // "GLDF"
  /// Save format version kept in the file header.
  static constexpr int32_t kFormatVersion = 1;

 private:
  using Value = std::variant<int32_t, float, std::string>;
  SqliteStore(sqlite3* db, std::string path);

  enum class Outcome { Ready, Damaged, Unavailable };
  struct Attempt;
  static Attempt TryOpen(const std::string& path);
  static Attempt ReadPrivateCopy(const std::string& path, const std::string& why);
  Outcome Prepare(std::string& message);
  Outcome Inspect(std::string& message, bool& haveTable);
  Outcome Fail(int rc, const char* step, std::string& message) const;
  Outcome LoadRows(std::string& message);
  void Put(const std::string& key, Value v);
  void KeepAsideIfUnread(const std::string& key, const Value& replacement);
  bool WriteOne(const std::string& key, const std::optional<Value>& v, std::string& why);
  bool WriteAll(std::string& why);
  void Save(const char* what, const std::string& key);
  template <class T>
  T Get(const std::string& key, const T& def) const;
  static int OnLogCommit(void* self, sqlite3* db, const char* name, int frames);

  sqlite3* db_ = nullptr;
  std::string path_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
  std::unordered_map<std::string, Value> values_;
  /// Changes not yet in the file, in key order: the value to set, or none to delete.
  std::map<std::string, std::optional<Value>> unsaved_;
  bool unsavedDeleteAll_ = false;
  std::string cannotSave_;
  /// Keys whose other-kind read was logged already (one line per key and session).
  mutable std::set<std::string> kindLogged_;
  int walFrames_ = 0;
  int failedWrites_ = 0;
  int groupDepth_ = 0;
  /// The last write was refused: the next one that succeeds says so.
  bool refusedPending_ = false;
};
