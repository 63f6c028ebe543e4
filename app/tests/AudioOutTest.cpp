// --audio-out: a headless flight rendered to a WAV file whose loud parts line
// up with the launch, the glide and the landing, at any frame rate; quiet in
// the menu before it, and silent while the game is away.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/Session.h"
#include "engine/AppFocus.h"
#include "engine/Log.h"
#include "flight/ControllerFly.h"
#include "game/WorldGeneration.h"
#include "platform/Audio.h"
#include "platform/Services.h"
#include "platform/SoundBank.h"

namespace {

std::vector<float> ReadWav(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<float> out;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2)
    out.push_back(static_cast<float>(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                          static_cast<uint8_t>(bytes[i + 1]) << 8)) /
                  32767.0f);
  return out;
}

// Loudness of the samples between two moments (seconds).
float Rms(const std::vector<float>& s, double from, double to) {
  const size_t a = static_cast<size_t>(std::max(0.0, from) * SoundBank::kRate);
  const size_t b = std::min(s.size(), static_cast<size_t>(std::max(0.0, to) * SoundBank::kRate));
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
  return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
}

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

TEST(AudioOut, NothingIsHeardWhileTheGameIsAway) {
  Log::SetQuiet(true);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "glidefall-audio-away-test";
  std::filesystem::remove_all(folder);
  AppOptions o;
  o.headless = true;
  o.frames = 120;
  o.dataDir = folder.string();
  o.audioOut = (folder / "away.wav").string();
  Session s;
  std::string error;
  int code = 0;
  ASSERT_TRUE(s.Init(o, error, code)) << error;
  auto frames = [&s, f = 0](int n) mutable {
    for (int end = f + n; f < end; ++f) {
      s.BeforeFrame(f);
      s.loop.RunFrame(1.0 / 60.0);
      s.RecordAudio(1.0 / 60.0);
    }
  };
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
  EXPECT_GT(Rms(wav, 0.5, 0.6), 0.05f);
  EXPECT_EQ(Rms(wav, 0.65, 1.5), 0.0f) << "away";
  EXPECT_EQ(Rms(wav, 1.5, 2.0), 0.0f) << "what was asked for while away is not heard after";
  AppFocus::Reset();
  std::filesystem::remove_all(folder);
}

}  // namespace
