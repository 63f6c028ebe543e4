#pragma once
// The wing skins, each a low-poly pair of its own made in code, spread along
// +X and -X from the character's back (the wing object opens by scaling its
// x from 0 to 1), with the points their trails and effects leave from.
#include <vector>

#include "engine/MathTypes.h"
#include "render/Mesh.h"

namespace wing_skins {

/// Number of wing skins; ids run 0 .. kCount - 1 (0 is the default feathered pair).
inline constexpr int kCount = 6;

struct Shape {
  MeshPtr mesh;
  /// Where the two trails leave from (right tip, left tip), in the wing's frame.
  Vector3 tips[2];
  /// Where the wing's effect plays (jet exhaust, butterfly dust); empty = none.
  std::vector<Vector3> effectPoints;
  Color effectColor{1, 1, 1, 1};
};

/// The shop's name of wings `id` ("FEATHERS", "BAT", ...); "" outside the list.
const char* Name(int id);
/// Wings `id` (the default pair for an id outside the list), `span` units from root to tip.
Shape Build(int id, float span);

}  // namespace wing_skins
