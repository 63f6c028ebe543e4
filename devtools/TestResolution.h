#pragma once
// Key M of test builds: asks the window for the next size of a list, in turn
// (back to the first after the last). A request waits for the screen to
// change size on its own (a rotation, a window move between displays) and
// then sets its size; one that sees no change within 5 s of game time ends
// without effect. An empty list makes the key do nothing.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Routine.h"

class TestResolution : public Component {
 public:
  /// Window sizes in pixels (width, height).
  std::vector<Vector2> resolutions;
  /// Index of the next size.
  int i = 0;

  /// Sets the window size (full-screen mode kept); installed by the windowed
  /// run. Without it a request is logged and changes nothing.
  static inline std::function<void(int width, int height)> setResolution;

  void Update() override;
  Routine SetResolutionAfterResize(Vector2 r);
};
