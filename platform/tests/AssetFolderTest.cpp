// Where the game's data is found: the override alone, else beside the program,
// else the installed share folder; a miss names every place looked in.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/AssetFolder.h"

namespace fs = std::filesystem;

namespace {

// Each case gets its own folder tree under the system's temporary folder, removed when the Tree
// goes out of scope, so data added for one case can't be found by the next.
struct Tree {
  Tree() {
    std::string tmpl = (fs::temp_directory_path() / "glidefall-assets-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so path can take the finished name from tmpl
    // only after the call succeeded.
    if (mkdtemp(tmpl.data())) path = tmpl;
    fs::create_directories(path / "prefix/bin");
  }
  ~Tree() {
    // The error_code overload keeps a failed clean-up from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  void AddData(const fs::path& root) const {
    fs::create_directories(path / root / "data");
    // An ofstream creates no folders, which is why the data folder is made first.
    std::ofstream(path / root / AssetFolder::kProbeFile) << "{}";
  }
  fs::path path;
};

}  // namespace

TEST(AssetFolder, FindsTheFirstPlaceThatHoldsTheData) {
  struct Case {
    const char* name;
    std::vector<fs::path> withData;  // relative to the tree
    std::optional<std::string> overrideRoot;
    fs::path expected;               // relative; empty = not found
  };
  const std::vector<Case> cases = {
      {"beside the program", {"prefix/bin", "prefix/share/glidefall"}, std::nullopt, "prefix/bin"},
      {"installed share folder", {"prefix/share/glidefall"}, std::nullopt, "prefix/share/glidefall"},
      {"override wins", {"prefix/bin", "elsewhere"}, "elsewhere", "elsewhere"},
      {"override is the only place", {"prefix/bin"}, "elsewhere", ""},
      {"nowhere", {}, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    ASSERT_FALSE(t.path.empty());
    for (const auto& d : c.withData) t.AddData(d);
    std::optional<std::string> over;
    if (c.overrideRoot) over = (t.path / *c.overrideRoot).string();
    const AssetFolderResult r = AssetFolder::Locate(AssetFolder::Candidates(over, t.path / "prefix/bin"));
    if (c.expected.empty()) {
      EXPECT_FALSE(r);
      EXPECT_TRUE(r.root.empty());
    } else {
      ASSERT_TRUE(r) << r.error;
      // Path equality compares element by element and doesn't resolve "..", so the installed case
      // passes only for prefix/share/glidefall, not for prefix/bin/../share/glidefall.
      EXPECT_EQ(r.root, t.path / c.expected);
    }
  }
}

TEST(AssetFolder, AMissNamesEveryPlaceLookedIn) {
  Tree t;
  const AssetFolderResult r = AssetFolder::Locate(AssetFolder::Candidates(std::nullopt, t.path / "prefix/bin"));
  ASSERT_FALSE(r);
  // No data was added, so both built-in places fail and must appear in the message, along with the
  // variable that overrides them.
  EXPECT_NE(r.error.find((t.path / "prefix/bin/data").string()), std::string::npos) << r.error;
  EXPECT_NE(r.error.find((t.path / "prefix/share/glidefall/data").string()), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("GLIDEFALL_ASSETS"), std::string::npos) << r.error;
}
