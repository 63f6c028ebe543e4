// --audio-out: a headless flight rendered to a WAV file whose loud parts line
// up with the launch, the glide and the landing, at any frame rate; quiet in
// the menu before it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/Session.h"
#include "app/tests/WavReading.h"
#include "engine/Log.h"
#include "flight/ControllerFly.h"
#include "game/WorldGeneration.h"
#include "platform/SoundBank.h"

namespace {

TEST(AudioOut, AFlightIsHeardAtItsLaunchGlideAndLanding) {
  Log::SetQuiet(true);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "glidefall-audio-out-test";
  for (int fps : {60, 30, 120}) {
    SCOPED_TRACE(fps);
    std::filesystem::remove_all(folder);
    AppOptions o;
    o.headless = true;
    o.fps = fps;
    o.autoplay = 1;
    o.frames = fps * 30;
    o.dataDir = folder.string();
    o.audioOut = (folder / "run.wav").string();
    Session s;
    std::string error;
    int code = 0;
    ASSERT_TRUE(s.Init(o, error, code)) << error;
    // The headless run, watching for the take-off and the end of the flight.
    const double dt = 1.0 / fps;
    double clock = 0, takeOff = -1, end = -1;
    int f = 0;
    for (; !s.Done(f) && (end < 0 || clock < end + 1.0); ++f) {
      s.BeforeFrame(f, dt);
      s.loop.RunFrame(dt);
      s.RecordAudio(dt);
      s.AfterFrame();
      clock += dt;
      const ControllerFly* fly = ControllerFly::controller;
      if (takeOff < 0 && fly && fly->onFly && !fly->onJump) takeOff = clock;
      if (takeOff >= 0 && end < 0 && WorldGeneration::instance->state != GameState::Game) end = clock;
    }
    (void)s.Finish();  // the bot's run is cut short after the landing; the file is written all the same
    ASSERT_TRUE(std::filesystem::exists(o.audioOut));
    ASSERT_GT(takeOff, 1.0);
    ASSERT_GT(end, takeOff + 1.0);
    const std::vector<float> wav = ReadWav(o.audioOut);
    EXPECT_NEAR(static_cast<double>(wav.size()) / SoundBank::kRate, clock, 0.01) << "as long as the run";

    const float launch = Rms(wav, takeOff - 0.1, takeOff + 0.3);
    const float glide = Rms(wav, takeOff + 0.6, end - 1.5);
    const float landing = Rms(wav, end - 1.5, end + 0.5);
    EXPECT_LT(Rms(wav, 0, 1.0), 0.001f) << "the menu is quiet";
    EXPECT_GT(launch, 0.05f) << "the whoosh of the take-off";
    EXPECT_GT(glide, 0.005f) << "the wind of the glide";
    EXPECT_GT(launch, glide * 1.5f);
    EXPECT_GT(landing, glide) << "the landing";
    // Nothing before the take-off is as loud as it.
    for (double t = 0; t + 0.1 < takeOff - 0.1; t += 0.1) ASSERT_LT(Rms(wav, t, t + 0.1), launch) << "at " << t << " s";
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
