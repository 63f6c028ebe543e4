#pragma once
// The game's readers of outside files, each fed one arbitrary input: the
// scripted input file, the tuning file, the strings file, the saved
// progress file (with its write-ahead log), the replay file and the record
// ghost's path file. libFuzzer drives them
// (tools/fuzz.sh TARGET SECONDS); the test suite replays the seed corpus and
// every input that once broke one (fuzz/corpus, fuzz/regressions).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Fuzz {

using Target = void (*)(const uint8_t* data, size_t size);

void ScriptFile(const uint8_t* data, size_t size);
void TuningFile(const uint8_t* data, size_t size);
void StringsFile(const uint8_t* data, size_t size);
/// The first four bytes give the length of the store file; the rest is its log.
void ProgressFile(const uint8_t* data, size_t size);
void ReplayFile(const uint8_t* data, size_t size);
void GhostFile(const uint8_t* data, size_t size);

/// The target of a name as tools/fuzz.sh and the corpus folders use it, or null.
Target Find(std::string_view name);

}  // namespace Fuzz
