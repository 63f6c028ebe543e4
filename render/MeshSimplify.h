#pragma once
// Lower-detail copies of low-poly meshes for drawing at range: the vertices
// are gathered into cubic cells of a given size, each cell's vertices meet at
// their mean, and the triangles that fold to a line or a point go. Faces stay
// flat (one normal and the colour of the source face per triangle), so a
// distant copy keeps the facetted look; sub-meshes keep their order, so the
// same materials draw the same parts.
#include "render/Mesh.h"

struct MeshSimplify {
  /// A copy of `source` with its vertices merged in cells `cell` units wide
  /// (at least a thousandth of a unit). A mesh with nothing to merge comes
  /// back with the same triangles.
  static MeshPtr Clustered(const Mesh& source, float cell);
};
