// Where the saved progress lives: the command-line option, then the XDG data
// home, then the home folder; the folder is created and problems are reported.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/DataFolder.h"

namespace fs = std::filesystem;

namespace {

// Runs DataFolder::Prepare against real folders, each test inside its own TempDir that is deleted
// when the test ends. If the folder cannot be made, path stays empty, so each test asserts on it
// before building paths from it. The tests cover which source wins, how a relative option is
// resolved and what a failure returns.
struct TempDir {
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "glidefall-data-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

}  // namespace

TEST(DataFolder, ChoosesOptionThenXdgThenHomeAndCreatesIt) {
  TempDir tmp;
  ASSERT_FALSE(tmp.path.empty());
  const std::string t = tmp.path.string();
  struct Case {
    const char* name;
    std::optional<std::string> option;
    DataFolder::Environment env;
    fs::path expected;
  };
  // The rows share one folder and run in order: the last one finds opt/deep already made by the
  // first. The home rows use different home folders, so none can pass on a folder left by another.
  // An option is used as given, while the XDG and home choices gain a glidefall folder.
  const std::vector<Case> cases = {
      {"option wins", t + "/opt/deep", {t + "/xdg", t + "/home"}, tmp.path / "opt" / "deep"},
      {"xdg data home", std::nullopt, {t + "/xdg", t + "/home"}, tmp.path / "xdg" / "glidefall"},
      {"home when xdg unset", std::nullopt, {std::nullopt, t + "/home"}, tmp.path / "home/.local/share/glidefall"},
      {"home when xdg empty", std::nullopt, {"", t + "/home2"}, tmp.path / "home2/.local/share/glidefall"},
      {"relative xdg is ignored", std::nullopt, {"rel/xdg", t + "/home3"}, tmp.path / "home3/.local/share/glidefall"},
      {"existing folder", t + "/opt/deep", {}, tmp.path / "opt" / "deep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolderResult r = DataFolder::Prepare(c.option, c.env);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.folder, c.expected);
    EXPECT_TRUE(fs::is_directory(r.folder));
  }
  EXPECT_EQ(DataFolder::ProgressFile(tmp.path / "x"), tmp.path / "x" / "progress.db");
}

TEST(DataFolder, RelativeOptionIsMadeAbsolute) {
  TempDir tmp;
  ASSERT_FALSE(tmp.path.empty());
  const fs::path before = fs::current_path();
  fs::current_path(tmp.path);
  DataFolderResult r = DataFolder::Prepare(std::string("saves"), {});
  // The current folder belongs to the whole process, so it is restored before any assertion can
  // leave the test early.
  fs::current_path(before);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.folder, tmp.path / "saves");
  EXPECT_TRUE(fs::is_directory(tmp.path / "saves"));
}

TEST(DataFolder, ProblemsAreReportedNotThrown) {
  TempDir tmp;
  ASSERT_FALSE(tmp.path.empty());
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // cases use it.
  std::ofstream(tmp.path / "afile") << "x";
  struct Case {
    const char* name;
    std::optional<std::string> option;
    DataFolder::Environment env;
  };
  // The empty option comes with a usable home, which shows that an option given but empty is an
  // error and does not fall back to the home folder.
  const std::vector<Case> cases = {
      {"no home at all", std::nullopt, {}},
      {"relative home", std::nullopt, {std::nullopt, "relative/home"}},
      {"empty option", std::string(), {std::nullopt, tmp.path.string()}},
      {"a file is in the way", (tmp.path / "afile").string(), {}},
      {"a file is in the way of a parent", (tmp.path / "afile" / "sub").string(), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared outside the macro so the result can still be checked after the call.
    DataFolderResult r;
    EXPECT_NO_THROW(r = DataFolder::Prepare(c.option, c.env));
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.folder.empty());
  }
}
