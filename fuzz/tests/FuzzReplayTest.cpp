// Every seed input and every input that once broke a reader, replayed
// through the same target the fuzzer drives: none may crash or trip a check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"
#include "fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

// The environment variable wins over the folder fixed at build time, so the tests can run against
// sources kept elsewhere.
fs::path FuzzFolder() {
  const char* root = std::getenv("GLIDEFALL_SOURCE_DIR");
  return fs::path(root ? root : GLIDEFALL_SOURCE_DIR) / "fuzz";
}

// The parameter is both the name given to Fuzz::Find and the name of the input folder.
class FuzzReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(FuzzReplay, SeedsAndRegressionsPassThrough) {
  Log::SetQuiet(true);
  const Fuzz::Target target = Fuzz::Find(GetParam());
  ASSERT_NE(target, nullptr);
  // Counted so that a missing or empty folder fails the test instead of passing with nothing
  // replayed.
  int replayed = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path folder = FuzzFolder() / kind / GetParam();
    // A reader may have only one of the two folders.
    if (!fs::exists(folder)) continue;
    for (const auto& e : fs::directory_iterator(folder)) {
      // Skips subfolders and hidden files, which are not inputs.
      if (!e.is_regular_file() || e.path().filename().string().starts_with(".")) continue;
      std::ifstream in(e.path(), std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      SCOPED_TRACE(e.path().string());
      // The targets return nothing, so a failure shows as a crash or abort of the test process.
      target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0) << "no seed inputs for " << GetParam();
}

// The lambda names the tests after the reader instead of by number.
INSTANTIATE_TEST_SUITE_P(EveryReader, FuzzReplay, ::testing::Values("script", "tuning", "strings", "progress", "replay", "ghost"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
