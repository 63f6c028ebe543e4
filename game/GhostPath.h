#pragma once
// The flight path of the record run: the character's pose at every physics
// step from the take-off (step 0) to its rest, and the raw distance it flew.
// The record ghost flies it again, read between steps so it glides smoothly
// at any frame rate.
#include <vector>

#include "engine/MathTypes.h"

struct GhostPose {
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
};

struct GhostPath {
  /// Raw distance of the flight (world units), as the record saved it.
  float distance = 0.0f;
  /// One pose per physics step since the take-off; the last one is the rest.
  std::vector<GhostPose> poses;

  /// The pose `step` physics steps after the take-off, between the two
  /// nearest steps; before the take-off the first pose, past the end the
  /// last one (the ghost stays where the record flight came to rest).
  GhostPose At(double step) const;
};
