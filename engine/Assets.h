#pragma once
// Where the game's own files (data/tuning.json, data/strings.json) are read
// from: $GLIDEFALL_ASSETS when set, else the source tree the program was built from.
#include <string>

namespace Assets {
/// Full path of a file given relative to the asset root, e.g. "data/tuning.json".
std::string Path(const std::string& relative);
}  // namespace Assets
