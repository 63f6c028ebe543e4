/*
 * Reduces a mesh by merging vertices that share a cubic grid cell. Clustered first averages the
 * positions in each cell, then rebuilds the triangles whose corners still lie in three different
 * cells, with those averages as corners. The result is flat-shaded, with three vertices per
 * triangle and a fresh face normal; source normals and tangents are not used.
 */
#include "render/MeshSimplify.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

struct CellKey {
  int64_t x, y, z;
  bool operator==(const CellKey& o) const { return x == o.x && y == o.y && z == o.z; }
};
struct CellHash {
  size_t operator()(const CellKey& k) const {
    // Different cells may share a hash; operator== then tells them apart.
    return static_cast<size_t>(k.x * 73856093LL ^ k.y * 19349663LL ^ k.z * 83492791LL);
  }
};

}  // namespace

MeshPtr MeshSimplify::Clustered(const Mesh& source, float cell) {
  // The lower limit keeps the divisions by cell away from zero.
  cell = std::max(cell, 1e-3f);
  const size_t n = source.vertices.size();
  // Cell of every vertex, and the mean position of every cell.
  std::unordered_map<CellKey, uint32_t, CellHash> cellOf;
  std::vector<uint32_t> vertexCell(n);
  std::vector<Vector3> sum;
  std::vector<float> count;
  for (size_t i = 0; i < n; ++i) {
    const Vector3& p = source.vertices[i];
    const CellKey k{static_cast<int64_t>(std::floor(p.x / cell)), static_cast<int64_t>(std::floor(p.y / cell)),
                    static_cast<int64_t>(std::floor(p.z / cell))};
    // The offered index is used only when the cell is new; otherwise the entry keeps its earlier
    // slot in sum and count.
    auto [it, added] = cellOf.emplace(k, static_cast<uint32_t>(sum.size()));
    if (added) {
      sum.push_back(Vector3(0));
      count.push_back(0);
    }
    vertexCell[i] = it->second;
    sum[it->second] += p;
    count[it->second] += 1;
  }
  // A cell exists only because a vertex fell in it, so count is at least 1.
  for (size_t c = 0; c < sum.size(); ++c) sum[c] /= count[c];

  auto out = std::make_shared<Mesh>();
  out->name = source.name + " (far)";
  const bool colors = source.colors.size() == n, uvs = source.uv.size() == n;
  std::vector<Mesh::SubMesh> ranges = source.subMeshes;
  if (ranges.empty()) ranges.push_back({0, static_cast<uint32_t>(source.triangles.size())});
  for (const Mesh::SubMesh& range : ranges) {
    Mesh::SubMesh kept{static_cast<uint32_t>(out->triangles.size()), 0};
    const size_t end = std::min<size_t>(source.triangles.size(), static_cast<size_t>(range.start) + range.count);
    for (size_t t = range.start; t + 2 < end; t += 3) {
      const uint32_t a = source.triangles[t], b = source.triangles[t + 1], c = source.triangles[t + 2];
      if (a >= n || b >= n || c >= n) continue;
      const uint32_t ca = vertexCell[a], cb = vertexCell[b], cc = vertexCell[c];
      // With cell 2, corners at x = 0.5 and 1.5 and equal y and z move to one point, leaving the
      // triangle no area.
      if (ca == cb || cb == cc || ca == cc) continue;
      const Vector3 pa = sum[ca], pb = sum[cb], pc = sum[cc];
      const Vector3 cross = glm::cross(pb - pa, pc - pa);
      const float len = glm::length(cross);
      if (!(len > 1e-12f)) continue;
      const Vector3 normal = cross / len;
      const uint32_t base = static_cast<uint32_t>(out->vertices.size());
      // Triangles do not share vertices here, since each needs its own normal.
      for (uint32_t v : {a, b, c}) {
        out->vertices.push_back(sum[vertexCell[v]]);
        out->normals.push_back(normal);
        // The whole face takes its first corner's colour, as flat faces have one.
        if (colors) out->colors.push_back(source.colors[a]);
        if (uvs) out->uv.push_back(source.uv[v]);
      }
      out->triangles.insert(out->triangles.end(), {base, base + 1, base + 2});
      kept.count += 3;
    }
    // Added even when empty, so later ranges keep their material.
    out->subMeshes.push_back(kept);
  }
  if (source.subMeshes.empty()) out->subMeshes.clear();
  return out;
}
