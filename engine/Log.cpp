/*
 * Sets the log's level and output stream.
 */
#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace Log {
void SetQuiet(bool quiet) { spdlog::set_level(quiet ? spdlog::level::off : spdlog::level::info); }
}  // namespace Log

void Log::UseStandardError() {
  auto logger = spdlog::stderr_color_mt("glidefall");
  // Copies the current level, so an earlier SetQuiet still holds.
  logger->set_level(spdlog::default_logger()->level());
  spdlog::set_default_logger(logger);
}
