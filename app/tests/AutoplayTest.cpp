// The autoplay bot through the real game: repeatable from its seed, the
// level never goes back and the wallet never falls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/Session.h"
#include "engine/Tuning.h"
#include "engine/Log.h"
#include "platform/SqliteStore.h"

namespace {

// Runs a headless Session for a number of bot runs and returns its output as one parsed JSON
// object per line, which the tests compare or inspect. Play owns the data folder: it deletes it at
// the end, so what a test wants from the folder has to be read in here, as leftAGhostPath does.
// With keepFolder the folder is spared at the start only, so that a test can put saved progress in
// it first. Comparing tests call Play twice in a row, in separate folders.
std::vector<nlohmann::json> Play(int runs, uint32_t seed, const std::string& folder, bool keepFolder = false,
                                 std::optional<bool> ghost = std::nullopt, bool* leftAGhostPath = nullptr) {
  if (!keepFolder) std::filesystem::remove_all(folder);
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  {
    AppOptions o;
    o.headless = true;
    o.autoplay = runs;
    o.seed = seed;
    o.dataDir = folder;
    o.ghost = ghost;
    Session s;
    s.autoplayOut = out;
    std::string error;
    int code = 0;
    const bool started = s.Init(o, error, code);
    EXPECT_TRUE(started) << error;
    // A failed start is recorded but does not return, since ASSERT cannot be used in a function
    // with a result; callers check the number of lines before they index them.
    if (started) {
      EXPECT_EQ(RunHeadless(s), 0);
    }
  }
  // buffer and size are only settled once the stream is flushed or closed, so this comes before
  // reading them. The session has ended with the block above and no longer writes to the stream.
  std::fclose(out);
  std::vector<nlohmann::json> lines;
  std::istringstream in(std::string(buffer, size));
  std::free(buffer);
  // A line that is not JSON makes parse throw, which fails the test.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  if (leftAGhostPath) *leftAGhostPath = std::filesystem::exists(std::filesystem::path(folder) / "record_ghost.bin");
  std::filesystem::remove_all(folder);
  return lines;
}

}  // namespace

TEST(Autoplay, SameSeedSameRunsAndProgressNeverGoesBack) {
  Log::SetQuiet(true);
  // The process id keeps test processes that run at the same time out of each other's folders.
  const std::string base = (std::filesystem::temp_directory_path() / ("glidefall-autoplay-test-" + std::to_string(::getpid()))).string();
  const auto first = Play(3, 11, base + "-a");
  const auto second = Play(3, 11, base + "-b");
  ASSERT_EQ(first.size(), 3u);
  // Whole objects are compared, so a difference in any field counts, not just in the ones checked
  // below.
  EXPECT_EQ(first, second);
  int level = -1, wallet = 0;
  for (const auto& run : first) {
    for (const char* key :
         {"level", "outcome", "x", "flight_money", "wallet", "distance", "frames", "carts", "spent", "body", "wings", "box"})
      EXPECT_TRUE(run.contains(key)) << key;
    const int l = run["level"];
    const int w = run["wallet"];
    const int spent = run["spent"];
    EXPECT_GE(l, level);
    // The wallet falls only by what the bot spent on carts in the menu.
    EXPECT_GE(spent, 0);
    // Earnings may only add to this: from a wallet of 2000 with 1500 spent, the run must end with
    // at least 500.
    EXPECT_GE(w, wallet - spent);
    level = l;
    wallet = w;
  }
}

TEST(Autoplay, TheRecordGhostChangesNothingInPlay) {
  // Levels 0 and 1, a first record on level 2, then runs raced by its ghost.
  Log::SetQuiet(true);
  const std::string base = (std::filesystem::temp_directory_path() / ("glidefall-ghost-play-" + std::to_string(::getpid()))).string();
  bool keptOn = false, keptOff = false;
  const auto withGhost = Play(6, 5, base + "-on", false, true, &keptOn);
  const auto without = Play(6, 5, base + "-off", false, false, &keptOff);
  ASSERT_EQ(withGhost.size(), 6u);
  // Same seed, and only the ghost option differs between the two calls.
  EXPECT_EQ(withGhost, without);
  EXPECT_TRUE(keptOn) << "a record flight leaves its path beside the progress";
  EXPECT_TRUE(keptOff) << "recorded with the ghost off too, for when it is switched on";
}

TEST(Autoplay, EveryFigureIsValidJson) {
  struct Case {
    float v;
    const char* json;
  };
  // JSON has no form for NaN or the infinities, so they are expected as null.
  const Case cases[] = {
      {176.0f, "176"},
      {12.3f, "12.3"},
      {-0.5f, "-0.5"},
      {std::numeric_limits<float>::quiet_NaN(), "null"},
      {std::numeric_limits<float>::infinity(), "null"},
      {-std::numeric_limits<float>::infinity(), "null"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JsonNumber(c.v), c.json) << c.v;
    // With exceptions off, parse returns a discarded value for bad text, so a failure is reported
    // for its own case and the loop goes on.
    EXPECT_FALSE(nlohmann::json::parse(JsonNumber(c.v), nullptr, false).is_discarded()) << c.v;
  }
}

// The shipped tuning values are built in: with an empty tuning file the bot
// plays the very same runs as with the shipped one.
TEST(Autoplay, WithAnEmptyTuningFileTheShippedGameIsPlayed) {
  Log::SetQuiet(true);
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path() / "glidefall-autoplay-tuning";
  // Each Play removes just its own subfolder, so base can also hold the assets made below.
  const auto shipped = Play(2, 5, (base / "shipped").string());
  ASSERT_EQ(shipped.size(), 2u);
  // The environment variable wins over the path compiled in under the same name.
  const char* source = std::getenv("GLIDEFALL_SOURCE_DIR");
  const fs::path data = fs::path(source ? source : GLIDEFALL_SOURCE_DIR) / "data";
  const fs::path assets = base / "assets";
  fs::create_directories(assets / "data");
  // The replacement assets folder holds only what is put there here, so the strings are copied and
  // tuning stays the one difference.
  fs::copy_file(data / "strings.json", assets / "data" / "strings.json", fs::copy_options::overwrite_existing);
  std::ofstream(assets / "data" / "tuning.json") << "{}";
  // Set only after the shipped runs, and unset right after the second ones so that later tests do
  // not inherit it.
  setenv("GLIDEFALL_ASSETS", assets.c_str(), 1);
  const auto runs = Play(2, 5, (base / "empty").string());
  unsetenv("GLIDEFALL_ASSETS");
  Tuning::Get().Clear();
  ASSERT_EQ(runs.size(), shipped.size());
  for (size_t i = 0; i < runs.size(); ++i)
    for (const char* key : {"level", "outcome", "x", "flight_money", "wallet", "distance"})
      EXPECT_EQ(runs[i][key], shipped[i][key]) << "run " << i + 1 << ": " << key;
  fs::remove_all(base);
}

// A new player's first runs: both tutorial levels answered as the prompts
// ask and passed at the first try, which brings the player to the normal course.
TEST(Autoplay, ANewPlayerPassesBothTutorialLevelsAtTheFirstTry) {
  Log::SetQuiet(true);
  const std::string base =
      (std::filesystem::temp_directory_path() / ("glidefall-autoplay-new-player-" + std::to_string(::getpid()))).string();
  for (uint32_t seed : {11u, 3u, 40u}) {
    SCOPED_TRACE(seed);
    const auto runs = Play(2, seed, base);
    ASSERT_EQ(runs.size(), 2u);
    // Run i must be on level i: a lost first try would use up one of the two runs.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(runs[static_cast<size_t>(i)]["level"], i);
      EXPECT_EQ(runs[static_cast<size_t>(i)]["outcome"], "passed");
    }
  }
}

TEST(Autoplay, OpensTheShopAndBuysTheCheapestSkinItCanAfford) {
  Log::SetQuiet(true);
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("glidefall-autoplay-shop-" + std::to_string(::getpid()))).string();
  // Play is called with keepFolder and will not clear leftovers, so it is done here.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    // A player past the upgrade tutorial with enough for the cheapest skin (2500).
    auto r = SqliteStore::Open((std::filesystem::path(folder) / "progress.db").string());
    // The store lives in its own block, so it is released before the session uses the same folder.
    ASSERT_TRUE(r.store);
    r.store->SetInt("level_id_text", 4);
    r.store->SetInt("UpgradeTutorial", 2);
    r.store->SetInt("DiamantCount", 2600);
  }
  const auto runs = Play(1, 5, folder, true);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0]["body"], 7) << runs[0].dump();
  EXPECT_EQ(runs[0]["wings"], 0);
  // A lower bound, because spent also counts carts: of the 2600, the skin leaves 100 for them.
  EXPECT_GE(runs[0]["spent"].get<int>(), 2500);
}
