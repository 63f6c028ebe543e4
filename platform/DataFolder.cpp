/*
 * Picks one folder from the option or the environment, makes it absolute and creates it. The first
 * usable source is final: if its folder can't be created, Prepare() reports that and does not try
 * the next. File names are then joined to the result by the two helpers at the end.
 */
#include "platform/DataFolder.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Env(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

}  // namespace

DataFolder::Environment DataFolder::Environment::FromProcess() { return {Env("XDG_DATA_HOME"), Env("HOME")}; }

DataFolderResult DataFolder::Prepare(const std::optional<std::string>& dataDirOption, const Environment& env) {
  DataFolderResult out;
  fs::path chosen;
  if (dataDirOption) {
    // An empty option is an error, not a fall-through, so progress never lands silently in the
    // default folder.
    if (dataDirOption->empty()) {
      out.error = "--data-dir names no folder";
      return out;
    }
    chosen = *dataDirOption;
  } else if (env.xdgDataHome && fs::path(*env.xdgDataHome).is_absolute()) {
    chosen = fs::path(*env.xdgDataHome) / kFolderName;
  } else if (env.home && fs::path(*env.home).is_absolute()) {
    // Also reached when XDG_DATA_HOME is relative or empty: "data" with HOME=/home/u gives
    // /home/u/.local/share/glidefall.
    chosen = fs::path(*env.home) / ".local" / "share" / kFolderName;
  } else {
    out.error = "no data folder: neither XDG_DATA_HOME nor HOME is set to an absolute path; pass --data-dir DIR";
    return out;
  }

  std::error_code ec;
  fs::path absolute = fs::absolute(chosen, ec);
  if (ec) {
    out.error = "data folder " + chosen.string() + ": " + ec.message();
    return out;
  }
  // Normalised before creating, so /w/a/../b makes only /w/b and no stray a.
  absolute = absolute.lexically_normal();
  fs::create_directories(absolute, ec);
  if (ec) {
    out.error = "cannot create the data folder " + absolute.string() + ": " + ec.message();
    return out;
  }
  // A failed status query also returns false and ends here.
  if (!fs::is_directory(absolute, ec)) {
    out.error = "the data folder " + absolute.string() + " is not a folder";
    return out;
  }
  out.folder = absolute;
  return out;
}

fs::path DataFolder::ProgressFile(const fs::path& folder) { return folder / kProgressFileName; }
fs::path DataFolder::RecordGhostFile(const fs::path& folder) { return folder / kRecordGhostFileName; }
