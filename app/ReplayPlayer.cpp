/*
 * Feeds a recorded session back and compares the live state with the recording. Load,
 * MakeDataFolder and Options come first, in that order, then RestoreProgress once a store is
 * installed. Around each frame the recorded events go into Input and the first checksum mismatch
 * is noted; the end of a run turns that note, or a differing digest, into report_, which stops the
 * replay. Finish closes the last run and gives the exit code.
 */
#include "app/ReplayPlayer.h"

#include <cstdlib>
#include <fmt/format.h>

#include "app/ReplayState.h"
#include "engine/AppFocus.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

bool ReplayPlayer::Load(const std::string& path, std::string& error) {
  path_ = path;
  return ReplayFile::Read(path, data_, error);
}

// Call after MakeDataFolder: until then folder_ is empty, which Session takes as no folder given,
// and RestoreProgress would clear whatever store that opened.
AppOptions ReplayPlayer::Options(bool window) const {
  const ReplayHeader& h = data_.header;
  AppOptions o;
  o.headless = !window;
  o.seed = h.seed;
  o.cohort = h.cohort;
  o.ads = h.ads;
  o.rewarded = h.rewarded;
  o.consent = h.consent;
  o.scene = h.scene;
  o.devTools = h.dev;
  o.width = h.width;
  o.height = h.height;
  // Session::Done stops at this count, which keeps the unchecked frame indices in Step and
  // BeforeFrame in range.
  o.frames = frames();
  o.dataDir = folder_.string();
  return o;
}

bool ReplayPlayer::MakeDataFolder(std::string& error) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "glidefall-replay-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so pattern holds the real folder name afterwards.
  if (ec || !mkdtemp(pattern.data())) {
    error = "cannot make a temporary data folder for the replay";
    return false;
  }
  folder_ = pattern;
  return true;
}

void ReplayPlayer::RestoreProgress() const {
  KeyValueStore& store = PlayerPrefs::backend();
  store.DeleteAll();
  for (const StoredEntry& e : data_.header.progress) {
    if (const int32_t* i = std::get_if<int32_t>(&e.second)) store.SetInt(e.first, *i);
    else if (const float* f = std::get_if<float>(&e.second)) store.SetFloat(e.first, *f);
    else store.SetString(e.first, std::get<std::string>(e.second));
  }
  // From here on only the recorded input plays: the window's own is shut out.
  Input::feedOpen = false;
}

void ReplayPlayer::BeforeFrame(int frame) {
  const ReplayFrame& f = data_.frames[static_cast<size_t>(frame)];
  Input::feedOpen = true;
  size_t screen = 0;
  while (screen < data_.screens.size() && data_.screens[screen].first < f.firstEvent) ++screen;
  for (uint32_t i = f.firstEvent; i < f.firstEvent + f.eventCount; ++i) {
    // A size carries the index of the event it precedes: with events 5 to 7 in this frame, a size
    // at 6 is set between events 5 and 6.
    for (; screen < data_.screens.size() && data_.screens[screen].first == i; ++screen) {
      Screen::width = data_.screens[screen].second.first;
      Screen::height = data_.screens[screen].second.second;
    }
    const InputEvent& e = data_.events[i];
    using K = InputEvent::Kind;
    switch (e.kind) {
      case K::Down: Input::PointerDown(e.pos); break;
      case K::Move: Input::PointerMove(e.pos); break;
      case K::Up: Input::PointerUp(e.pos); break;
      case K::KeyDown: Input::KeyDown(e.key); break;
      case K::KeyUp: Input::KeyUp(e.key); break;
      case K::Away: AppFocus::Leave(); break;
      case K::Back: AppFocus::Return(); break;
    }
  }
  for (; screen < data_.screens.size() && data_.screens[screen].first == f.firstEvent + f.eventCount; ++screen) {
    Screen::width = data_.screens[screen].second.first;
    Screen::height = data_.screens[screen].second.second;
  }
  Input::feedOpen = false;
}

void ReplayPlayer::AfterFrame(int frame) {
  // Later mismatches are ignored, since they may only follow from the first. report_ stays empty
  // until the run ends, where the digests are compared too.
  if (firstBadFrame_ < 0 && LiveCheck() != data_.frames[static_cast<size_t>(frame)].check) {
    firstBadFrame_ = frame;
    firstBadRun_ = run_;
  }
}

void ReplayPlayer::RunEnded(int frame) {
  const int run = run_++;
  const int start = runStart_;
  // A run ending in frame 299 makes the next start at 300, so a mismatch at 340 is reported as
  // frame 40 of that run.
  runStart_ = frame + 1;
  if (!report_.empty()) return;
  ReplayDigest now = LiveDigest();
  now.run = run;
  now.frame = frame;
  // Runs count from 1: run 3 reads digests[2], and gets null if only two were recorded.
  const ReplayDigest* recorded = static_cast<size_t>(run) <= data_.digests.size() ? &data_.digests[run - 1] : nullptr;
  const std::string differences = recorded ? recorded->Differences(now) : "the recording has no such run";
  if (differences.empty() && firstBadFrame_ < 0) return;
  std::string where = firstBadFrame_ >= 0
                          ? fmt::format("run {} differs first at frame {} (frame {} of the run)", firstBadRun_,
                                        firstBadFrame_, firstBadFrame_ - start)
                          : fmt::format("run {} differs at its end (frame {})", run, frame);
  report_ = where + (differences.empty() ? "; its end matches" : "; at the end of run " + std::to_string(run) + ": " + differences);
}

int ReplayPlayer::Finish(int framesPlayed) {
  if (report_.empty()) RunEnded(framesPlayed - 1);
  // Catches too few runs: after two, run_ is 3, and 2 differs from three recorded digests.
  if (report_.empty() && static_cast<size_t>(run_ - 1) != data_.digests.size())
    report_ = fmt::format("the replay ended {} runs, the recording {}", run_ - 1, data_.digests.size());
  Input::feedOpen = true;
  if (!report_.empty()) {
    std::fprintf(stderr, "glidefall: replay %s: %s\n", path_.c_str(), report_.c_str());
    return 1;
  }
  std::fprintf(stderr, "replay: %d frames, %zu runs, every digest matches\n", framesPlayed, data_.digests.size());
  return 0;
}

ReplayPlayer::~ReplayPlayer() {
  Input::feedOpen = true;
}
