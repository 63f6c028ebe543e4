/*
 * The environment variable is read on every call and, unless empty, wins over the stored root, "."
 * until SetRoot replaces it.
 */
#include "engine/Assets.h"

#include <cstdlib>
#include <utility>

namespace Assets {
namespace {
std::string& Root() {
  static std::string root = ".";
  return root;
}
}  // namespace

std::string Path(const std::string& relative) {
  const char* env = std::getenv("GLIDEFALL_ASSETS");
  return (env && *env ? std::string(env) : Root()) + "/" + relative;
}

void SetRoot(std::string root) { Root() = std::move(root); }
}  // namespace Assets
