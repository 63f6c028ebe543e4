// A recorded session plays again to the same frames and run ends; a change
// of play is caught at the frame it first shows; a file that cannot be
// trusted is refused with exit code 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ReplayPlayer.h"
#include "app/Session.h"
#include "engine/Log.h"
#include "engine/Tuning.h"

namespace {

namespace fs = std::filesystem;

struct ReplayTest : testing::Test {
  fs::path dir = fs::temp_directory_path() / ("glidefall-replay-test-" + std::to_string(::getpid()));
  void SetUp() override {
    Log::SetQuiet(true);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    Tuning::Get().Clear();
    fs::remove_all(dir);
  }
  // The bot plays `runs` runs of a fresh player, recorded.
  std::string Record(int runs, int fps, bool jitter) {
    const std::string file = (dir / "session.replay").string();
    AppOptions o;
    o.headless = true;
    o.autoplay = runs;
    o.fps = fps;
    o.frameJitter = jitter;
    o.seed = 7;
    o.dataDir = (dir / "data").string();
    o.record = file;
    Session s;
    s.autoplayOut = nullptr;
    std::string error;
    int code = 0;
    EXPECT_TRUE(s.Init(o, error, code)) << error;
    EXPECT_EQ(RunHeadless(s), 0);
    return file;
  }
  static std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
};

AppOptions ReplayOf(const std::string& file) {
  AppOptions o;
  o.replay = file;
  o.headless = true;
  return o;
}

}  // namespace

TEST_F(ReplayTest, ABotSessionOfSeveralLevelsReplaysToTheSameDigests) {
  struct Case {
    int fps;
    bool jitter;
  };
  for (const Case c : {Case{60, false}, Case{30, true}}) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps" << (c.jitter ? ", uneven" : ""));
    fs::remove_all(dir / "data");
    const std::string file = Record(3, c.fps, c.jitter);
    Session s;
    std::string error;
    int code = 0;
    ASSERT_TRUE(s.Init(ReplayOf(file), error, code)) << error;
    ASSERT_EQ(RunHeadless(s), 0) << s.player->report();
    const ReplayData& d = s.player->data();
    ASSERT_GE(d.digests.size(), 3u);
    EXPECT_NE(d.digests.front().level, d.digests[d.digests.size() - 2].level) << "the bot should pass levels";
    EXPECT_EQ(d.digests.front().outcome, "passed");
    // The replay played in a data folder of its own, gone with it.
    const fs::path folder = s.player->dataFolder();
    EXPECT_NE(folder, dir / "data");
  }
}

TEST_F(ReplayTest, TheProgressAtTheStartIsPartOfTheReplay) {
  Record(1, 60, false);
  // A second session from the first one's progress: the replay must bring that progress with it.
  const std::string file = Record(1, 60, false);
  fs::remove_all(dir / "data");
  Session s;
  std::string error;
  int code = 0;
  ASSERT_TRUE(s.Init(ReplayOf(file), error, code)) << error;
  EXPECT_EQ(RunHeadless(s), 0) << s.player->report();
  EXPECT_FALSE(s.player->data().header.progress.empty());
  // It starts on the second level, as the first session left it, and ends past it.
  EXPECT_EQ(s.player->data().digests.front().level, 2);
}

TEST_F(ReplayTest, AChangedTuningValueIsReportedAtTheFrameItFirstShows) {
  const std::string file = Record(2, 60, false);
  Session s;
  std::string error;
  int code = 0;
  ASSERT_TRUE(s.Init(ReplayOf(file), error, code)) << error;
  // The first run plays as recorded; from the next load on the glide is faster.
  ASSERT_TRUE(Tuning::Get().LoadString(R"({"flight":{"speedFly":40}})"));
  EXPECT_EQ(RunHeadless(s), 1);
  const std::string& report = s.player->report();
  const ReplayData& d = s.player->data();
  const int secondRunStart = d.digests.front().frame + 1;
  EXPECT_NE(report.find("run 2 differs first at frame "), std::string::npos) << report;
  const int frame = std::stoi(report.substr(report.find("frame ") + 6));
  EXPECT_GT(frame, secondRunStart) << report;
  EXPECT_LE(frame, d.digests[1].frame) << report;
  EXPECT_NE(report.find("recorded,"), std::string::npos) << report;
}

TEST_F(ReplayTest, AFileThatCannotBeTrustedIsRefusedWithExitCode2) {
  const std::string good = Text(Record(1, 60, false));
  const size_t frameLine = good.find("\nf ") + 1;
  std::string changedStep = good;
  changedStep[good.find(' ', frameLine) + 3] ^= 1;
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"cut short", good.substr(0, good.size() / 2), "cut short"},
      {"cut in its last line", good.substr(0, good.size() - 3), "damaged"},
      {"a step changed", changedStep, "damaged"},
      {"another version", "glidefall-replay 99" + good.substr(good.find('\n')), "another version"},
      {"not a replay", "hello\n", "not a replay"},
      {"empty", "", "not a replay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = (dir / "bad.replay").string();
    std::ofstream(file, std::ios::binary) << c.text;
    Session s;
    std::string error;
    int code = 0;
    EXPECT_FALSE(s.Init(ReplayOf(file), error, code));
    EXPECT_EQ(code, 2);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// The golden replays: a change of play fails them with the frame it first
// shows; re-record them with tools/record-golden-replays when it is meant.
TEST(GoldenReplays, PlayAsRecorded) {
  Log::SetQuiet(true);
  struct Case {
    const char* file;
    const char* outcome;
  };
  float lostMoney = 0;
  for (const Case c : {Case{"passed.replay", "passed"}, Case{"lost.replay", "lost"}, Case{"revive.replay", "lost"}}) {
    SCOPED_TRACE(c.file);
    Session s;
    std::string error;
    int code = 0;
    ASSERT_TRUE(s.Init(ReplayOf(std::string(GLIDEFALL_SOURCE_DIR) + "/app/tests/replays/" + c.file), error, code))
        << error;
    EXPECT_EQ(RunHeadless(s), 0) << s.player->report()
                                 << "\n(if play was meant to change, re-record with tools/record-golden-replays)";
    const ReplayDigest& end = s.player->data().digests.back();
    EXPECT_EQ(end.outcome, c.outcome);
    // The revived flight goes on from the same launch and earns more.
    if (std::string(c.file) == "lost.replay") lostMoney = end.flightMoney;
    if (std::string(c.file) == "revive.replay") {
      EXPECT_GT(end.flightMoney, lostMoney);
    }
  }
}
