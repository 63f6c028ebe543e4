#pragma once
// Writes mono float samples (-1..1) as a 16-bit PCM WAV file.
#include <string>
#include <vector>

namespace WavFile {
/// False with `error` filled when the file cannot be written.
[[nodiscard]] bool WriteMono16(const std::string& path, const std::vector<float>& samples, int rate,
                               std::string& error);
}  // namespace WavFile
