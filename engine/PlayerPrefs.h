#pragma once
// The saved progress store: integer, float and string values under
// case-sensitive keys, read with a default when the key is absent.
//
// Game code calls the static PlayerPrefs functions; the program installs a
// backend at start-up (SQLite on disk, or memory in tests). Every set is
// written through at once; there is no separate save step, except that the
// sets made while a SavedTogether lives land together when it ends (a
// purchase's payment and what it buys: a kill never keeps one without the
// other).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

/// A stored value of any kind, and a key with its value.
using StoredValue = std::variant<int32_t, float, std::string>;
using StoredEntry = std::pair<std::string, StoredValue>;

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual void SetInt(const std::string& key, int32_t v) = 0;
  virtual void SetFloat(const std::string& key, float v) = 0;
  virtual void SetString(const std::string& key, const std::string& v) = 0;
  /// A key that holds another type reads as the default.
  virtual int32_t GetInt(const std::string& key, int32_t def) const = 0;
  virtual float GetFloat(const std::string& key, float def) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& def) const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  /// A quiet moment (scene reload) to fold the journal into the file.
  virtual void Checkpoint() {}
  /// Every key and value, in key order (a replay's snapshot of the progress).
  virtual std::vector<StoredEntry> Entries() const { return {}; }
  /// Sets between these two are written as one change; groups nest.
  virtual void BeginGroup() {}
  virtual void EndGroup() {}
};

class PlayerPrefs {
 public:
  /// Installs the backend; returns the previous one.
  static std::unique_ptr<KeyValueStore> SetBackend(std::unique_ptr<KeyValueStore> store);
  static KeyValueStore& backend();

  static void SetInt(const std::string& key, int32_t v) { backend().SetInt(key, v); }
  static void SetFloat(const std::string& key, float v) { backend().SetFloat(key, v); }
  static void SetString(const std::string& key, const std::string& v) { backend().SetString(key, v); }
  static int32_t GetInt(const std::string& key, int32_t def = 0) { return backend().GetInt(key, def); }
  static float GetFloat(const std::string& key, float def = 0.0f) { return backend().GetFloat(key, def); }
  static std::string GetString(const std::string& key, const std::string& def = "") { return backend().GetString(key, def); }
  static bool HasKey(const std::string& key) { return backend().HasKey(key); }
  static void DeleteKey(const std::string& key) { backend().DeleteKey(key); }
  static void DeleteAll() { backend().DeleteAll(); }
};

/// The sets made while it lives are saved together when it ends.
class SavedTogether {
 public:
  SavedTogether() : store_(PlayerPrefs::backend()) { store_.BeginGroup(); }
  ~SavedTogether() { store_.EndGroup(); }
  SavedTogether(const SavedTogether&) = delete;
  SavedTogether& operator=(const SavedTogether&) = delete;

 private:
  KeyValueStore& store_;
};

/// Keeps values in memory only (tests, and the fallback when no file can be used).
std::unique_ptr<KeyValueStore> MakeMemoryStore();
