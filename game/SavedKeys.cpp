/*
 * Gives the key handles typed access to PlayerPrefs and describes the whole format in two tables.
 * The fixed table expands from the same macro list as the handles, so the two cannot drift apart,
 * while composed keys are both built and recognised through the family table. A ranged read
 * corrects the value for its caller only and leaves the store as it was.
 */
#include "game/SavedKeys.h"

#include <array>
#include <cmath>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

int32_t IntKey::Read() const { return PlayerPrefs::GetInt(std::string(name), def); }
int32_t IntKey::ReadOr(int32_t otherDefault) const { return PlayerPrefs::GetInt(std::string(name), otherDefault); }
int32_t IntKey::ReadIn(int32_t lo, int32_t hi) const {
  const int32_t v = Read();
  if (v >= lo && v <= hi) return v;
  const int32_t kept = v < lo ? lo : hi;
  Log::Error("Saved progress: '{}' holds {}, outside {}..{}; playing with {}", name, v, lo, hi, kept);
  return kept;
}

void IntKey::Write(int32_t v) const { PlayerPrefs::SetInt(std::string(name), v); }

float FloatKey::Read() const { return PlayerPrefs::GetFloat(std::string(name), def); }
float FloatKey::ReadIn(float lo, float hi, Outside outside) const {
  const float v = Read();
  if (std::isfinite(v) && v >= lo && v <= hi) return v;
  // Finiteness is tested first because NaN has no nearest bound: `v < lo` is false for it, so
  // clamping would yield `hi`. For 0..10, a stored 12 reads as 10 with Clamp and as `def` with
  // Default.
  const float kept = !std::isfinite(v) || outside == Outside::Default ? def : (v < lo ? lo : hi);
  Log::Error("Saved progress: '{}' holds {}, outside {}..{}; playing with {}", name, v, lo, hi, kept);
  return kept;
}

void FloatKey::Write(float v) const { PlayerPrefs::SetFloat(std::string(name), v); }

std::string StringKey::Read() const { return PlayerPrefs::GetString(std::string(name), std::string(def)); }
void StringKey::Write(const std::string& v) const { PlayerPrefs::SetString(std::string(name), v); }

std::string SavedKeyFamily::Key(int index) const {
  std::string key;
  // 11 characters hold the longest 32-bit index, sign included.
  key.reserve(prefix.size() + suffix.size() + 11);
  key.append(prefix);
  key.append(std::to_string(index));
  key.append(suffix);
  return key;
}

bool SavedKeyFamily::Matches(std::string_view name) const {
  // Leaves at least one character for the index and keeps the substr length below from wrapping. A
  // bare "IDUpgrade" is therefore no cart key.
  if (name.size() <= prefix.size() + suffix.size()) return false;
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
  std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  // "0" belongs to the family but "07" does not, since Key never writes a leading zero.
  return digits.size() == 1 || digits[0] != '0';
}

namespace {

constexpr SavedKeyInfo Info(const IntKey& k) { return {k.name, SavedType::Int, k.def, 0.0f, {}}; }
constexpr SavedKeyInfo Info(const FloatKey& k) { return {k.name, SavedType::Float, 0, k.def, {}}; }
constexpr SavedKeyInfo Info(const StringKey& k) { return {k.name, SavedType::String, 0, 0.0f, k.def}; }

#define GLIDEFALL_SAVED_KEY_INFO(kind, id, key, def) Info(SavedKeys::id),
constexpr SavedKeyInfo kAll[] = {GLIDEFALL_SAVED_KEYS(GLIDEFALL_SAVED_KEY_INFO)};
#undef GLIDEFALL_SAVED_KEY_INFO

// These values index kFamilies, so both must keep the same order.
enum FamilyIndex { kBody, kWings, kPack, kUpgradeLevel, kUpgradeTime, kFamilyCount };

const std::array<SavedKeyFamily, kFamilyCount> kFamilies = {{
    {"purchasedSkinsBody", "", SavedType::Int, 1, 0, 0.0f},
    {"purchasedSkinsWings", "", SavedType::Int, 1, 0, 0.0f},
    {"packPanels_", "", SavedType::Int, 0, 0, 0.0f},
    {"", "IDUpgrade", SavedType::Float, 0, 0, 0.0f},
    {"", "IDUpgrade_Time", SavedType::Float, 0, 0, 0.0f},
}};

}  // namespace

namespace SavedKeys {

std::string PurchasedSkinsBody(int index) { return kFamilies[kBody].Key(index); }
std::string PurchasedSkinsWings(int index) { return kFamilies[kWings].Key(index); }
std::string PackPanels(int index) { return kFamilies[kPack].Key(index); }
std::string UpgradeLevel(int cartId) { return kFamilies[kUpgradeLevel].Key(cartId); }
std::string UpgradeTime(int cartId) { return kFamilies[kUpgradeTime].Key(cartId); }

std::span<const SavedKeyInfo> All() { return kAll; }
std::span<const SavedKeyFamily> Families() { return kFamilies; }

const SavedKeyInfo* Find(std::string_view name) {
  for (const SavedKeyInfo& k : kAll)
    if (k.name == name) return &k;
  return nullptr;
}

// The order of the families does not decide the result for the cart keys: "3IDUpgrade_Time" does
// not end in "IDUpgrade", so only the time family accepts it.
const SavedKeyFamily* FindFamily(std::string_view name) {
  for (const SavedKeyFamily& f : kFamilies)
    if (f.Matches(name)) return &f;
  return nullptr;
}

}  // namespace SavedKeys
