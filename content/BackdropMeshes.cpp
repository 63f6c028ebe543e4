/*
 * Builds flat silhouettes out of seeded random outlines. Outline returns points along a line, low
 * and high ones in turn, and both mesh builders join each neighbouring pair into a quad standing
 * on the base height. The random generator is local to a call and its draws come in a fixed order,
 * so adding or moving a draw reshapes everything after it.
 */
#include "content/BackdropMeshes.h"

#include <cmath>
#include <memory>
#include <random>

#include "content/LowPolyMesh.h"

namespace BackdropMeshes {

namespace {

// Peaks along one line: the outline is a chain of (position, height) points.
std::vector<Vector2> Outline(float from, float to, float minH, float maxH, float step, std::mt19937& rng) {
  std::uniform_real_distribution<float> u(0, 1);
  std::vector<Vector2> pts;
  for (float p = from; p <= to + 0.01f; p += step * (0.6f + 0.8f * u(rng))) {
    const bool peak = pts.size() % 2 == 1;
    // Low points use 0 to 35% of the height range and peaks 45 to 100%, so a peak stands above
    // both neighbours.
    const float h = peak ? minH + (maxH - minH) * (0.45f + 0.55f * u(rng)) : minH + (maxH - minH) * 0.35f * u(rng);
    pts.push_back({p, h});
  }
  // Ends the chain at `to` and at minimum height, wherever the last random step stopped.
  pts.push_back({to, minH});
  return pts;
}

}  // namespace

MeshPtr MountainRange(float halfWidth, float base, float height, const Color& nearColor, const Color& farColor,
                      uint32_t seed) {
  std::mt19937 rng(seed);
  LowPolyMesh m;
  m.mesh()->name = "Mountain range";
  const Color cap(0.94f, 0.95f, 0.97f);
  for (int layer = 1; layer >= 0; --layer) {
    const float z = layer * 40.0f;
    const Color c = layer ? farColor : nearColor;
    const float top = layer ? height : height * 0.7f;
    const auto pts = Outline(-halfWidth, halfWidth, top * 0.25f, top, layer ? 110.0f : 80.0f, rng);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const Vector2 a = pts[i], b = pts[i + 1];
      // Seen from -Z with +X to the right, (a, top a, top b, b) runs clockwise.
      const Vector3 a0(a.x, base, z), a1(a.x, a.y, z), b1(b.x, b.y, z), b0(b.x, base, z);
      const Color shade = (i % 2) ? c : gmath::LerpColor(c, Color(c.r * 0.93f, c.g * 0.94f, c.b * 0.97f), 1.0f);
      m.Quad(a0, a1, b1, b0, shade);
      // A cap on the upper part of the tall peaks.
      const float capFrom = height * 0.72f;
      const Vector2 peak = a.y > b.y ? a : b;
      // Only the far range gets caps: the near one tops out at 0.7 of the height, below the 0.72
      // line.
      if (peak.y > capFrom) {
        const Vector2 other = a.y > b.y ? b : a;
        const float t = (peak.y - capFrom) / std::max(1.0f, peak.y - other.y);
        const Vector3 p(peak.x, peak.y, z - 0.5f), q(peak.x + (other.x - peak.x) * t, capFrom, z - 0.5f),
            r(peak.x, capFrom, z - 0.5f);
        if (peak.x < other.x) m.Triangle(r, p, q, cap);
        else m.Triangle(q, p, r, cap);
      }
    }
  }
  return m.Finish();
}

MeshPtr Ridge(float halfLength, float base, float minTop, float maxTop, const Color& color, bool facePlusX, uint32_t seed) {
  std::mt19937 rng(seed);
  LowPolyMesh m;
  m.mesh()->name = "Ridge";
  const auto pts = Outline(-halfLength, halfLength, minTop, maxTop, 70.0f, rng);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vector2 a = pts[i], b = pts[i + 1];
    const Vector3 a0(0, base, a.x), a1(0, a.y, a.x), b1(0, b.y, b.x), b0(0, base, b.x);
    const Color shade = (i % 2) ? color : Color(color.r * 0.95f, color.g * 0.96f, color.b * 0.98f);
    // Reversing the corner order turns the visible face to the other side.
    if (facePlusX) m.Quad(a0, b0, b1, a1, shade);
    else m.Quad(a0, a1, b1, b0, shade);
  }
  return m.Finish();
}

}  // namespace BackdropMeshes
