#pragma once
// Key C of test builds: a PNG of the scene over a transparent background,
// "capture_N.png" in the data folder. N keeps counting across runs
// ("CountScreen"); an existing file is never overwritten, and a capture that
// fails is logged as an error and does not use up its number.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

class TransparencyCaptureToFile : public Component {
 public:
  /// The next capture number.
  int count = 0;

  /// Where captures go (the data folder; set by the program).
  static inline std::filesystem::path folder;
  /// Writes the capture to a path; false with a reason. The scene's
  /// transparent capture unless a test puts its own.
  static inline std::function<bool(const std::string& path, std::string& error)> writer;

  void OnEnable() override;
  void Update() override;
  /// Waits for the end of the frame, then writes the next capture.
  Routine capture();
};
