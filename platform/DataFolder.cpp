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

DataDirOption DataFolder::FindOption(int argc, const char* const* argv) {
  constexpr std::string_view kName = "--data-dir";
  DataDirOption out;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i] ? argv[i] : "";
    std::optional<std::string> value;
    if (arg == kName) {
      if (i + 1 >= argc || !argv[i + 1]) {
        out.error = "--data-dir needs a folder after it";
        return out;
      }
      value = argv[++i];
    } else if (arg.starts_with(kName) && arg.size() > kName.size() && arg[kName.size()] == '=') {
      value = std::string(arg.substr(kName.size() + 1));
    } else {
      continue;
    }
    if (out.value) {
      out.error = "--data-dir is given more than once";
      return out;
    }
    if (value->empty()) {
      out.error = "--data-dir needs a folder after it";
      return out;
    }
    out.value = std::move(value);
  }
  return out;
}

DataFolderResult DataFolder::Prepare(const std::optional<std::string>& dataDirOption, const Environment& env) {
  DataFolderResult out;
  fs::path chosen;
  if (dataDirOption) {
    if (dataDirOption->empty()) {
      out.error = "--data-dir names no folder";
      return out;
    }
    chosen = *dataDirOption;
  } else if (env.xdgDataHome && fs::path(*env.xdgDataHome).is_absolute()) {
    chosen = fs::path(*env.xdgDataHome) / kFolderName;
  } else if (env.home && fs::path(*env.home).is_absolute()) {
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
  absolute = absolute.lexically_normal();
  fs::create_directories(absolute, ec);
  if (ec) {
    out.error = "cannot create the data folder " + absolute.string() + ": " + ec.message();
    return out;
  }
  if (!fs::is_directory(absolute, ec)) {
    out.error = "the data folder " + absolute.string() + " is not a folder";
    return out;
  }
  out.folder = absolute;
  return out;
}

fs::path DataFolder::ProgressFile(const fs::path& folder) { return folder / kProgressFileName; }
