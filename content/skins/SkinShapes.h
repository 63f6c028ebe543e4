#pragma once
// Small helpers the skin builders share: placements by position, turn and
// scale, and the pair of eyes most bodies wear.
#include "content/LowPolyMesh.h"

namespace skin_shapes {

using Place = LowPolyMesh::Place;

/// A placement at `position`, turned by `euler` degrees (x, y, z), scaled by `scale`.
inline Place At(Vector3 position, Vector3 euler = {0, 0, 0}, Vector3 scale = {1, 1, 1}) {
  Place p;
  p.position = position;
  p.scale = scale;
  if (euler != Vector3(0, 0, 0)) p.turn = gmath::Euler(euler);
  return p;
}

/// A prism lying along +Z (a fuselage, a snout, a nozzle): from z0 (radius r0) to z1 (radius r1).
inline void AlongZ(LowPolyMesh& m, Vector3 centre, float z0, float r0, float z1, float r1, int sides, Color c,
                   bool capBack = true) {
  m.Frustum(At(centre, {90, 0, 0}), z0, r0, z1, r1, sides, c, 180.0f / static_cast<float>(sides), capBack);
}

/// Two eyes on the front of a head: white balls with dark pupils looking forward.
inline void Eyes(LowPolyMesh& m, Vector3 centre, float apart, float size, Color pupil = {0.06f, 0.06f, 0.1f, 1}) {
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 e = centre + Vector3(side * apart * 0.5f, 0, 0);
    m.Ellipsoid(At(e), {0, 0, 0}, Vector3(size), 4, 6, Color(1, 1, 1, 1));
    m.Ellipsoid(At(e + Vector3(0, 0, size * 0.7f)), {0, 0, 0}, Vector3(size * 0.5f), 3, 5, pupil);
  }
}

}  // namespace skin_shapes
