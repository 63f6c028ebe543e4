#pragma once
// What relaunches a flight along the course: trampolines on the ground,
// boost hoops in the air (trigger volumes tagged "Trampoline") and a teleport
// with its exit further on and higher. They stand in the stretch between the
// take-off and the first biome, beside the lanes of its holes, so a player
// steers to them; every cohort has them (the cohorts differ in how they throw).
//
// Positions are the tuning's "world.coursePads" lists (x, y, z); the
// built-in ones are used without them.
#include <vector>

#include "engine/MathTypes.h"

class Scene;
class Transform;
class Tuning;

struct CoursePadLayout {
  std::vector<Vector3> trampolines;  ///< centre of each pad's top
  std::vector<Vector3> boosts;       ///< centre of each hoop, facing +z
  Vector3 teleportIn{0}, teleportOut{0};
  bool teleport = true;

  static CoursePadLayout FromTuning(const Tuning& tuning);
};

/// Builds the pads of `layout` under `parent`.
void BuildCoursePads(Scene& scene, Transform* parent, const CoursePadLayout& layout);
