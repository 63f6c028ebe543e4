/*
 * Turns simple shapes into triangles appended to one mesh held by the builder. Shape methods pass
 * their corners through a Place first, and everything ends in Triangle, which works out the normal
 * from the placed points, so uneven scaling and tilting need no separate normal handling. Box,
 * Frustum, GableRoof and Rock rely on a fixed corner order, while Plate tests each face against an
 * outward direction. Finish comes after the last shape.
 */
#include "content/LowPolyMesh.h"

#include <cmath>
#include <memory>

// Scaling comes first, so it acts along the shape's own axes, and position is added last, so it is
// neither scaled nor turned.
Vector3 LowPolyMesh::Place::Apply(const Vector3& p) const {
  Vector3 s = p * scale;
  if (turn.w != 1.0f) s = turn * s;
  const float r = yaw * gmath::kDeg2Rad, c = std::cos(r), n = std::sin(r);
  // A positive turn about +Y takes +Z towards +X.
  return position + Vector3(s.x * c + s.z * n, s.y, -s.x * n + s.z * c);
}

// A given mesh is appended to, so several builders can fill the same one; null starts an empty
// mesh.
LowPolyMesh::LowPolyMesh(MeshPtr target) : mesh_(target ? std::move(target) : std::make_shared<Mesh>()) {}

void LowPolyMesh::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
  const Vector3 n = glm::cross(b - a, c - a);
  const float len2 = glm::dot(n, n);
  // The cross product's length is twice the area, so this drops areas up to about 5e-7. The
  // negated test also rejects NaN, which a plain "less than" would let through.
  if (!(len2 > 1e-12f)) return;
  const Vector3 normal = n / std::sqrt(len2);
  Mesh& m = *mesh_;
  // Taken before the corners are pushed, so it is the index of the first new vertex.
  const uint32_t i = static_cast<uint32_t>(m.vertices.size());
  for (const Vector3& p : {a, b, c}) {
    m.vertices.push_back(p);
    m.normals.push_back(normal);
    m.colors.push_back(color);
  }
  m.triangles.insert(m.triangles.end(), {i, i + 1, i + 2});
}

void LowPolyMesh::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color) {
  Triangle(a, b, c, color);
  Triangle(a, c, d, color);
}

void LowPolyMesh::TriangleFacing(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward,
                                 const Color& color) {
  // Swapping b and c reverses the front; a dot product of exactly zero keeps the given order.
  if (glm::dot(glm::cross(b - a, c - a), outward) >= 0) Triangle(a, b, c, color);
  else Triangle(a, c, b, color);
}

void LowPolyMesh::Plate(const Place& at, const std::vector<Vector2>& points, float y, float thickness, const Color& top,
                        const Color& bottom, const Color& rim) {
  if (points.size() < 3) return;
  Vector2 mean(0, 0);
  for (const Vector2& p : points) mean += p;
  mean /= static_cast<float>(points.size());
  const float h = thickness * 0.5f;
  auto P = [&](Vector2 p, float dy) { return at.Apply(Vector3(p.x, y + dy, p.y)); };
  // The difference of two placed points cancels the position but keeps scale, tilt and yaw, so top
  // and bottom still face correctly on a leaning plate.
  const Vector3 up = at.Apply(Vector3(mean.x, y + 1, mean.y)) - at.Apply(Vector3(mean.x, y, mean.y));
  const Vector3 centre = P(mean, 0);
  for (size_t i = 0; i < points.size(); ++i) {
    // The modulo joins the last point back to the first, closing the outline.
    const Vector2 a = points[i], b = points[(i + 1) % points.size()];
    TriangleFacing(P(mean, h), P(a, h), P(b, h), up, top);
    TriangleFacing(P(mean, -h), P(a, -h), P(b, -h), -up, bottom);
    if (thickness > 0) {
      const Vector3 out = (P(a, 0) + P(b, 0)) * 0.5f - centre;
      TriangleFacing(P(a, -h), P(b, -h), P(b, h), out, rim);
      TriangleFacing(P(a, -h), P(b, h), P(a, h), out, rim);
    }
  }
}

void LowPolyMesh::Box(const Place& at, const Vector3& center, const Vector3& size, const Color& color) {
  Box(at, center, size, color, color);
}

void LowPolyMesh::Box(const Place& at, const Vector3& center, const Vector3& size, const Color& sides, const Color& top) {
  const Vector3 h = size * 0.5f;
  // Takes signs, not coordinates: centre x 5 and width 2 give 4 for -1 and 6 for +1.
  auto P = [&](float x, float y, float z) { return at.Apply(center + Vector3(x * h.x, y * h.y, z * h.z)); };
  // Each face listed so that cross(b - a, c - a) points out of the box.
  Quad(P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), top);        // +Y
  Quad(P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), sides);  // -Y
  Quad(P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), sides);      // +X
  Quad(P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), sides);  // -X
  Quad(P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), sides);      // +Z
  Quad(P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), sides);  // -Z
}

// Needs y1 above y0 and a scale that does not mirror, or the fixed corner order faces the sides
// inwards.
void LowPolyMesh::Frustum(const Place& at, float y0, float r0, float y1, float r1, int sides, const Color& color,
                          float twist, bool capBottom) {
  if (sides < 3) return;
  auto ring = [&](int i, float y, float r) {
    // Angle 0 lies on +Z and grows towards +X: with 4 sides and no twist, corner 1 is at 90
    // degrees, on +X.
    const float a = (twist + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * gmath::kDeg2Rad;
    return at.Apply(Vector3(std::sin(a) * r, y, std::cos(a) * r));
  };
  const Vector3 top = at.Apply(Vector3(0, y1, 0)), bottom = at.Apply(Vector3(0, y0, 0));
  for (int i = 0; i < sides; ++i) {
    const Vector3 a0 = ring(i, y0, r0), b0 = ring(i + 1, y0, r0);
    // Without a top radius the ring shrinks to one point, so each side is a single triangle and
    // there is no top cap.
    if (r1 > 0) {
      const Vector3 a1 = ring(i, y1, r1), b1 = ring(i + 1, y1, r1);
      Quad(a0, b0, b1, a1, color);
      Triangle(top, a1, b1, color);
    } else {
      Triangle(a0, b0, top, color);
    }
    if (capBottom) Triangle(bottom, b0, a0, color);
  }
}

// The underside stays open, so it is meant to sit on something that hides it.
void LowPolyMesh::GableRoof(const Place& at, float hx, float hz, float y0, float y1, const Color& roof, const Color& gable) {
  auto P = [&](float x, float y, float z) { return at.Apply(Vector3(x, y, z)); };
  Quad(P(-hx, y0, hz), P(0, y1, hz), P(0, y1, -hz), P(-hx, y0, -hz), roof);  // left slope
  Quad(P(hx, y0, -hz), P(0, y1, -hz), P(0, y1, hz), P(hx, y0, hz), roof);    // right slope
  Triangle(P(hx, y0, hz), P(0, y1, hz), P(-hx, y0, hz), gable);              // front gable
  Triangle(P(-hx, y0, -hz), P(0, y1, -hz), P(hx, y0, -hz), gable);           // back gable
}

void LowPolyMesh::Rock(const Place& at, uint32_t seed, float roughness, const Color& color) {
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  Vector3 v[12] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  // A small hash per corner gives each stone its own shape, the same every build.
  for (int i = 0; i < 12; ++i) {
    // Unsigned arithmetic wraps by definition, which keeps the result repeatable for a seed.
    uint32_t h = seed * 747796405u + static_cast<uint32_t>(i) * 2891336453u;
    h ^= h >> 16;
    h *= 2246822519u;
    h ^= h >> 13;
    const float u = static_cast<float>(h & 0xffff) / 65535.0f;
    // Corners move only along their own direction and are shared by neighbouring faces, so no gaps
    // open. Roughness 0.3 gives radii from 0.7 to 1.3.
    v[i] = glm::normalize(v[i]) * (1.0f - roughness + 2.0f * roughness * u);
  }
  static const int f[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                               {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                               {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  // In the table's order cross(b - a, c - a) points out of the stone.
  for (const auto& tri : f) Triangle(at.Apply(v[tri[0]]), at.Apply(v[tri[1]]), at.Apply(v[tri[2]]), color);
}

MeshPtr LowPolyMesh::Finish() {
  // No shape method does this, so triangles added after Finish need another call.
  mesh_->MarkChanged();
  return mesh_;
}
