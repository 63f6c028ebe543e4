#pragma once
// A builder for flat-shaded, vertex-coloured meshes made in code: every
// triangle gets its own three vertices with its face normal, so many props
// merge into one mesh (one draw call) and still read as crisp low-poly
// shapes. Shapes are added through a placement (position, turn about Y,
// scale) so a scatter loop can stamp the same prop many times.
//
// Winding: the front of a triangle a, b, c is the side cross(b - a, c - a)
// points to; every shape here faces outwards.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/MathTypes.h"
#include "render/Mesh.h"

class LowPolyMesh {
 public:
  /// Where a shape goes: local shape points are scaled, turned about +Y by
  /// `yaw` degrees, then moved to `position`.
  struct Place {
    Vector3 position{0, 0, 0};
    float yaw = 0;
    Vector3 scale{1, 1, 1};
    /// A further turn after scaling and before the yaw (parts of a character
    /// that lean: fins, ears, feathers).
    Quaternion turn{1, 0, 0, 0};
    Vector3 Apply(const Vector3& p) const;
  };

  explicit LowPolyMesh(MeshPtr target = nullptr);

  /// One triangle in world (mesh) coordinates with its face normal; degenerate ones are dropped.
  void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color);
  /// A quad a-b-c-d as two triangles (a, b, c) and (a, c, d).
  void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color);
  /// A triangle wound so that its front faces along `outward` (shapes built
  /// from outlines, where the order of the corners says nothing).
  void TriangleFacing(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward, const Color& color);

  /// An axis-aligned box (before placement) centred at `center` with full edge lengths `size`.
  void Box(const Place& at, const Vector3& center, const Vector3& size, const Color& color);
  /// A box whose top is a different colour (roofs, snow caps, grass tops).
  void Box(const Place& at, const Vector3& center, const Vector3& size, const Color& sides, const Color& top);
  /// A prism of `sides` faces around +Y from y0 (radius r0) to y1 (radius r1),
  /// with caps. r1 = 0 gives a cone. `twist` turns the ring (degrees).
  void Frustum(const Place& at, float y0, float r0, float y1, float r1, int sides, const Color& color,
               float twist = 0, bool capBottom = false);
  /// A gable roof over [-hx, hx] x [-hz, hz] from height y0 up to ridge height y1 along z.
  void GableRoof(const Place& at, float hx, float hz, float y0, float y1, const Color& roof, const Color& gable);
  /// A lumpy stone: an icosahedron of radius 1 pushed in and out by `roughness`
  /// (0..0.5) with a repeatable pattern drawn from `seed`.
  void Rock(const Place& at, uint32_t seed, float roughness, const Color& color);
  /// A faceted ellipsoid (before placement) around `center` with `radii`, in
  /// `rings` bands from +Y to -Y and `segments` around; `color(ring, segment)`
  /// colours each facet (stripes, bellies, patches).
  template <class ColorFn>
  void Ellipsoid(const Place& at, const Vector3& center, const Vector3& radii, int rings, int segments, ColorFn color);
  void Ellipsoid(const Place& at, const Vector3& center, const Vector3& radii, int rings, int segments,
                 const Color& color) {
    Ellipsoid(at, center, radii, rings, segments, [&](int, int) { return color; });
  }
  /// A flat plate of `thickness` whose outline `points` (x, z; star-shaped
  /// around their mean) lies at height `y` before placement; top and bottom
  /// faces, and the rim in `rim`.
  void Plate(const Place& at, const std::vector<Vector2>& points, float y, float thickness, const Color& top,
             const Color& bottom, const Color& rim);
  /// A height field over [x0, x1] x [z0, z1] in cols x rows quads, heights from `height(x, z)`,
  /// coloured by `color(x, z, y)`; faces up.
  template <class HeightFn, class ColorFn>
  void HeightField(float x0, float x1, float z0, float z1, int cols, int rows, HeightFn height, ColorFn color);

  MeshPtr mesh() const { return mesh_; }
  size_t triangleCount() const { return mesh_->triangles.size() / 3; }
  /// Marks the mesh changed (call once when done).
  MeshPtr Finish();

 private:
  MeshPtr mesh_;
};

template <class HeightFn, class ColorFn>
void LowPolyMesh::HeightField(float x0, float x1, float z0, float z1, int cols, int rows, HeightFn height, ColorFn color) {
  if (cols < 1 || rows < 1) return;
  const float dx = (x1 - x0) / static_cast<float>(cols), dz = (z1 - z0) / static_cast<float>(rows);
  auto P = [&](int i, int j) {
    const float x = x0 + dx * static_cast<float>(i), z = z0 + dz * static_cast<float>(j);
    return Vector3(x, height(x, z), z);
  };
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      const Vector3 a = P(i, j), b = P(i + 1, j), c = P(i + 1, j + 1), d = P(i, j + 1);
      // Seen from above with +X right and +Z forward, a-d-c and a-c-b face up.
      const Vector3 m1 = (a + d + c) / 3.0f, m2 = (a + c + b) / 3.0f;
      Triangle(a, d, c, color(m1.x, m1.z, m1.y));
      Triangle(a, c, b, color(m2.x, m2.z, m2.y));
    }
  }
}

template <class ColorFn>
void LowPolyMesh::Ellipsoid(const Place& at, const Vector3& center, const Vector3& radii, int rings, int segments,
                            ColorFn color) {
  if (rings < 2 || segments < 3) return;
  auto P = [&](int r, int s) {
    const float th = static_cast<float>(r) / static_cast<float>(rings) * 3.14159265f;
    const float ph = static_cast<float>(s) / static_cast<float>(segments) * 6.2831853f;
    return center + Vector3(std::sin(th) * std::sin(ph) * radii.x, std::cos(th) * radii.y,
                            std::sin(th) * std::cos(ph) * radii.z);
  };
  const Vector3 mid = at.Apply(center);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const Vector3 a = at.Apply(P(r, s)), b = at.Apply(P(r, s + 1)), c = at.Apply(P(r + 1, s + 1)),
                    d = at.Apply(P(r + 1, s));
      const Color col = color(r, s);
      const Vector3 out = (a + b + c + d) * 0.25f - mid;
      TriangleFacing(a, b, c, out, col);
      TriangleFacing(a, c, d, out, col);
    }
}
