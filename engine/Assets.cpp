/*
 * Prefixes a relative path with the asset root, looked up anew on each call; an empty variable
 * counts as unset.
 */
#include "engine/Assets.h"

#include <cstdlib>

#ifndef GLIDEFALL_SOURCE_DIR
#define GLIDEFALL_SOURCE_DIR "."
#endif

namespace Assets {
std::string Path(const std::string& relative) {
  const char* env = std::getenv("GLIDEFALL_ASSETS");
  const std::string root = env && *env ? env : GLIDEFALL_SOURCE_DIR;
  return root + "/" + relative;
}
}  // namespace Assets
