#pragma once
// The engine log: information and error lines, formatted with {} fields.
// Many ordinary game messages are written at error level; that carries no
// failure meaning.
#include <spdlog/spdlog.h>

namespace Log {
template <class... Args>
void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::info(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::error(fmt, std::forward<Args>(args)...);
}
/// Lowers the log to errors only or silences it (tests, benchmarks).
void SetQuiet(bool quiet);
/// Sends the log to standard error, keeping standard output for the
/// program's own results (the autoplay lines).
void UseStandardError();
}  // namespace Log
