/*
 * Sorts triangles into square ground cells and builds one mesh per occupied cell. Split walks the
 * source's ranges in order, picks a cell from each triangle's centre, creates the piece on first
 * use and copies in the vertices it lacks. A triangle goes whole to one piece, so a vertex near a
 * cell border may be copied into several.
 */
#include "render/MeshChunks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

std::vector<MeshPtr> MeshChunks::Split(const Mesh& source, float size) {
  size = std::max(size, 1e-3f);
  const size_t n = source.vertices.size();
  std::vector<Mesh::SubMesh> ranges = source.subMeshes;
  if (ranges.empty()) ranges.push_back({0, static_cast<uint32_t>(source.triangles.size())});

  // Pieces in a fixed order (by cell), each with its source-to-piece vertex map.
  struct Piece {
    MeshPtr mesh;
    // Indexed by source vertex; UINT32_MAX marks one not copied yet.
    std::vector<uint32_t> remap;
  };
  std::map<std::pair<int64_t, int64_t>, Piece> pieces;
  auto copyVertex = [&](Piece& p, uint32_t v) {
    if (p.remap[v] != UINT32_MAX) return p.remap[v];
    Mesh& m = *p.mesh;
    const uint32_t i = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back(source.vertices[v]);
    if (source.normals.size() == n) m.normals.push_back(source.normals[v]);
    if (source.uv.size() == n) m.uv.push_back(source.uv[v]);
    if (source.colors.size() == n) m.colors.push_back(source.colors[v]);
    if (source.tangents.size() == n) m.tangents.push_back(source.tangents[v]);
    p.remap[v] = i;
    return i;
  };
  for (size_t r = 0; r < ranges.size(); ++r) {
    const size_t end = std::min<size_t>(source.triangles.size(), static_cast<size_t>(ranges[r].start) + ranges[r].count);
    for (size_t t = ranges[r].start; t + 2 < end; t += 3) {
      const uint32_t a = source.triangles[t], b = source.triangles[t + 1], c = source.triangles[t + 2];
      if (a >= n || b >= n || c >= n) continue;
      const Vector3 centre = (source.vertices[a] + source.vertices[b] + source.vertices[c]) / 3.0f;
      // Rounding down, not towards zero, keeps cells equally wide around the origin: with size 10,
      // a centre at x = -3 falls in cell -1 and one at 3 in cell 0.
      const std::pair<int64_t, int64_t> cell{static_cast<int64_t>(std::floor(centre.x / size)),
                                             static_cast<int64_t>(std::floor(centre.z / size))};
      Piece& p = pieces[cell];
      if (!p.mesh) {
        p.mesh = std::make_shared<Mesh>();
        p.mesh->name = source.name;
        p.remap.assign(n, UINT32_MAX);
        // A piece gets all the ranges, used or not, so that sub-mesh i still matches material i.
        p.mesh->subMeshes.assign(ranges.size(), Mesh::SubMesh{});
      }
      Mesh& m = *p.mesh;
      // Sub-mesh r of the piece runs to the end of its index list so far.
      Mesh::SubMesh& s = m.subMeshes[r];
      // Ranges are handled one after another, so a piece's triangles for r lie in one unbroken
      // run.
      if (s.count == 0) s.start = static_cast<uint32_t>(m.triangles.size());
      m.triangles.insert(m.triangles.end(), {copyVertex(p, a), copyVertex(p, b), copyVertex(p, c)});
      s.count += 3;
    }
  }
  std::vector<MeshPtr> out;
  out.reserve(pieces.size());
  for (auto& [cell, p] : pieces) {
    if (source.subMeshes.empty()) p.mesh->subMeshes.clear();
    out.push_back(std::move(p.mesh));
  }
  return out;
}
