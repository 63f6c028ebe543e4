// While the game is away (focus lost, minimised, in the background) nothing
// is heard, not even what was asked for meanwhile, and the saved progress is
// folded into its file, where a power cut cannot roll it back.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Session.h"
#include "app/tests/WavReading.h"
#include "engine/AppFocus.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "platform/Audio.h"
#include "platform/Services.h"
#include "platform/SqliteStore.h"

namespace {

// Steps a headless Session by hand so that focus can be lost and regained between two chosen
// frames. Frames moves the caller's counter f on by n, so successive calls continue one timeline,
// and at 60 frames per second 30 frames make 0.5 s of the WAV. AppFocus is shared by the whole
// process, so both tests reset it before they end.
void Frames(Session& s, int& f, int n) {
  for (int end = f + n; f < end; ++f) {
    s.BeforeFrame(f);
    s.loop.RunFrame(1.0 / 60.0);
    s.RecordAudio(1.0 / 60.0);
  }
}

TEST(Away, NothingIsHeard) {
  Log::SetQuiet(true);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "glidefall-audio-away-test";
  std::filesystem::remove_all(folder);
  AppOptions o;
  o.headless = true;
  // Exactly the sum of the calls below: 30 + 6 + 24 + 30 + 30.
  o.frames = 120;
  o.dataDir = folder.string();
  o.audioOut = (folder / "away.wav").string();
  Session s;
  std::string error;
  int code = 0;
  ASSERT_TRUE(s.Init(o, error, code)) << error;
  int f = 0;
  auto frames = [&](int n) { Frames(s, f, n); };
  frames(30);
  Services::audio().Play(SoundEffect::Fanfare);
  frames(6);
  AppFocus::Leave();
  frames(24);  // the fanfare would still ring here
  Services::audio().Play(SoundEffect::LossSting);
  frames(30);
  AppFocus::Return();
  frames(30);
  (void)s.Finish();
  const std::vector<float> wav = ReadWav(o.audioOut);
  // The fanfare starts at frame 30 (0.5 s), focus goes at frame 36 (0.6 s) and returns at frame 90
  // (1.5 s). The silent stretch is measured from 0.65 s, which leaves 0.05 s for the sound to
  // stop.
  EXPECT_GT(Rms(wav, 0.5, 0.6), 0.05f);
  EXPECT_EQ(Rms(wav, 0.65, 1.5), 0.0f) << "away";
  EXPECT_EQ(Rms(wav, 1.5, 2.0), 0.0f) << "what was asked for while away is not heard after";
  AppFocus::Reset();
  std::filesystem::remove_all(folder);
}

TEST(Away, TheProgressIsFoldedIntoItsFile) {
  Log::SetQuiet(true);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "glidefall-away-store-test";
  std::filesystem::remove_all(folder);
  AppOptions o;
  o.headless = true;
  o.frames = 60;
  o.dataDir = folder.string();
  Session s;
  std::string error;
  int code = 0;
  ASSERT_TRUE(s.Init(o, error, code)) << error;
  auto* store = dynamic_cast<SqliteStore*>(&PlayerPrefs::backend());
  ASSERT_NE(store, nullptr);
  int f = 0;
  Frames(s, f, 10);
  for (int i = 0; i < 20; ++i) PlayerPrefs::SetInt("DiamantCount", i);
  Frames(s, f, 1);
  // Without a log that has grown first, the check after leaving would prove nothing.
  ASSERT_GT(store->pendingLogFrames(), 5) << "play does not fold the log";
  AppFocus::Leave();
  // The fold is looked for after one more frame, not straight after Leave.
  Frames(s, f, 1);
  EXPECT_LE(store->pendingLogFrames(), 1);
  AppFocus::Return();
  AppFocus::Reset();
  std::filesystem::remove_all(folder);
}

}  // namespace
