/*
 * Keeps one process-wide map of texts: a load parses JSON into a separate map and swaps it in only
 * after each entry has passed, and lookups read whatever map is current.
 */
#include "platform/Localization.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/DataJson.h"
#include "engine/Log.h"

std::unordered_map<std::string, std::string>& Localization::table() {
  // Built on the first call, so it is ready even for code running during static initialisation.
  static std::unordered_map<std::string, std::string> t;
  return t;
}

LocalizationLoadResult Localization::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {"cannot open " + path, 0};
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadFromText(ss.str(), path);
}

LocalizationLoadResult Localization::LoadFromText(std::string_view text, const std::string& origin) {
  DataJsonResult parsed = ParseDataJson(text, origin);
  if (!parsed) return {parsed.error, 0};
  const nlohmann::json& j = parsed.value;
  if (!j.is_object()) return {origin + ": expected an object of key -> text", 0};
  std::unordered_map<std::string, std::string> next;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // One bad value rejects the whole file: {"a":"x","b":3} loads neither entry.
    if (!it.value().is_string())
      return {origin + ": the value of \"" + Log::Excerpt(it.key()) + "\" is not a text", 0};
    next.emplace(it.key(), it.value().get<std::string>());
  }
  table().swap(next);
  return {"", static_cast<int>(table().size())};
}

// Returns a copy, so the text stays valid after a later Load or Clear.
std::string Localization::Get(const std::string& key, const std::string& fallback) {
  auto it = table().find(key);
  return it == table().end() ? fallback : it->second;
}

bool Localization::Has(const std::string& key) { return table().count(key) != 0; }

void Localization::Clear() { table().clear(); }
