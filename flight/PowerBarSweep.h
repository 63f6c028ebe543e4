#pragma once
// The power bar's sweep: moves the bar's `time` from 0 to 1 and back at a
// steady pace and slides the needle across the gauge with it. The launch
// stops it through PowerBarAnimation::Stop().
#include "engine/Component.h"

class PowerBarAnimation;
class Transform;

class PowerBarSweep : public Component {
 public:
  /// The bar whose `time` is swept.
  PowerBarAnimation* bar = nullptr;
  /// The needle; its local x runs from -halfWidth (time 0) to +halfWidth (time 1).
  Transform* needle = nullptr;
  float halfWidth = 1.0f;
  /// Scaled seconds for one pass from one end to the other; > 0.
  float period = 0.9f;
  /// The sweep moves only while set; the launch clears it.
  bool playing = true;
  /// Sweep phase in passes (0..2 is one full back-and-forth).
  float phase = 0.0f;

  void Update() override;
  /// Places the needle for the bar's current `time` (also when stopped, so a
  /// changed time shows).
  void PlaceNeedle() const;
};
