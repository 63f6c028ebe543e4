// The mixer and the audio facility on it: the switches silence or lower the
// mix, nothing started during a silence is heard after it, a crowd of effects
// stays in range, and the WAV file holds what was rendered.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/MixedAudio.h"
#include "platform/WavFile.h"

namespace {

constexpr int kRate = SoundBank::kRate;

// Summing in double keeps precision over many samples, and an empty clip gives 0 instead of a
// division by zero.
float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Successive calls on the same mixer continue the sound, so the tests also use this to let time
// pass. The sample count is cut to a whole number.
std::vector<float> Render(MixedAudio& a, float seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate));
  a.Render(out.data(), static_cast<int>(out.size()));
  return out;
}

TEST(Mixer, EveryEffectIsMadeAndSounds) {
  const SoundBank& bank = SoundBank::Shared();
  for (int e = 0; e < kSoundEffectCount; ++e) {
    SCOPED_TRACE(e);
    const std::vector<float>& clip = bank.Clip(static_cast<SoundEffect>(e));
    // Longer than 1/50 s, or 20 ms, and below under 2 s; the loudness check rejects a clip of the
    // right length that is silent.
    ASSERT_GT(clip.size(), static_cast<size_t>(kRate / 50));
    EXPECT_GT(Rms(clip), 0.01f);
    EXPECT_LT(clip.size(), static_cast<size_t>(kRate * 2)) << "an effect, not a tune";
  }
}

TEST(Mixer, SwitchesSilenceOrLowerTheMix) {
  struct Case {
    const char* name;
    std::function<void(MixedAudio&)> before;  // before the effect is started
    std::function<void(MixedAudio&)> after;   // after it was started
    // Limits on the case's loudness divided by the plain mix's. Where both are 0, every rendered
    // sample has to be exactly zero; the 0.05 for switching off during play leaves room for a
    // short fade.
    float lo, hi;                             // loudness against the plain mix
  };
  const Case cases[] = {
      {"plain", nullptr, nullptr, 0.99f, 1.01f},
      {"switched off", [](MixedAudio& a) { a.SetEnabled(false); }, nullptr, 0, 0},
      {"switched off while playing", nullptr, [](MixedAudio& a) { a.SetEnabled(false); }, 0, 0.05f},
      {"away", [](MixedAudio& a) { a.SetSuspended(true); }, nullptr, 0, 0},
      {"started away, heard back in front",
       [](MixedAudio& a) { a.SetSuspended(true); },
       [](MixedAudio& a) { a.SetSuspended(false); }, 0, 0},
      {"off and on again", [](MixedAudio& a) { a.SetEnabled(false); a.SetEnabled(true); }, nullptr, 0.99f, 1.01f},
      {"under an ad", [](MixedAudio& a) { a.SetDucked(true); }, nullptr, 0.2f, 0.3f},
  };
  // Built with the same calls as each case below, so the untouched "plain" case must come out at a
  // ratio of about 1. The check on the reference keeps the later division meaningful.
  MixedAudio plain;
  plain.Play(SoundEffect::Fanfare, 1, 1);
  plain.SetWind(0.8f, 1.2f);
  const float reference = Rms(Render(plain, 1.0f));
  ASSERT_GT(reference, 0.02f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MixedAudio a;
    if (c.before) c.before(a);
    a.Play(SoundEffect::Fanfare, 1, 1);
    // The wind is set in the same stretch as the effect, so after a start while away neither of
    // them may be heard once the game is back in front.
    a.SetWind(0.8f, 1.2f);
    if (c.after) c.after(a);
    const float loudness = Rms(Render(a, 1.0f)) / reference;
    EXPECT_GE(loudness, c.lo);
    EXPECT_LE(loudness, c.hi);
  }
}

TEST(Mixer, ACrowdOfEffectsStaysInRangeAndEnds) {
  MixedAudio a;
  // Asks for three times as many sounds as there are voices, with no rendering in between, cycling
  // through the effects while the second argument rises by 0.1 each time. The NaN request after it
  // must not spoil the output either.
  for (int i = 0; i < 3 * Mixer::kVoices; ++i) a.Play(static_cast<SoundEffect>(i % kSoundEffectCount), 0.5f + i * 0.1f, 1);
  a.Play(SoundEffect::Coin, NAN, 1);
  // A NaN sample fails this too, since any comparison with NaN is false.
  for (float v : Render(a, 0.5f)) ASSERT_LE(std::fabs(v), 1.0f);
  // With no wind, everything has ended within a few seconds.
  (void)Render(a, 5.0f);
  const std::vector<float> later = Render(a, 0.5f);
  EXPECT_EQ(Rms(later), 0.0f);
}

TEST(Mixer, ABurstOfOneEffectIsHeardOnceAndALaterOneAgain) {
  MixedAudio once, burst, apart;
  once.Play(SoundEffect::LandingThump, 1, 1);
  // Nothing is rendered between the ten requests, so they all fall on the same moment and must
  // sound exactly as loud as a single one.
  for (int i = 0; i < 10; ++i) burst.Play(SoundEffect::LandingThump, 1, 1);
  EXPECT_FLOAT_EQ(Rms(Render(burst, 0.3f)), Rms(Render(once, 0.3f)));
  apart.Play(SoundEffect::LandingThump, 1, 1);
  (void)Render(apart, 0.1f);
  apart.Play(SoundEffect::LandingThump, 1, 1);
  (void)Render(apart, 0.01f);
  // This mixer has rendered 0.3 s, by which time its one thump must be over. The other has
  // rendered only 0.11 s, so its first thump is still sounding when the second one joins it.
  EXPECT_EQ(once.ActiveVoices(), 0);
  EXPECT_EQ(apart.ActiveVoices(), 2) << "the second thump, 0.1 s later, sounds over the first";
}

TEST(Mixer, TheWavFileHoldsWhatWasRendered) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "glidefall_mixer_test.wav";
  const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, NAN};
  std::string error;
  ASSERT_TRUE(WavFile::WriteMono16(path.string(), samples, kRate, error)) << error;
  std::ifstream f(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // A 44-byte header and two bytes per sample: the 7 samples here give 58 bytes.
  ASSERT_EQ(bytes.size(), 44 + samples.size() * 2);
  // WAV numbers are little-endian, so the loop starts at the highest byte: 0E 00 00 00 reads as
  // 14, the data size expected at offset 40.
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return v;
  };
  // The casts to uint8_t stop a negative char from spreading its sign bits into the high byte.
  // Bytes 00 C0 make 0xC000, which is -16384, the value expected for -0.5.
  auto s16 = [&](size_t i) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[44 + i * 2]) | static_cast<uint8_t>(bytes[45 + i * 2]) << 8);
  };
  EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
  EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
  EXPECT_EQ(u32(24), static_cast<uint32_t>(kRate));
  EXPECT_EQ(u32(40), samples.size() * 2);
  const int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, 0};  // clipped, NaN as silence
  // The tolerance of 1 accepts either rounding of a half step: 0.5 times 32767 is 16383.5.
  for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(s16(i), expected[i], 1) << "sample " << i;
  std::filesystem::remove(path);

  EXPECT_FALSE(WavFile::WriteMono16("/nonexistent-folder/x.wav", samples, kRate, error));
  EXPECT_NE(error.find("/nonexistent-folder/x.wav"), std::string::npos);
}

}  // namespace
