#pragma once
// Parsing the game's own data files (tuning values, texts). Whatever the
// text holds, the outcome is a value or an error message, never an
// exception: syntax errors name their line, column and byte, numbers too
// large for a double are errors, and nesting is bounded so that later walks
// over the value (a dump into a log line, a copy) cannot exhaust the stack.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

struct [[nodiscard]] DataJsonResult {
  nlohmann::json value;
  std::string error;  ///< empty on success; starts with the source name
  explicit operator bool() const { return error.empty(); }
};

/// Deepest nesting of arrays and objects a data file may use.
inline constexpr int kMaxDataJsonDepth = 64;

/// Parses `text`; `sourceName` (a file name) starts every error message.
DataJsonResult ParseDataJson(std::string_view text, std::string_view sourceName);
