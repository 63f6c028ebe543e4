/*
 * Tells whether a mesh is flat-shaded, and finds which of its vertices can be drawn as one once
 * normals no longer matter. IsFlat compares corner normals with each triangle's plane, while
 * SharedCorners looks up position, uv and colour in a hash map keyed by raw bytes. SharedCorners
 * does not test flatness itself, so IsFlat has to be asked first.
 */
#include "render/FlatShading.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

// Corners within this angle of the face normal count as flat (cos 0.5 degrees).
constexpr float kFlatCos = 0.99996f;

struct Corner {
  float v[9];  // position, uv, colour
  // Compares bits, which nine floats without padding allow; 0.0 and -0.0 therefore count as
  // different corners.
  bool operator==(const Corner& o) const { return std::memcmp(this, &o, sizeof(Corner)) == 0; }
};

struct CornerHash {
  size_t operator()(const Corner& c) const {
    uint64_t h = 1469598103934665603ull;
    const auto* b = reinterpret_cast<const unsigned char*>(&c);
    for (size_t i = 0; i < sizeof(Corner); ++i) h = (h ^ b[i]) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};

}  // namespace

bool FlatShading::IsFlat(const Mesh& m) {
  const size_t n = m.vertices.size();
  if (n == 0 || m.normals.size() != n || !m.tangents.empty() || m.triangles.empty() || m.triangles.size() % 3 != 0)
    return false;
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    const uint32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
    if (a >= n || b >= n || c >= n) return false;
    const Vector3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    const float len = glm::length(face);
    if (!(len > 1e-12f)) continue;  // a sliver shows nothing either way
    const Vector3 f = face / len;
    // Scaling the limit by the normal's length lets normals of other than unit length pass, and
    // the negated test rejects NaN.
    for (const uint32_t k : {a, b, c})
      if (!(glm::dot(f, m.normals[k]) >= kFlatCos * glm::length(m.normals[k]))) return false;
  }
  return true;
}

std::vector<uint32_t> FlatShading::SharedCorners(const Mesh& m) {
  const size_t n = m.vertices.size();
  const bool hasUV = m.uv.size() == n, hasC = m.colors.size() == n;
  std::vector<uint32_t> first(n);
  std::unordered_map<Corner, uint32_t, CornerHash> seen;
  seen.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const Vector3& p = m.vertices[i];
    const Vector2 uv = hasUV ? m.uv[i] : Vector2(0);
    const Color col = hasC ? m.colors[i] : Color::White();
    const Corner c{{p.x, p.y, p.z, uv.x, uv.y, col.r, col.g, col.b, col.a}};
    // emplace leaves an existing entry alone, so if vertices 2 and 7 match, both get 2.
    first[i] = seen.emplace(c, static_cast<uint32_t>(i)).first->second;
  }
  return first;
}
