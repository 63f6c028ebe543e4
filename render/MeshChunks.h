#pragma once
// Splits a large merged mesh into pieces by where its triangles lie on the
// ground plane, so the renderer can leave out the pieces behind the camera
// or beside the view and draw the far ones in less detail. Pieces keep the
// sub-meshes of the source (some may be empty), so the same materials draw
// the same parts.
#include <vector>

#include "render/Mesh.h"

struct MeshChunks {
  /// The triangles of `source` grouped in square cells `size` units wide on
  /// x and z (by each triangle's centre); empty cells give no piece. Each
  /// piece holds only the vertices its triangles use.
  static std::vector<MeshPtr> Split(const Mesh& source, float size);
};
