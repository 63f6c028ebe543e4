/*
 * Writes a session out as it is played. Input appends fed events to journal_ through a raw
 * pointer, BeforeFrame moves them to the file ahead of their frame's line, and AfterFrame adds the
 * step and checksum. Finish or the destructor detaches the pointer.
 */
#include "app/ReplayRecorder.h"

#include "app/ReplayState.h"
#include "engine/Input.h"

bool ReplayRecorder::Start(const std::string& path, const AppOptions& o, std::string& error) {
  ReplayHeader h;
  // Must match the fallback Session seeds Random with, or the replay would start from another
  // seed.
  h.seed = o.seed.value_or(12345u);
  h.cohort = o.cohort;
  h.ads = o.ads;
  h.rewarded = o.rewarded;
  h.consent = o.consent;
  h.scene = o.scene;
  h.dev = o.devTools;
  h.width = screenW_ = o.width;
  h.height = screenH_ = o.height;
  h.progress = PlayerPrefs::backend().Entries();
  if (!file_.Open(path, h, error)) return false;
  journal_.reserve(64);
  Input::journal = &journal_;
  return true;
}

void ReplayRecorder::BeforeFrame() {
  if (Screen::width != screenW_ || Screen::height != screenH_) {
    screenW_ = Screen::width;
    screenH_ = Screen::height;
    file_.WriteScreen(screenW_, screenH_);
  }
  for (const InputEvent& e : journal_) file_.WriteEvent(e);
  journal_.clear();
}

void ReplayRecorder::AfterFrame(double step) {
  file_.WriteFrame(step, LiveCheck());
  ++frame_;
}

// Relies on running before AfterFrame counts the frame; in Finish, after 100 frames, frame_ is 100
// and the last frame 99.
void ReplayRecorder::RunEnded() { WriteDigest(frame_); }

void ReplayRecorder::WriteDigest(int frame) {
  ReplayDigest d = LiveDigest();
  d.run = run_++;
  d.frame = frame;
  file_.WriteDigest(d);
}

bool ReplayRecorder::Finish() {
  if (!file_.isOpen()) return true;
  Input::journal = nullptr;
  WriteDigest(frame_ - 1);  // the run under way ends with the last frame
  return file_.Close(frame_);
}

ReplayRecorder::~ReplayRecorder() {
  if (Input::journal == &journal_) Input::journal = nullptr;
}
