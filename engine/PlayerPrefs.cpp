/*
 * Holds the one installed key-value store and supplies an in-memory kind. Slot creates a memory
 * store on first use, so PlayerPrefs works before SetBackend is called; SetBackend swaps stores,
 * and the static calls go to the current one.
 */
#include "engine/PlayerPrefs.h"

#include <map>
#include <variant>

namespace {

class MemoryStore final : public KeyValueStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  void SetInt(const std::string& k, int32_t v) override { values_[k] = v; }
  void SetFloat(const std::string& k, float v) override { values_[k] = v; }
  void SetString(const std::string& k, const std::string& v) override { values_[k] = v; }
  int32_t GetInt(const std::string& k, int32_t def) const override { return Get<int32_t>(k, def); }
  float GetFloat(const std::string& k, float def) const override { return Get<float>(k, def); }
  std::string GetString(const std::string& k, const std::string& def) const override { return Get<std::string>(k, def); }
  bool HasKey(const std::string& k) const override { return values_.count(k) != 0; }
  void DeleteKey(const std::string& k) override { values_.erase(k); }
  void DeleteAll() override { values_.clear(); }
  std::vector<StoredEntry> Entries() const override { return {values_.begin(), values_.end()}; }

 private:
  template <class T>
  T Get(const std::string& k, const T& def) const {
    auto it = values_.find(k);
    if (it == values_.end()) return def;
    // Set calls replace a value together with its type, so after SetInt a GetFloat on that key
    // returns its default, with no conversion.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
  }
  std::map<std::string, Value> values_;
};

std::unique_ptr<KeyValueStore>& Slot() {
  static std::unique_ptr<KeyValueStore> store = MakeMemoryStore();
  return store;
}

}  // namespace

std::unique_ptr<KeyValueStore> MakeMemoryStore() { return std::make_unique<MemoryStore>(); }

std::unique_ptr<KeyValueStore> PlayerPrefs::SetBackend(std::unique_ptr<KeyValueStore> store) {
  auto old = std::move(Slot());
  // The move above left the slot empty. A null store becomes a fresh memory store, so backend()
  // has something to dereference.
  Slot() = store ? std::move(store) : MakeMemoryStore();
  return old;
}

KeyValueStore& PlayerPrefs::backend() { return *Slot(); }
