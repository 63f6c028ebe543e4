#pragma once
// Flat-shaded meshes drawn from shared corners. The low-poly look gives each
// triangle its own three vertices, all holding the face's normal, so the
// normal stays constant over the face. Such a mesh can be drawn with the
// normal made per pixel from the triangle's plane instead: then corners at
// the same place with the same colour and texture position are one vertex,
// and the GL stack shades a third as many vertices or fewer.
#include <cstdint>
#include <vector>

#include "render/Mesh.h"

struct FlatShading {
  /// True when every triangle's corners hold the triangle's own face normal
  /// (the front side, cross(b - a, c - a), within a small angle) and the mesh
  /// has no tangents. An empty mesh or one without normals is not flat.
  static bool IsFlat(const Mesh& mesh);
  /// For each vertex of `mesh`, the first vertex with the same position,
  /// texture position and colour (the vertex itself when none comes before
  /// it). Normals are left out: a flat mesh is shaded from its faces.
  static std::vector<uint32_t> SharedCorners(const Mesh& mesh);
};
