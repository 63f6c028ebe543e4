#pragma once
// --replay FILE: plays a recorded session again from its snapshot of the
// progress, in a fresh temporary data folder, with its inputs and frame
// steps, and checks that every frame and every run ends as recorded.
#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "app/ReplayFile.h"

class ReplayPlayer {
 public:
  /// Reads the file; false with `error` when it cannot be played (exit 2).
  [[nodiscard]] bool Load(const std::string& path, std::string& error);
  /// The options the recording was played with, headless unless `window`.
  AppOptions Options(bool window) const;
  /// A fresh, empty data folder for the replay; false with `error` when none can be made.
  [[nodiscard]] bool MakeDataFolder(std::string& error);
  const std::filesystem::path& dataFolder() const { return folder_; }
  /// Puts the recorded progress into the installed store.
  void RestoreProgress() const;

  int frames() const { return static_cast<int>(data_.frames.size()); }
  /// The recorded step of `frame`.
  double Step(int frame) const { return data_.frames[static_cast<size_t>(frame)].step; }
  /// Feeds the events recorded before `frame`; call before the frame samples input.
  void BeforeFrame(int frame);
  void AfterFrame(int frame);
  /// A scene load ends in `frame`.
  void RunEnded(int frame);
  /// The replay has found a difference and need not play on.
  bool failed() const { return !report_.empty(); }
  /// What differed, or empty.
  const std::string& report() const { return report_; }
  const ReplayData& data() const { return data_; }
  /// After the last frame: 0 when all matched, else 1 with the difference on standard error.
  int Finish(int framesPlayed);
  ~ReplayPlayer();

 private:
  std::string path_;
  ReplayData data_;
  std::filesystem::path folder_;
  int run_ = 1;
  int firstBadFrame_ = -1, firstBadRun_ = 0, runStart_ = 0;
  std::string report_;
};
