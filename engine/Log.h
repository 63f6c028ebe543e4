#pragma once
// The engine log: information and error lines, formatted with {} fields.
// Many ordinary game messages are written at error level; that carries no
// failure meaning.
#include <spdlog/spdlog.h>

#include <string>
#include <string_view>

namespace Log {
template <class... Args>
void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::info(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::error(fmt, std::forward<Args>(args)...);
}
/// A short, printable piece of outside text for a message: at most `shown`
/// bytes, anything unprintable as \xNN, and the full length when cut.
std::string Excerpt(std::string_view text, size_t shown = 60);
/// Lowers the log to errors only or silences it (tests, benchmarks).
void SetQuiet(bool quiet);
/// Sends the log to standard error, keeping standard output for the
/// program's own results (the autoplay lines).
void UseStandardError();
}  // namespace Log
