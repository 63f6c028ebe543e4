/*
 * Checks the tuning store from three sides: typed reads by dotted path, loading from text or file,
 * and the built-in values that show through when a document leaves something out or is refused.
 * Tests load a document into their own Tuning, read it back with a default that would reveal a
 * miss, and compare. The spdlog default logger is process-wide state, so tests swap in a capture
 * first and count error lines in it. Shipped values come from data/tuning.json, found through
 * GLIDEFALL_SOURCE_DIR.
 */
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "engine/Tuning.h"

namespace {

// Captures the engine log while alive, so a test can see which error lines were written.
class LogCapture {
 public:
  // The sink keeps only the latest 64 lines, so a test that logs more would lose its oldest ones
  // and undercount. The old logger is saved before the body replaces it.
  LogCapture() : previous_(spdlog::default_logger()), sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink_));
  }
  // Runs even when an ASSERT leaves the test early, so later tests do not log into this sink.
  ~LogCapture() { spdlog::set_default_logger(previous_); }
  std::vector<std::string> Lines() { return sink_->last_formatted(); }
  // Plain substring matching on formatted lines, which include the level name: the word
  // "flight.speed" would also count a line about "flight.speedFly".
  int ErrorLinesMentioning(const std::string& word) {
    int n = 0;
    for (const auto& l : sink_->last_formatted())
      if (l.find("error") != std::string::npos && l.find(word) != std::string::npos) ++n;
    return n;
  }


 private:
  std::shared_ptr<spdlog::logger> previous_;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

// Loads a document that must parse.
void Load(Tuning& tuning, const char* text) {
  // ASSERT_TRUE returns from this helper only; the calling test carries on after a failed load,
  // though it is marked failed.
  const TuningLoadResult r = tuning.LoadString(text, "test.json");
  ASSERT_TRUE(r.ok) << r.error;
}

const char* kDocument = R"({
  "flight": {
    "speed": 4.5,
    "turns": 3,
    "wholeFloat": 7.0,
    "steer": true,
    "title": "glide",
    "tint": "#FF8000",
    "tintAlpha": "#00FF0080",
    "shade": [0.25, 0.5, 0.75],
    "spawn": [1, -2, 3.5],
    "jumpAnimationCurve": {"keys": [[0, 0, 0, 0], [2, 4, 1, 1]]},
    "pairs": [[0, 0], [1, 2], [2, 4]],
    "flat": 0.8,
    "steps": {"keys": [[0, 1, 0, "inf"], [1, 5, 0, 0]]}
  },
  "biomes": [{"length": 10}, {"length": 25.5}]
})";

TEST(Tuning, ReadsNestedValuesOfEveryKind) {
  LogCapture log;
  Tuning tuning;
  Load(tuning, kDocument);
  EXPECT_FLOAT_EQ(tuning.Float("flight.speed", 0), 4.5f);
  // A whole JSON number is accepted by Float, and the next two lines show Int taking both 3 and
  // 7.0; a fraction such as 2.5 is refused further down.
  EXPECT_FLOAT_EQ(tuning.Float("flight.turns", 0), 3.0f);  // whole numbers are numbers too
  EXPECT_EQ(tuning.Int("flight.turns", 0), 3);
  EXPECT_EQ(tuning.Int("flight.wholeFloat", 0), 7);
  EXPECT_TRUE(tuning.Bool("flight.steer", false));
  EXPECT_EQ(tuning.String("flight.title", ""), "glide");
  // Hex pairs are divided by 255, so 80 gives 128/255. Six digits, or a list of three, leave alpha
  // at 1; eight digits set it from the last pair.
  EXPECT_EQ(tuning.Color("flight.tint", Color::Black()), Color(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(tuning.Color("flight.tintAlpha", Color::Black()), Color(0, 1, 0, 128 / 255.0f));
  EXPECT_EQ(tuning.Color("flight.shade", Color::Black()), Color(0.25f, 0.5f, 0.75f, 1));
  EXPECT_EQ(tuning.Vector3("flight.spawn", Vector3(0)), Vector3(1, -2, 3.5f));
  EXPECT_FLOAT_EQ(tuning.Float("biomes.1.length", 0), 25.5f);
  EXPECT_TRUE(tuning.Has("biomes.0"));

  const AnimationCurve jump = tuning.Curve("flight.jumpAnimationCurve", AnimationCurve());
  // Halfway between the keys (0, 0) and (2, 4), the cubic gives 2 from the values, and the
  // arriving slope of 1 over a span of 2 takes off 0.125 x 2, leaving 1.75.
  EXPECT_NEAR(jump.Evaluate(1), 1.75f, 1e-5f);
  const AnimationCurve pairs = tuning.Curve("flight.pairs", AnimationCurve());
  EXPECT_NEAR(pairs.Evaluate(0.5f), 1, 1e-5f);  // smooth tangents on a straight run stay straight
  EXPECT_FLOAT_EQ(tuning.Curve("flight.flat", AnimationCurve()).Evaluate(123), 0.8f);
  const AnimationCurve steps = tuning.Curve("flight.steps", AnimationCurve());
  // The "inf" slope makes a step: the value stays 1 right up to the second key, and at time 1
  // exactly it is already 5.
  EXPECT_EQ(steps.Evaluate(0.9f), 1);
  EXPECT_EQ(steps.Evaluate(1), 5);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(Tuning, MissingValuesGiveDefaultsQuietly) {
  LogCapture log;
  Tuning tuning;
  Load(tuning, kDocument);
  const AnimationCurve fallback = AnimationCurve::Linear(0, 1, 1, 2);
  // Each path misses differently: an absent key, a step below a plain number, an index past the
  // two biomes, a non-numeric index, and empty segments. These count as absence rather than a
  // wrong kind, hence the silent log.
  for (const char* path : {"flight.missing", "nothing.at.all", "flight.speed.deeper", "biomes.7.length",
                           "biomes.x", "flight.", ".flight", ""}) {
    EXPECT_FALSE(tuning.Has(path)) << path;
    EXPECT_EQ(tuning.Float(path, 2.5f), 2.5f) << path;
    EXPECT_EQ(tuning.Int(path, -4), -4) << path;
    EXPECT_EQ(tuning.String(path, "d"), "d") << path;
    EXPECT_EQ(tuning.Curve(path, fallback), fallback) << path;
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST(Tuning, WrongKindIsAnErrorLineAndTheDefault) {
  LogCapture log;
  Tuning tuning;
  // The entries are valid JSON that fails at the typed read. For instance 10000000000 exceeds a
  // 32-bit int, 1e300 fits a double but not a float, flag is a number rather than a bool, and
  // curveTwice has two keys at time 0.
  Load(tuning, R"({"a": {"text": "fast", "num": 2.5, "big": 10000000000, "huge": 1e300, "obj": {}, "flag": 1,
           "list": [1, 2], "badHex": "#12345G", "shortHex": "#123",
           "curveEmpty": [], "curveShape": [[0, 1, 2]], "curveTwice": [[0, 1], [0, 2]],
           "curveTangent": {"keys": [[0, 1, "steep", 0]]}, "curveNoKeys": {"points": []}}})");
  struct Case {
    const char* path;
    // Held as a function so that the read, and its log line, happens after the loop has taken the
    // earlier count.
    std::function<bool()> givesDefault;
  };
  // The value 9 appears in none of the curve entries, so a partly parsed curve could not pass for
  // the fallback.
  const AnimationCurve fallback = AnimationCurve::Constant(0, 1, 9);
  const Case cases[] = {
      {"a.text", [&] { return tuning.Float("a.text", 1.5f) == 1.5f; }},
      {"a.huge", [&] { return tuning.Float("a.huge", 1.5f) == 1.5f; }},
      {"a.num", [&] { return tuning.Int("a.num", 7) == 7; }},
      {"a.big", [&] { return tuning.Int("a.big", 7) == 7; }},
      {"a.obj", [&] { return tuning.Int("a.obj", 7) == 7; }},
      {"a.flag", [&] { return tuning.Bool("a.flag", false) == false; }},
      {"a.num", [&] { return tuning.String("a.num", "s") == "s"; }},
      {"a.list", [&] { return tuning.Vector3("a.list", Vector3(5)) == Vector3(5); }},
      {"a.list", [&] { return tuning.Color("a.list", Color::Clear()) == Color::Clear(); }},
      {"a.badHex", [&] { return tuning.Color("a.badHex", Color::Clear()) == Color::Clear(); }},
      {"a.shortHex", [&] { return tuning.Color("a.shortHex", Color::Clear()) == Color::Clear(); }},
      {"a.text", [&] { return tuning.Curve("a.text", fallback) == fallback; }},
      {"a.curveEmpty", [&] { return tuning.Curve("a.curveEmpty", fallback) == fallback; }},
      {"a.curveShape", [&] { return tuning.Curve("a.curveShape", fallback) == fallback; }},
      {"a.curveTwice", [&] { return tuning.Curve("a.curveTwice", fallback) == fallback; }},
      {"a.curveTangent", [&] { return tuning.Curve("a.curveTangent", fallback) == fallback; }},
      {"a.curveNoKeys", [&] { return tuning.Curve("a.curveNoKeys", fallback) == fallback; }},
  };
  for (const Case& c : cases) {
    // Some paths are read twice as different kinds, so the check is on growth: a.num as a string
    // starts from the line left by a.num as an int and must reach two.
    const int before = log.ErrorLinesMentioning(c.path);
    EXPECT_TRUE(c.givesDefault()) << c.path;
    EXPECT_EQ(log.ErrorLinesMentioning(c.path), before + 1) << c.path << " wrote no error line";
  }
}

TEST(Tuning, MalformedTextIsReportedWithItsPositionAndKeepsEarlierValues) {
  LogCapture log;
  Tuning tuning;
  Load(tuning, R"({"flight": {"speed": 4}})");
  const TuningLoadResult r = tuning.LoadString("{\n  \"flight\": {\n    \"speed\": 4,,\n  }\n}", "bad.json");
  ASSERT_FALSE(r.ok);
  EXPECT_NE(r.error.find("bad.json"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("line 3, column 16"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("byte 31"), std::string::npos) << r.error;
  EXPECT_EQ(tuning.Float("flight.speed", 0), 4);

  // This is well-formed JSON, so the refusal comes from the rule that the top level must be an
  // object.
  const TuningLoadResult top = tuning.LoadString("[1, 2]", "list.json");
  ASSERT_FALSE(top.ok);
  EXPECT_NE(top.error.find("list.json"), std::string::npos) << top.error;
  EXPECT_NE(top.error.find("object"), std::string::npos) << top.error;

  const TuningLoadResult cut = tuning.LoadString("{\"a\": [1, 2", "cut.json");
  ASSERT_FALSE(cut.ok);
  EXPECT_NE(cut.error.find("line 1"), std::string::npos) << cut.error;
  EXPECT_EQ(tuning.Float("flight.speed", 0), 4);
}

TEST(Tuning, FilesAreReadAndABadOneFallsBackToDefaults) {
  LogCapture log;
  Tuning tuning;
  // The process id keeps test processes running at the same time out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("tuning_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string good = (dir / "good.json").string(), bad = (dir / "bad.json").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load below.
  std::ofstream(good) << R"({"flight": {"speed": 6}})";
  std::ofstream(bad) << "{\"flight\": }";

  Tuning fresh;
  EXPECT_FALSE(fresh.LoadOrUseDefaults(bad));
  EXPECT_EQ(log.ErrorLinesMentioning("bad.json"), 1);
  // The caller's 3 comes back because flight.speed has no built-in value, unlike flight.speedFly
  // used further down.
  EXPECT_EQ(fresh.Float("flight.speed", 3), 3);

  const TuningLoadResult missing = fresh.LoadFile((dir / "none.json").string());
  ASSERT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("none.json"), std::string::npos);

  // The same object loads a good file after two failures, so a refusal must leave it usable.
  ASSERT_TRUE(fresh.LoadFile(good).ok);
  EXPECT_EQ(fresh.Float("flight.speed", 3), 6);
  std::filesystem::remove_all(dir);
}

TEST(Tuning, ShippedTuningFileLoads) {
  LogCapture log;
  Tuning tuning;
  const char* root = std::getenv("GLIDEFALL_SOURCE_DIR");
  // The environment variable, read at run time, wins over the path compiled in under the same
  // name.
  const std::string path = std::string(root ? root : GLIDEFALL_SOURCE_DIR) + "/data/tuning.json";
  const TuningLoadResult r = tuning.LoadFile(path);
  EXPECT_TRUE(r.ok) << r.error;
}

}  // namespace

namespace {

std::string ShippedPath() {
  const char* root = std::getenv("GLIDEFALL_SOURCE_DIR");
  return std::string(root ? root : GLIDEFALL_SOURCE_DIR) + "/data/tuning.json";
}

}  // namespace

// Whatever a tuning file holds, loading it gives an error message or values,
// never an exception or a crash, and a refused file leaves the shipped values.
TEST(Tuning, HostileFilesAreRefusedWithAMessage) {
  LogCapture log;
  // The brackets balance, so the text is valid JSON and only the depth limit can refuse it.
  const std::string deep = "{\"world\": {\"sets\": {\"standard\": " + std::string(60000, '[') + std::string(60000, ']') + "}}}";
  struct Case {
    const char* what;
    std::string text;
    const char* says;
  };
  // The binary case passes its length of 4 because its leading zero byte would otherwise end the
  // string at once. The bare 1e999 must be reported as an overflow, not as a top level that is no
  // object.
  const Case cases[] = {
      {"a number beyond a double", "1e999", "overflow"},
      {"a value beyond a double", R"({"flight": {"speedFly": -1e999}})", "overflow"},
      {"nesting 60000 deep inside a list", deep, "nested deeper"},
      {"nothing at all", "", "line 1"},
      {"binary junk", std::string("\x00\xff\xfe{", 4), "syntax error"},
  };
  for (const Case& c : cases) {
    Tuning t;
    const TuningLoadResult r = t.LoadString(c.text, "hostile.json");
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.error.find("hostile.json"), std::string::npos) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.what << ": " << r.error;
    // The nested text is over 120000 bytes, so a message that quoted its input whole would fail
    // here.
    EXPECT_LT(r.error.size(), 400u) << c.what;
    // The two defaults differ on purpose: if the built-in speedFly were absent, 0 would meet -1
    // and the check would fail.
    EXPECT_EQ(t.Float("flight.speedFly", 0.0f), Tuning().Float("flight.speedFly", -1.0f)) << c.what;
  }
  // Nesting within the bound still loads.
  Tuning t;
  // Forty lists inside the object make 41 levels.
  EXPECT_TRUE(t.LoadString("{\"a\": " + std::string(40, '[') + std::string(40, ']') + "}", "ok.json").ok);
}

// The shipped values are the built-in defaults: a file that leaves values
// out (or none at all) plays the shipped game, and a wrong value gives the
// shipped one.
TEST(Tuning, WhatAFileLeavesOutKeepsItsShippedValue) {
  LogCapture log;
  Tuning shipped;
  ASSERT_TRUE(shipped.LoadFile(ShippedPath()).ok);
  EXPECT_EQ(Tuning().document(), shipped.document()) << "the built-in values differ from data/tuning.json";
  Tuning cleared;
  Load(cleared, R"({"flight": {"speedFly": 99}})");
  // Clear returns to the built-in values, not to an empty document, so the loaded 99 must be gone.
  cleared.Clear();
  EXPECT_EQ(cleared.document(), shipped.document());

  struct Case {
    const char* what;
    const char* text;
  };
  // The targets case must merge below section level: field is compared whole, so its other keys
  // have to survive, and the test passes only while the shipped columns value is 7 as well.
  const Case cases[] = {
      {"an empty file", "{}"},
      {"no flight or world section", R"({"targets": {"field": {"columns": 7}}})"},
      {"one value changed", R"({"flight": {"cameraFov": 70}})"},
  };
  for (const Case& c : cases) {
    Tuning t;
    Load(t, c.text);
    for (const char* section : {"flight", "world", "targets"})
      for (const auto& [key, value] : shipped.document()[section].items()) {
        // Excuses just the value one case changes on purpose; any cameraFov other than 70 still
        // goes through the comparison.
        if (std::string(section) == "flight" && key == "cameraFov" && t.document()[section][key] == 70) continue;
        EXPECT_EQ(t.document()[section][key], value) << c.what << ": " << section << "." << key;
      }
  }
  Tuning wrong;
  Load(wrong, R"({"flight": {"speedFly": "fast", "rampColor": 3}})");
  // Both keys must exist in the shipped file, since the reads below pass different defaults on
  // each side and agree only when a shipped value is returned.
  ASSERT_TRUE(shipped.Has("flight.speedFly") && shipped.Has("flight.rampColor"));
  EXPECT_EQ(wrong.Float("flight.speedFly", 1.0f), shipped.Float("flight.speedFly", 2.0f));
  EXPECT_EQ(wrong.Color("flight.rampColor", Color::Black()), shipped.Color("flight.rampColor", Color::White()));
  EXPECT_EQ(log.ErrorLinesMentioning("flight.speedFly"), 1);
}
