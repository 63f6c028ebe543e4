#pragma once
// Everything one run of the program sets up before the first frame: the saved
// progress store, the scene, the frame loop and the scene builder chosen by
// the options. Shared by the windowed and the headless runs.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/EconomyTable.h"
#include "engine/FrameLoop.h"
#include "engine/Scene.h"

class PhysicsWorld;
class InputScript;
class AutoplayBot;
class MixedAudio;
class SdlAudio;
class ReplayRecorder;
class ReplayPlayer;

class Session {
 public:
  Session();
  ~Session();

  /// Opens the store and loads the first scene. On failure `error` says why
  /// and `exitCode` is what the program should end with (2 for a bad input file).
  [[nodiscard]] bool Init(const AppOptions& options, std::string& error, int& exitCode);

  // Per frame, for both runs: the scripted input and the bot feed the
  // pointer, then the frame's input is sampled; after the frame the bot looks
  // at what happened.
  // `frameSeconds` is the real time the coming frame will advance: a script's
  // events are placed in time (at 1/60 s a step), so a script plays alike at
  // any frame rate.
  void BeforeFrame(int frame, double frameSeconds);
  /// A frame of 1/60 s.
  void BeforeFrame(int frame) { BeforeFrame(frame, 1.0 / 60.0); }
  void AfterFrame();
  /// Phases 1-6 of the frame for `seconds` of real time (the frame loop's Tick).
  void Tick(double seconds) {
    lastStep_ = seconds;
    loop.Tick(seconds);
  }
  /// The real seconds the coming frame advances: `measured`, or the recorded step of a replay.
  double FrameSeconds(int frame, double measured) const;
  /// With --audio-out: the mix of the `seconds` just played, kept for the WAV file.
  void RecordAudio(double seconds);
  /// The run is over: the frame budget is spent or the bot played its runs.
  bool Done(int frame) const;
  /// What the program ends with after the last frame (the bot's runs, summed
  /// up); writes the --audio-out file.
  int Finish();

  // Declared before the scene so it outlives every collider in it.
  std::unique_ptr<PhysicsWorld> physics;
  Scene scene;
  FrameLoop loop{scene};
  AppOptions options;
  /// The data folder (saved progress, analytics lines).
  std::filesystem::path dataFolder;
  std::unique_ptr<InputScript> script;
  std::unique_ptr<AutoplayBot> bot;
  /// Where the bot's JSON lines go (set before Init); none with --economy.
  std::FILE* autoplayOut = stdout;
  /// The progression table of --economy.
  EconomyTable economy;
  /// --record and --replay.
  std::unique_ptr<ReplayRecorder> recorder;
  std::unique_ptr<ReplayPlayer> player;

 private:
  void InstallAudio();
  void FollowFocus();
  double scriptClock_ = 0;  // real seconds of the frames played so far
  MixedAudio* recordedAudio_ = nullptr;  // the installed audio, rendered by RecordAudio
  SdlAudio* deviceToOpen_ = nullptr;      // the window's sound device, opened after the first frame
  std::vector<float> audioSamples_;
  double audioSamplesDue_ = 0;
  bool wasInFront_ = true;
  int leavesSeen_ = 0;
  int frame_ = 0;           // the frame under way
  double lastStep_ = 0;     // its real seconds
};

/// The ways to run; each returns the process exit code.
int RunHeadless(Session& session);
int RunWindowed(Session& session);
/// Renders the character alone as the program's icon (--icon FILE).
int RunIcon(Session& session);
