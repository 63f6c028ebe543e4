#include "engine/Log.h"

namespace Log {
void SetQuiet(bool quiet) { spdlog::set_level(quiet ? spdlog::level::off : spdlog::level::info); }
}  // namespace Log
