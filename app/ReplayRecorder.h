#pragma once
// --record FILE: writes the session as it is played (window or headless,
// person or bot) into a replay file: the options and progress it started
// from, every fed input event, every frame's step, a digest per run.
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/ReplayFile.h"

class ReplayRecorder {
 public:
  /// Opens the file and notes the start; call once the progress store is installed.
  [[nodiscard]] bool Start(const std::string& path, const AppOptions& options, std::string& error);
  /// The input fed since the last frame; call before the frame samples it.
  void BeforeFrame();
  /// The frame just played with its real step.
  void AfterFrame(double step);
  /// The scene load under way ends (a reload, or the end of the session).
  void RunEnded();
  /// Writes the final digest and the closing line.
  bool Finish();
  ~ReplayRecorder();

 private:
  void WriteDigest(int frame);
  ReplayFile file_;
  std::vector<InputEvent> journal_;
  int frame_ = 0, run_ = 1;
  int screenW_ = 0, screenH_ = 0;
};
