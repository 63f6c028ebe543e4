#pragma once
// The open-and-close motion of a hole, played by name: the hole's body sinks
// and widens and comes back, its local scale following a curve over the
// clip's length of scaled time.
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Transform.h"

class HoleClip : public Component {
 public:
  std::string clipName = "HoleOpen_Close";  ///< the one clip this player holds
  AnimationCurve widthCurve;   ///< horizontal scale factor over t in [0, length]
  AnimationCurve depthCurve;   ///< vertical scale factor over t in [0, length]
  float length = 1.0f;         ///< seconds of scaled time
  Vector3 restScale{1, 1, 1};  ///< the scale the factors multiply
  int plays = 0;               ///< clips started so far

  /// Starts the named clip from its beginning; false (and nothing) for another name.
  bool Play(const std::string& name);
  bool isPlaying() const { return playing_; }

  void Awake() override { restScale = transform()->localScale; }
  void Update() override;

 private:
  bool playing_ = false;
  float t_ = 0;
};
