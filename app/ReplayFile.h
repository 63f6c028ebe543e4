#pragma once
// A replay: everything needed to play a session again exactly, and what it
// must come to. A text file of lines:
//   glidefall-replay VERSION
//   {header: seed, cohort, the options that change play, screen size, progress snapshot}
//   then per frame the input events fed before it ('d|m|u X Y' pointer,
//   'k|r K' key down/up, 'a|b' away/back, 's W H' screen size), the frame
//   'f STEP CHECK' (its real step in seconds, exactly; a checksum of the
//   state after it), and 'e {digest}' when a scene load (a run) ended;
//   done FRAMES HASH   (a hash of every byte before this line)
// A file of another version, cut short or changed by hand is refused.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Fnv1a.h"
#include "engine/Input.h"
#include "engine/MathTypes.h"
#include "engine/PlayerPrefs.h"

/// The state that matters at the end of one run.
struct ReplayDigest {
  int run = 0;    ///< 1 for the first scene load of the session
  int frame = 0;  ///< the last frame of the run
  int level = 0;
  std::string outcome;  ///< "menu", "playing", "passed" or "lost"
  int32_t wallet = 0;
  float record = 0;
  float flightMoney = 0;
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  /// What differs from `other`, in words ("wallet 120 recorded, 118 now"), or empty.
  std::string Differences(const ReplayDigest& other) const;
};

struct ReplayFrame {
  double step = 0;  ///< real seconds
  uint64_t check = 0;
  uint32_t firstEvent = 0, eventCount = 0;
};

struct ReplayHeader {
  uint32_t seed = 12345;
  std::string cohort, ads = "available", rewarded = "complete", consent = "none", scene = "game";
  bool dev = false;
  int width = 540, height = 960;
  std::vector<StoredEntry> progress;
};

struct ReplayData {
  ReplayHeader header;
  std::vector<InputEvent> events;
  std::vector<ReplayFrame> frames;
  std::vector<ReplayDigest> digests;
  /// Screen sizes fed with the events ('s' lines), by event index.
  std::vector<std::pair<uint32_t, std::pair<int, int>>> screens;
};

class ReplayFile {
 public:
  static constexpr int kVersion = 1;

  /// Reads a whole replay; false with `error` saying what is wrong with it.
  [[nodiscard]] static bool Read(const std::string& path, ReplayData& out, std::string& error);
  [[nodiscard]] static bool Parse(const std::string& text, const std::string& name, ReplayData& out, std::string& error);

  /// Writes as the session goes; a failed open leaves `error` set.
  [[nodiscard]] bool Open(const std::string& path, const ReplayHeader& header, std::string& error);
  void WriteEvent(const InputEvent& e);
  void WriteScreen(int width, int height);
  void WriteFrame(double step, uint64_t check);
  void WriteDigest(const ReplayDigest& d);
  /// The closing line; false when the disk refused any of it.
  bool Close(int frames);
  bool isOpen() const { return file_ != nullptr; }
  ~ReplayFile();

 private:
  void Line(std::string_view text);
  std::FILE* file_ = nullptr;
  uint64_t hash_ = 0;
  bool failed_ = false;
};

/// FNV-1a over `size` bytes, continuing from `h`.
inline uint64_t ReplayHash(uint64_t h, const void* data, size_t size) { return Fnv1a(h, data, size); }
constexpr uint64_t kReplayHashStart = kFnv1aStart;
