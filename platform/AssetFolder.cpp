/*
 * Builds an ordered list of possible roots, then takes the first that passes a check on disk.
 * Candidates() only does path arithmetic, so the search order can be worked out without any files.
 */
#include "platform/AssetFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

std::vector<fs::path> AssetFolder::Candidates(const std::optional<std::string>& overrideRoot,
                                             const fs::path& programFolder) {
  if (overrideRoot) return {fs::path(*overrideRoot)};
  // Textual, so symlinks are not resolved: /opt/g/bin/ gives /opt/g/share/glidefall.
  return {programFolder, (programFolder / ".." / "share" / "glidefall").lexically_normal()};
}

AssetFolderResult AssetFolder::Locate(const std::vector<fs::path>& candidates) {
  AssetFolderResult out;
  std::string looked;
  for (const fs::path& c : candidates) {
    // With an error code, an unreadable candidate counts as a miss instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(c / kProbeFile, ec)) {
      out.root = c;
      return out;
    }
    looked += (looked.empty() ? "" : ", ") + (c / "data").string();
  }
  out.error = "cannot find the game's data folder (looked in " + (looked.empty() ? std::string("no place") : looked) +
              "); set GLIDEFALL_ASSETS to the folder that holds data/";
  return out;
}

AssetFolderResult AssetFolder::LocateForProcess() {
  const char* env = std::getenv("GLIDEFALL_ASSETS");
  std::optional<std::string> overrideRoot;
  // An empty variable counts as unset; otherwise it would replace both default places.
  if (env && *env) overrideRoot = env;
  fs::path programFolder = ".";
  if (char* base = SDL_GetBasePath()) {
    programFolder = base;
    SDL_free(base);
  }
  return Locate(Candidates(overrideRoot, programFolder));
}
