#pragma once
// Calls to run on the main thread in a later frame: how the service stand-ins
// (ads, analytics, the social network) deliver their callbacks, as the real
// services do. The frame loop runs due calls right after input is sampled,
// before the physics steps.
#include <functional>
#include <vector>

class MainThreadQueue {
 public:
  /// Runs `fn` at the start of the frame `framesLater` frames from now (at least 1).
  static void Post(std::function<void()> fn, int framesLater = 1);
  /// Runs every call that is due this frame (FrameLoop does this).
  static void RunDue();
  /// Drops every pending call (tests).
  static void Clear();
  static size_t pending();

 private:
  struct Item {
    int dueFrame;
    std::function<void()> fn;
  };
  static std::vector<Item>& items();
};
