// The record ghost: its path file (round trip, damage of every kind refused),
// the path read between steps, and in the real game scene the record flight
// saved at its end, flown again in step with the next take-off at several
// frame rates, stopped at its end, and switched off by the option, the
// settings switch and the tutorial levels.
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/Fnv1a.h"
#include "engine/Random.h"
#include "flight/ControllerFly.h"
#include "game/GhostPathFile.h"
#include "game/RecordGhost.h"
#include "game/tests/GameFlowFixture.h"
#include "render/MeshRenderer.h"

namespace fs = std::filesystem;

namespace {

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A folder of the test's own, removed at its end.
struct TempFolder {
  // The process id and the test's name keep tests that run side by side out of each other's
  // folders. The name is available only while a test runs, so this cannot be a global object.
  fs::path path = fs::temp_directory_path() /
                  ("glidefall-ghost-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TempFolder() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() {
    // With an error code the removal does not throw, which it must not do in a destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

/// Log lines written while it lives.
struct LogCapture {
  // The sink keeps the last 64 lines, so a count covers those and no older ones.
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
  // Members are set up before the constructor's body runs, so this still gets the logger that is
  // about to be replaced and the destructor can put it back.
  std::shared_ptr<spdlog::logger> previous = spdlog::default_logger();
  LogCapture() {
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    Log::SetQuiet(false);
  }
  ~LogCapture() {
    spdlog::set_default_logger(previous);
    Log::SetQuiet(true);
  }
  int Count(const std::string& part) const {
    int n = 0;
    // Adds one for each line that contains the text, however often it occurs in that line.
    for (const std::string& line : sink->last_formatted()) n += line.find(part) != std::string::npos;
    return n;
  }
};

// Every pose differs from its neighbours, so a mixed-up order or a wrong index shows. Pose 2, for
// example, stands at (1, 12.96, 10).
GhostPath StraightPath(int poses, float distance = 300.0f) {
  GhostPath p;
  p.distance = distance;
  for (int i = 0; i < poses; ++i)
    p.poses.push_back({Vector3(0.5f * i, 13.0f - 0.01f * i * i, 6.0f + 2.0f * i), gmath::Euler(-i * 0.5f, i * 0.3f, 0)});
  return p;
}

void ExpectSamePath(const GhostPath& a, const GhostPath& b) {
  EXPECT_EQ(a.distance, b.distance);
  ASSERT_EQ(a.poses.size(), b.poses.size());
  for (size_t i = 0; i < a.poses.size(); ++i) {
    // Positions must come back bit for bit, while rotations are allowed a little rounding: the dot
    // product of two equal unit rotations is 1.
    EXPECT_EQ(a.poses[i].position, b.poses[i].position) << "pose " << i;
    EXPECT_NEAR(glm::dot(a.poses[i].rotation, b.poses[i].rotation), 1.0f, 1e-6f) << "pose " << i;
  }
}

// ---------------------------------------------------------------- the file

TEST(RecordGhostFile, APathRoundTripsThroughItsFileAndReplacesTheOldOne) {
  TempFolder dir;
  const fs::path file = dir.path / "record_ghost.bin";
  const GhostPath first = StraightPath(200, 321.5f);
  std::string error;
  ASSERT_TRUE(GhostPathFile::Write(file, first, error)) << error;
  GhostPath read;
  ASSERT_TRUE(GhostPathFile::Read(file, read, error)) << error;
  ExpectSamePath(first, read);

  // A save killed half-way leaves its temporary file; the next save and read are unharmed.
  WriteBytes(dir.path / "record_ghost.bin.tmp", "half a fi");
  // Much shorter than the first path, 3 poses after 200, so any remains of the old file behind the
  // new data would be noticed.
  const GhostPath second = StraightPath(3, 50.0f);
  ASSERT_TRUE(GhostPathFile::Write(file, second, error)) << error;
  ASSERT_TRUE(GhostPathFile::Read(file, read, error)) << error;
  ExpectSamePath(second, read);
  EXPECT_FALSE(fs::exists(dir.path / "record_ghost.bin.tmp"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(RecordGhostFile, ADamagedCutOrForeignFileIsRefusedWithAReason) {
  const std::string good = GhostPathFile::Encode(StraightPath(10));
  // Re-seals bytes with a correct check, so only the named fault is left.
  auto sealed = [](std::string b) {
    // The last 8 bytes are the check: an FNV-1a hash of everything before them, written lowest
    // byte first.
    b.resize(b.size() - 8);
    const uint64_t h = Fnv1a(kFnv1aStart, b.data(), b.size());
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<char>((h >> (8 * i)) & 0xFF));
    return b;
  };
  // Overwrites `n` bytes at offset `at` of the good file and seals it again, so the refusal has to
  // come from the field and not from the check.
  auto with = [&](size_t at, const void* bytes, size_t n) {
    std::string b = good;
    std::memcpy(b.data() + at, bytes, n);
    return sealed(b);
  };
  // The offsets used below follow the layout: version at 8, pose count at 12, distance at 16, then
  // from 20 on 28 bytes a pose, 12 of position and 16 of rotation. So 20 + 28 * 3 + 4 is the y of
  // pose 3, and 20 + 28 * 5 + 12 is where the rotation of pose 5 begins.
  const uint32_t version2 = 2, tooMany = GhostPathFile::kMaxPoses + 1, none = 0;
  const float nan = std::numeric_limits<float>::quiet_NaN(), negative = -1.0f;
  const float zeroTurn[4] = {0, 0, 0, 0};
  std::string flipped = good;
  // One bit changes and the length stays right, so the check is what has to notice it.
  flipped[good.size() / 2] ^= 0x10;
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // Ten poses make 20 + 280 + 8 = 308 bytes. The cases with a wrong length are not sealed again
  // and still expect "cut short", so the length must be judged before the check. A file that is
  // too long gets the same reason as one that is too short.
  const Case cases[] = {
      {"empty", "", "not a ghost path"},
      {"another kind of file", "glidefall-replay 1\n" + good, "not a ghost path"},
      {"cut in its header", good.substr(0, 14), "not a ghost path"},
      {"cut short by a byte", good.substr(0, good.size() - 1), "cut short"},
      {"one pose missing", good.substr(0, good.size() - 8 - 28) + good.substr(good.size() - 8), "cut short"},
      {"a byte changed", flipped, "does not match"},
      {"grown by a byte", good + "x", "cut short"},
      {"another version", with(8, &version2, 4), "version 2"},
      {"no poses", with(12, &none, 4), "0 poses"},
      {"too many poses", with(12, &tooMany, 4), "poses"},
      {"a distance of NaN", with(16, &nan, 4), "distance"},
      {"a negative distance", with(16, &negative, 4), "distance"},
      {"a position of NaN", with(20 + 28 * 3 + 4, &nan, 4), "finite"},
      {"a rotation of nothing", with(20 + 28 * 5 + 12, zeroTurn, 16), "rotation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with two poses in it, so the empty list checked below proves that a refusal clears
    // what the caller had.
    GhostPath out = StraightPath(2);
    std::string error;
    EXPECT_FALSE(GhostPathFile::Decode(c.bytes, out, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(out.poses.empty()) << "nothing of a refused file is kept";
  }
  GhostPath out;
  std::string error;
  EXPECT_TRUE(GhostPathFile::Decode(good, out, error)) << error;
}

TEST(RecordGhostFile, ThePathIsReadBetweenStepsAndStaysAtItsEnds) {
  const GhostPath p = StraightPath(5);
  struct Case {
    double step;
    Vector3 expected;
  };
  const Vector3 last = p.poses.back().position;
  // Step 2.25 is three quarters of pose 2 and one quarter of pose 3. Steps before 0 stay at the
  // first pose, and steps past 4, the last index, stay at the last one: 4.5 does not run on beyond
  // the end.
  for (const Case& c : {Case{-3, p.poses[0].position}, Case{0, p.poses[0].position}, Case{2, p.poses[2].position},
                        Case{2.25, p.poses[2].position * 0.75f + p.poses[3].position * 0.25f}, Case{4, last},
                        Case{4.5, last}, Case{1e9, last}}) {
    SCOPED_TRACE(c.step);
    const GhostPose at = p.At(c.step);
    EXPECT_NEAR(glm::distance(at.position, c.expected), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(at.rotation), 1.0f, 1e-5f);
  }
  EXPECT_NEAR(glm::dot(p.At(1.5).rotation, glm::slerp(p.poses[1].rotation, p.poses[2].rotation, 0.5f)), 1.0f, 1e-6f);
}

// ---------------------------------------------------------------- in the game

class RecordGhostGame : public GameFlowFixture {
 public:
  // The path and the option are static and outlive the scene, so they are cleared here or the next
  // test would start with them.
  void TearDown() override {
    GameFlowFixture::TearDown();
    RecordGhost::pathFile.clear();
    RecordGhost::option.reset();
  }

  /// A fresh store on level `level` with a record of `record`, the ghost's
  /// path file in the test's folder; the game is not started yet.
  void Fresh(int level, float record) {
    // TearDown also clears the path and the option, so whatever a test wants in them has to be set
    // after this call.
    TearDown();
    SetUp();
    RecordGhost::pathFile = dir.path / "record_ghost.bin";
    // A fixed seed, so that two runs started this way meet the same random numbers.
    Random::InitState(7);
    SavedKeys::LevelIdText.Write(level);
    // With a record of 0 the keys stay unwritten, as for a player who has none yet.
    if (record > 0) {
      SavedKeys::RecordDistance.Write(record);
      SavedKeys::RecordPosY.Write(5.0f);
      SavedKeys::RecordPosZ.Write(600.0f);
    }
  }
  /// Starts the game on the store as it is.
  void LoadGame() {
    Load();
    // Both pointers belong to the scene just loaded and have to be fetched again after every load.
    ghost = RecordGhost::instance;
    ASSERT_NE(ghost, nullptr);
    fly = ControllerFly::controller;
    ASSERT_NE(fly, nullptr);
  }
  void Restart(int level, float record) {
    Fresh(level, record);
    LoadGame();
  }

  /// Starts the run and plays it untouched in frames from `nextFrame` until it
  /// has ended and the end sequence has judged the record; `eachFrame` runs
  /// after every frame from the take-off on.
  void FlyToTheEnd(const std::function<double()>& nextFrame, const std::function<void()>& eachFrame = nullptr) {
    StartRun();
    double clock = 0;
    double endedAt = -1;
    // Goes on for 1.5 s after the run has left the Game state, because the record is judged and
    // saved in the end sequence. The limit of 60 s ends a run that does not finish, and the check
    // below then reports it.
    while (clock < 60 && (endedAt < 0 || clock - endedAt < 1.5)) {
      HoldToGlide();
      Frame(nextFrame());
      clock += Time::unscaledDeltaTime;
      if (endedAt < 0 && wg().state != GameState::Game) endedAt = clock;
      if (fly->onFly && eachFrame) eachFrame();
    }
    ASSERT_GE(endedAt, 0) << "the run never ended";
  }

  GameObject* Ghost() const { return ghost->ghost; }
  /// From the take-off the finger is held still at the screen's centre: a long straight glide.
  void HoldToGlide() {
    // Presses once and then holds: while the button is down no new press is sent, so the glide is
    // one unbroken touch.
    if (fly->onFly && !Input::GetMouseButton(0)) Input::PointerDown(Vector2(Screen::width * 0.5f, Screen::height * 0.5f));
  }

  TempFolder dir;
  RecordGhost* ghost = nullptr;
  ControllerFly* fly = nullptr;
};

double At60() { return 1.0 / 60.0; }

TEST_F(RecordGhostGame, ARecordFlightIsSavedFromTakeOffToRestWithoutGrowingInPlay) {
  Restart(3, 0);
  // Taken before the flight and compared after it: an equal capacity means that the list of poses
  // did not have to grow while playing.
  const size_t reserved = ghost->flight().capacity();
  EXPECT_GE(reserved, RecordGhost::kReservedPoses);
  Vector3 takeOff{0};
  FlyToTheEnd(At60, [&] {
    // A zero vector stands for "not yet taken", so the position is kept from the first frame in
    // the air.
    if (takeOff == Vector3(0)) takeOff = fly->startJumpPos;
  });
  EXPECT_EQ(ghost->flight().capacity(), reserved) << "recording allocated in play";
  EXPECT_FALSE(Ghost()->activeSelf()) << "no ghost before the first record";

  GhostPath saved;
  std::string error;
  ASSERT_TRUE(GhostPathFile::Read(RecordGhost::pathFile, saved, error)) << error;
  EXPECT_FLOAT_EQ(saved.distance, SavedKeys::RecordDistance.Read());
  ASSERT_GT(saved.poses.size(), 150u) << "a glide of a few seconds at 50 steps a second";
  EXPECT_EQ(saved.poses.front().position, takeOff) << "it starts at the take-off";
  // It ends at rest where the record marker goes.
  EXPECT_FLOAT_EQ(saved.poses.back().position.z, SavedKeys::RecordPosZ.Read());
  // The record marker is saved 0.2 below the place where the flight came to rest.
  EXPECT_FLOAT_EQ(saved.poses.back().position.y - 0.2f, SavedKeys::RecordPosY.Read());
  // The last two steps lie close together, so the recording went on until the flight had all but
  // stopped and did not break off in mid-air.
  EXPECT_LT(glm::distance(saved.poses[saved.poses.size() - 2].position, saved.poses.back().position), 0.5f);
}

TEST_F(RecordGhostGame, AMissingOrDamagedPathMeansNoGhostAndOneLogLine) {
  const std::string good = GhostPathFile::Encode(StraightPath(400));
  struct Case {
    const char* name;
    std::string bytes;  // "" = no file
    const char* logged;
  };
  // The damaged file has one byte replaced and keeps its length, so it gets past the length test
  // and is caught by its check. The cut file fails on its length.
  for (const Case& c : {Case{"missing", "", "no path file"}, Case{"cut short", good.substr(0, good.size() / 2), "cut short"},
                        Case{"damaged", good.substr(0, 40) + "!" + good.substr(41), "damaged"}}) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    fs::remove(dir.path / "record_ghost.bin", ec);
    if (!std::string(c.bytes).empty()) WriteBytes(dir.path / "record_ghost.bin", c.bytes);
    Fresh(3, 300.0f);
    // Created after Fresh, whose SetUp silences the log, and before LoadGame, during which the
    // line is written.
    LogCapture log;
    LoadGame();
    EXPECT_EQ(log.Count("Record ghost"), 1);
    EXPECT_EQ(log.Count(c.logged), 1);
    EXPECT_TRUE(ghost->path().poses.empty());
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return fly->onFly; }, 10));
    Seconds(0.5);
    EXPECT_FALSE(Ghost()->activeSelf());
    EXPECT_EQ(log.Count("Record ghost"), 1) << "once, not every frame";
  }
}

TEST_F(RecordGhostGame, TheGhostFliesInStepWithTheTakeOffAtAnyFrameRateAndStopsAtTheEnd) {
  struct Rate {
    const char* name;
    double frame;
    bool uneven;
  };
  for (const Rate& r : {Rate{"60 fps", 1.0 / 60, false}, Rate{"30 fps", 1.0 / 30, false},
                        Rate{"120 fps", 1.0 / 120, false}, Rate{"uneven frames", 1.0 / 60, true}}) {
    SCOPED_TRACE(r.name);
    // The same untouched run twice, frame for frame: the first is the record, and
    // the second must find its ghost exactly where it is itself drawn.
    std::mt19937 rng;
    std::uniform_real_distribution<double> spread(0.5, 1.5);
    // Uneven frames last from half to one and a half times the nominal length, so steps and frames
    // drift against each other.
    auto frames = [&] { return r.uneven ? r.frame * spread(rng) : r.frame; };
    std::error_code ec;
    fs::remove(dir.path / "record_ghost.bin", ec);
    Restart(3, 0);
    // Seeded right before the flight, and with the same number again for the second one, so both
    // runs get the same row of frame lengths. Any other draw in between would let them drift
    // apart.
    rng.seed(11);
    FlyToTheEnd(frames);
    GhostPath record;
    std::string error;
    ASSERT_TRUE(GhostPathFile::Read(RecordGhost::pathFile, record, error)) << error;

    Restart(3, record.distance);
    ASSERT_EQ(ghost->path().poses.size(), record.poses.size());
    rng.seed(11);
    int compared = 0;
    bool shownBeforeTakeOff = false;
    StartRun();
    double clock = 0;
    while (clock < 60 && wg().state == GameState::Game) {
      HoldToGlide();
      Frame(frames());
      clock += Time::unscaledDeltaTime;
      if (!fly->onFly) {
        shownBeforeTakeOff = shownBeforeTakeOff || Ghost()->activeSelf();
        continue;
      }
      ASSERT_TRUE(Ghost()->activeSelf());
      // Compared with the drawn position, which lies between two physics steps when the frame
      // does. A ghost that moved in whole steps would be off by part of a step at 120 fps.
      const float apart = glm::distance(Ghost()->transform.position(), fly->transform()->drawnPosition());
      ASSERT_LT(apart, 1e-3f) << "at step " << ghost->stepsSinceTakeOff() << ", frame " << compared;
      ++compared;
    }
    EXPECT_FALSE(shownBeforeTakeOff) << "the ghost comes out at the take-off";
    // Guards against a loop that compared hardly anything: at 60 fps more than 180 frames must
    // have been checked.
    EXPECT_GT(compared, 3.0 / r.frame) << "three seconds of glide at least";
    // Past the record flight's last step the ghost stays where it came to rest.
    ASSERT_TRUE(RunUntil([&] { return ghost->stepsSinceTakeOff() > static_cast<int>(record.poses.size()) + 20; }, 10));
    for (int i = 0; i < 5; ++i) {
      Frame(frames());
      EXPECT_EQ(Ghost()->transform.position(), record.poses.back().position);
    }
  }
}

TEST_F(RecordGhostGame, TheOptionTheSwitchAndTheTutorialLevelsTurnItOff) {
  struct Case {
    const char* name;
    int level;
    int savedSwitch;            // "s_ghost"
    std::optional<bool> option;  // --ghost
    bool shown;
  };
  // In the saved switch 0 means on, so a new player has the ghost without having chosen it, and 1
  // means off. A given option beats the switch, as the fourth case shows. The tutorial case has a
  // record, a good file and the switch on, so the level alone hides the ghost.
  const Case cases[] = {
      {"a new player", 3, 0, std::nullopt, true},  {"switched off", 3, 1, std::nullopt, false},
      {"--ghost off", 3, 0, false, false},         {"--ghost on over the switch", 3, 1, true, true},
      {"a tutorial level", 1, 0, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir.path / "record_ghost.bin", GhostPathFile::Encode(StraightPath(400)));
    Fresh(c.level, 300.0f);
    SavedKeys::SGhost.Write(c.savedSwitch);
    // Set after Fresh, which resets the option, and before the scene is loaded.
    RecordGhost::option = c.option;
    LoadGame();
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return fly->onFly; }, 20)) << "state " << static_cast<int>(wg().state);
    Seconds(0.5);
    EXPECT_EQ(Ghost()->activeSelf(), c.shown);
    if (c.shown) {
      ASSERT_NE(ghost->bodyRenderer->mesh, nullptr) << "dressed as the character";
      // Pose 0 is the same for every length of path, so a path of one pose is enough to get the
      // take-off point, (0, 13, 6).
      EXPECT_GT(glm::distance(Ghost()->transform.position(), StraightPath(1).poses[0].position), 0.5f)
          << "it has left the take-off";
    }
  }
}

}  // namespace
