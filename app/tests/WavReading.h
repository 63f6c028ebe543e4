/*
 * Turns a WAV file into float samples and measures how loud a span of them is, counting time at
 * SoundBank::kRate rather than at a rate read from the file.
 */
#pragma once
// Reading back the 16-bit mono WAV files of --audio-out in tests.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/SoundBank.h"

inline std::vector<float> ReadWav(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<float> out;
  // Samples are taken from byte 44 on, low byte first: 0x00 0x80 joins to 0x8000, which is -32768.
  // An odd last byte is dropped.
  for (size_t i = 44; i + 1 < bytes.size(); i += 2)
    out.push_back(static_cast<float>(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                          static_cast<uint8_t>(bytes[i + 1]) << 8)) /
                  32767.0f);
  return out;
}

// Loudness of the samples between two moments (seconds).
inline float Rms(const std::vector<float>& s, double from, double to) {
  const size_t a = static_cast<size_t>(std::max(0.0, from) * SoundBank::kRate);
  const size_t b = std::min(s.size(), static_cast<size_t>(std::max(0.0, to) * SoundBank::kRate));
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
  // A span that is empty or starts past the last sample gives 0 instead of dividing by zero.
  return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
}
