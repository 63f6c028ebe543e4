/*
 * Reads a recorded flight between its steps, blending positions linearly and rotations by slerp.
 */
#include "game/GhostPath.h"

#include <cmath>

GhostPose GhostPath::At(double step) const {
  if (poses.empty()) return {};
  // The negated test also sends a NaN step to the first pose.
  if (!(step > 0.0)) return poses.front();
  const double last = static_cast<double>(poses.size() - 1);
  if (step >= last) return poses.back();
  const double whole = std::floor(step);
  const size_t i = static_cast<size_t>(whole);
  const float f = static_cast<float>(step - whole);
  const GhostPose& a = poses[i];
  // Exists because step is below last: 3.25 blends poses 3 and 4 by 0.25.
  const GhostPose& b = poses[i + 1];
  return {a.position + (b.position - a.position) * f, glm::slerp(a.rotation, b.rotation, f)};
}
