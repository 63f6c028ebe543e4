/*
 * Turns outside text into printable excerpts and sets the level and destination of the default
 * spdlog logger.
 */
#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstdio>

namespace Log {
std::string Excerpt(std::string_view text, size_t shown) {
  std::string out;
  for (size_t i = 0; i < text.size() && i < shown; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The backslash is escaped as well, so a literal \x41 in the text shows as \x5cx41 and is not
    // taken for an escaped byte.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  if (text.size() > shown) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

void SetQuiet(bool quiet) { spdlog::set_level(quiet ? spdlog::level::off : spdlog::level::info); }
}  // namespace Log

void Log::UseStandardError() {
  auto logger = spdlog::stderr_color_mt("glidefall");
  logger->set_level(spdlog::default_logger()->level());
  spdlog::set_default_logger(logger);
}
