#pragma once
// Finds the folder that holds the game's data/ (tuning values, texts):
// $GLIDEFALL_ASSETS when set (and only there), else beside the program (a
// build tree, or the web build's preloaded files), else the installed share
// folder next to the program's bin/. The program folder comes from SDL's
// base path, so the game runs from any working folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// A located asset root, or where we looked. Never throws.
struct [[nodiscard]] AssetFolderResult {
  std::filesystem::path root;  ///< The folder that holds data/; empty on error.
  std::string error;           ///< Names every place looked in; empty on success.
  explicit operator bool() const { return error.empty(); }
};

class AssetFolder {
 public:
  /// A root counts when it holds this file.
  static constexpr const char* kProbeFile = "data/tuning.json";

  /// The places to look in, in order: the override alone when given, else
  /// the program folder and <program folder>/../share/glidefall.
  static std::vector<std::filesystem::path> Candidates(const std::optional<std::string>& overrideRoot,
                                                       const std::filesystem::path& programFolder);
  /// The first candidate that holds kProbeFile.
  static AssetFolderResult Locate(const std::vector<std::filesystem::path>& candidates);
  /// Locate() for this process: $GLIDEFALL_ASSETS and SDL's base path.
  static AssetFolderResult LocateForProcess();
};
