#pragma once
// Where the game's own files (data/tuning.json, data/strings.json) are read
// from: $GLIDEFALL_ASSETS when set, else the root the program located at
// start (platform/AssetFolder: beside the program or in the installed share
// folder), else the working folder.
#include <string>

namespace Assets {
/// Full path of a file given relative to the asset root, e.g. "data/tuning.json".
std::string Path(const std::string& relative);
/// The folder that holds data/, chosen once at start when $GLIDEFALL_ASSETS is unset.
void SetRoot(std::string root);
}  // namespace Assets
