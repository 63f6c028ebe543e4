// The command line: good combinations parse, every bad value is refused
// with a message (the program then exits with code 2).
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppOptions.h"
#include "app/InputScript.h"
#include "app/Session.h"
#include "engine/Log.h"

namespace {
ParsedOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "glidefall");
  return ParseOptions(static_cast<int>(args.size()), args.data());
}
}  // namespace

TEST(AppOptions, GoodCombinationsParse) {
  const ParsedOptions p = Parse({"--headless", "--frames", "120", "--seed", "4294967295", "--data-dir", "/tmp/x",
                                 "--cohort", "AllSpeed", "--ads", "none", "--rewarded", "skip", "--consent", "apply",
                                 "--dev"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.frames, 120);
  EXPECT_EQ(p.options.seed, 4294967295u);
  EXPECT_EQ(p.options.dataDir, "/tmp/x");
  EXPECT_EQ(p.options.cohort, "AllSpeed");
  EXPECT_EQ(p.options.ads, "none");
  EXPECT_EQ(p.options.rewarded, "skip");
  EXPECT_EQ(p.options.consent, "apply");
  EXPECT_TRUE(p.options.devTools);
  EXPECT_TRUE(Parse({"--dev-tools"}).options.devTools) << "the older name is the same switch";
  EXPECT_FALSE(Parse({"--headless"}).options.devTools);
  const ParsedOptions w = Parse({"--size", "1080x2400", "--frames", "60", "--screenshot", "a.png"});
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_EQ(w.options.width, 1080);
  EXPECT_EQ(w.options.height, 2400);
  EXPECT_TRUE(Parse({"--headless", "--autoplay", "20"}).ok);
  const ParsedOptions shots = Parse({"--autoplay", "3", "--shots", "/tmp/s", "--icon", "i.png", "--version"});
  ASSERT_TRUE(shots.ok) << shots.error;
  EXPECT_EQ(shots.options.shots, "/tmp/s");
  EXPECT_EQ(shots.options.icon, "i.png");
  EXPECT_TRUE(shots.options.version);
  EXPECT_EQ(Parse({"--headless", "--frames", "1"}).options.fps, 60);
  const ParsedOptions f = Parse({"--headless", "--frames", "1", "--fps", "240", "--frame-jitter"});
  ASSERT_TRUE(f.ok) << f.error;
  EXPECT_EQ(f.options.fps, 240);
  EXPECT_TRUE(f.options.frameJitter);
  EXPECT_EQ(Parse({"--headless", "--frames", "1", "--fps", "10"}).options.fps, 10);
  // A replay is headless unless watched; it brings its own frames.
  EXPECT_TRUE(Parse({"--replay", "r.replay"}).options.headless);
  const ParsedOptions watched = Parse({"--replay", "r.replay", "--window", "--screenshot", "a.png"});
  ASSERT_TRUE(watched.ok) << watched.error;
  EXPECT_FALSE(watched.options.headless);
  EXPECT_EQ(Parse({"--headless", "--autoplay", "2", "--record", "r.replay"}).options.record, "r.replay");
  // The record ghost: on or off for the session, or the settings switch when not given.
  EXPECT_EQ(Parse({"--ghost", "off"}).options.ghost, std::optional<bool>(false));
  EXPECT_EQ(Parse({"--ghost", "on"}).options.ghost, std::optional<bool>(true));
  EXPECT_EQ(Parse({"--replay", "r.replay", "--window", "--ghost", "off"}).options.ghost, std::optional<bool>(false));
  EXPECT_FALSE(Parse({}).options.ghost.has_value());
}

TEST(AppOptions, BadValuesAreRefusedWithAReason) {
  const std::vector<std::vector<const char*>> bad = {
      {"--frames"},                         // missing value
      {"--frames", "ten"},                  // not a number
      {"--frames", "-1"},                   // negative
      {"--frames", "12x"},                  // trailing junk
      {"--seed", "4294967296"},             // out of range
      {"--size", "540"},                    // no height
      {"--size", "10x10"},                  // too small
      {"--ads", "sometimes"},               // not a choice
      {"--rewarded", ""},                   // empty choice
      {"--consent", "maybe"},               // not a choice
      {"--ghost"},                          // no choice
      {"--ghost", "yes"},                   // not a choice
      {"--ghost", "OFF"},                   // choices are lower case
      {"--autoplay", "0"},                  // no runs
      {"--data-dir", ""},                   // empty folder
      {"--headless"},                       // nothing to stop it
      {"--headless", "--frames", "5", "--screenshot", "a.png"},  // no window to capture
      {"--headless", "--autoplay", "3", "--shots", "d"},         // no window to capture
      {"--headless", "--frames", "5", "--icon", "i.png"},        // no window to render in
      {"--icon"},                           // no file
      {"--headless", "--frames", "5", "--fps", "9"},    // below 10 frames per second
      {"--headless", "--frames", "5", "--fps", "241"},  // above 240
      {"--headless", "--frames", "5", "--fps", "6O"},   // not a number
      {"--fps", "30"},                      // a window runs at the display's rate
      {"--frame-jitter"},                   // likewise
      {"--screenshot", "a.png"},            // no last frame to capture
      {"--frames", "0", "--screenshot", "a.png"},
      {"--fly-faster"},                     // unknown
      {"--record"},                         // no file
      {"--window"},                         // nothing to watch
      {"--replay", "r.replay", "--autoplay", "2"},    // a replay plays its own input
      {"--replay", "r.replay", "--seed", "3"},        // and its own options
      {"--replay", "r.replay", "--record", "s.replay"},
      {"--replay", "r.replay", "--screenshot", "a.png"},  // headless: nothing to capture
  };
  for (const auto& args : bad) {
    const ParsedOptions p = Parse(args);
    std::string line;
    for (const char* a : args) line += std::string(a) + " ";
    EXPECT_FALSE(p.ok) << line;
    EXPECT_FALSE(p.error.empty()) << line;
  }
  EXPECT_EQ(Parse({"--ghost", "maybe"}).error, "--ghost takes on or off");
}

TEST(AppOptions, AnUnknownCohortIsPassedOnWithAWarning) {
  const ParsedOptions unknown = Parse({"--cohort", "NoSuchCohort"});
  ASSERT_TRUE(unknown.ok);
  EXPECT_EQ(unknown.options.cohort, "NoSuchCohort");
  ASSERT_EQ(unknown.warnings.size(), 1u);
  EXPECT_NE(unknown.warnings[0].find("NoSuchCohort"), std::string::npos);
  for (const char* known : {"AllSpeed", "Revive", "Control 1"})
    EXPECT_TRUE(Parse({"--cohort", known}).warnings.empty()) << known;
}

TEST(AppOptions, BadInputFilesAndFoldersEndWithCodeTwo) {
  Log::SetQuiet(true);
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("glidefall-options-test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "a-folder");
  // A script line of binary junk is echoed as a short, printable excerpt.
  std::string junk(1 << 20, '\x01');
  junk[0] = '\x1b';
  std::ofstream(dir / "junk.txt", std::ios::binary) << junk << "\n";
  std::ofstream(dir / "plain-file") << "x";
  struct Case {
    const char* what;
    std::string script, dataDir;
  };
  const Case cases[] = {
      {"a folder as the script", (dir / "a-folder").string(), (dir / "data").string()},
      {"a script of junk", (dir / "junk.txt").string(), (dir / "data").string()},
      {"a file as the data folder", "", (dir / "plain-file" / "data").string()},
  };
  for (const Case& c : cases) {
    AppOptions o;
    o.headless = true;
    o.frames = 1;
    o.script = c.script;
    o.dataDir = c.dataDir;
    Session s;
    std::string error;
    int code = 0;
    EXPECT_FALSE(s.Init(o, error, code)) << c.what;
    EXPECT_EQ(code, 2) << c.what;
    EXPECT_LT(error.size(), 400u) << c.what;
    for (char ch : error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << c.what << ": unprintable byte in the message";
  }
  fs::remove_all(dir);
}
