#pragma once
// The folder that holds the player's saved progress (and the other files the
// game writes): `--data-dir DIR` when given, else $XDG_DATA_HOME/glidefall,
// else $HOME/.local/share/glidefall. File names inside it are fixed; nothing
// from outside the program picks a file name.
#include <filesystem>
#include <optional>
#include <string>

/// A located (and created) data folder, or why there is none. Never throws.
struct [[nodiscard]] DataFolderResult {
  std::filesystem::path folder;  ///< Absolute; empty on error.
  std::string error;             ///< Empty on success.
  explicit operator bool() const { return error.empty(); }
};

class DataFolder {
 public:
  /// The store file inside the data folder.
  static constexpr const char* kProgressFileName = "progress.db";
  /// The record ghost's flight path inside the data folder.
  static constexpr const char* kRecordGhostFileName = "record_ghost.bin";
  /// The folder's name under the user's data home.
  static constexpr const char* kFolderName = "glidefall";

  /// The environment values the folder is derived from (unset = nullopt).
  struct Environment {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    /// Reads XDG_DATA_HOME and HOME of this process.
    static Environment FromProcess();
  };

  /// Chooses the folder (the option wins, then XDG_DATA_HOME if it is an
  /// absolute path, as the base-directory rules require, then HOME), makes
  /// it absolute and creates it with its parents if missing.
  static DataFolderResult Prepare(const std::optional<std::string>& dataDirOption,
                                  const Environment& env = Environment::FromProcess());

  /// `folder`/progress.db.
  static std::filesystem::path ProgressFile(const std::filesystem::path& folder);
  /// `folder`/record_ghost.bin.
  static std::filesystem::path RecordGhostFile(const std::filesystem::path& folder);
};
