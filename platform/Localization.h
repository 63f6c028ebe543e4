#pragma once
// Texts by key ("Canvas.yourecord" -> "YOUR RECORD"), read from
// data/strings.json: one JSON object of key -> text. A missing or damaged
// file is reported and leaves the table as it was; callers supply the text to
// show for a key the table lacks.
#include <string>
#include <string_view>
#include <unordered_map>

/// Result of loading a strings file.
struct [[nodiscard]] LocalizationLoadResult {
  std::string error;  ///< empty on success; else the file and what is wrong
  int count = 0;      ///< texts loaded
  explicit operator bool() const { return error.empty(); }
};

class Localization {
 public:
  /// Replaces the table with the file's texts; on error the table is unchanged.
  static LocalizationLoadResult Load(const std::string& path);
  /// Replaces the table with the JSON text `json` (tests); `origin` names it in errors.
  static LocalizationLoadResult LoadFromText(std::string_view json, const std::string& origin);
  /// The text of `key`, or `fallback` when the table has none.
  static std::string Get(const std::string& key, const std::string& fallback);
  static bool Has(const std::string& key);
  static void Clear();

 private:
  static std::unordered_map<std::string, std::string>& table();
};
