/*
 * Builds the landing field's geometry in code: ground with round openings, pits, rims, rings, disc
 * sectors and simple boxes and strips. Each builder makes a fresh mesh and sends its faces through
 * AddTri, directly or by way of AddQuad, which settles winding and normals from a rough facing
 * direction, so builders need only list a quad's corners in order around its edge. Simpler
 * versions of pits and rims for viewing from afar come from step tables, and RimLevels pairs such
 * copies with distances by position. AppendPiece works differently: it copies a finished mesh,
 * transformed and coloured, into another one. Nothing is kept between calls.
 */
#include "targets/LandingMeshes.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace LandingMeshes {
namespace {

constexpr float kPi = 3.14159265358979f;

// Appends one triangle whose front faces `facing` (the winding is flipped when
// needed), with its own three vertices so the renderer shades it flat.
void AddTri(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& facing) {
  // The cross product's length is twice the triangle's area, so it serves both as the sliver test
  // and, once normalised, as the flat normal.
  Vector3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  if (len < 1e-9f) return;  // degenerate sliver: nothing to draw or collide with
  n /= len;
  // `facing` only has to lie on the right side of the face; it need not be exact or of unit
  // length. When the computed normal points away from it, the normal is negated and b and c trade
  // places, so the stored winding and normal still agree.
  const bool flip = glm::dot(n, facing) < 0.0f;
  if (flip) n = -n;
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back(a);
  m.vertices.push_back(flip ? c : b);
  m.vertices.push_back(flip ? b : c);
  for (int i = 0; i < 3; ++i) {
    m.normals.push_back(n);
    const Vector3& v = m.vertices[base + i];
    // Texture coordinates are the vertex's own x and z in mesh units, so a texture runs on across
    // neighbouring ground cells, while on a vertical wall they do not change with height.
    m.uv.emplace_back(v.x, v.z);
  }
  m.triangles.push_back(base);
  m.triangles.push_back(base + 1);
  m.triangles.push_back(base + 2);
}

// The corners must go round the edge in order, since the quad is cut along a-c. Each half gets its
// own normal and winding, so a bent quad shows a crease there, and if one half has collapsed the
// other is still added.
void AddQuad(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& facing) {
  AddTri(m, a, b, c, facing);
  AddTri(m, a, c, d, facing);
}

MeshPtr NewMesh(const char* name) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  return m;
}

// Where the ray from `c` along `dir` leaves the rectangle [x0,x1] x [z0,z1] (c inside).
Vector2 RayToRect(const Vector2& c, const Vector2& dir, float x0, float x1, float z0, float z1) {
  // The smallest step to a side that the ray heads for is where it leaves. From (0, 0) in the
  // square from -6 to 6, direction (0.8, 0.6) gives 7.5 for x and 10 for y, so it leaves at (6,
  // 4.5). Components near zero are skipped to avoid dividing by them. The vector's y stands for
  // field z.
  float t = 1e30f;
  if (dir.x > 1e-9f) t = std::min(t, (x1 - c.x) / dir.x);
  if (dir.x < -1e-9f) t = std::min(t, (x0 - c.x) / dir.x);
  if (dir.y > 1e-9f) t = std::min(t, (z1 - c.y) / dir.y);
  if (dir.y < -1e-9f) t = std::min(t, (z0 - c.y) / dir.y);
  return c + dir * t;
}

// A square cell with a round hole: quads between the circle and the cell's
// edge along rays from the centre; the cell's corners are rays of their own so
// no corner is cut off.
void CellWithOpening(Mesh& m, float x0, float x1, float z0, float z1, const Opening& o, int segments) {
  const Vector3 up(0, 1, 0);
  std::vector<float> angles;
  angles.reserve(static_cast<size_t>(segments) + 4);
  for (int k = 0; k < segments; ++k) angles.push_back(2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments));
  const Vector2 corners[4] = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
  for (const Vector2& q : corners) {
    // Angles here run from +X towards +Z. atan2 gives negative values for the half below the
    // centre, so these move up a full turn to sort among the even rays: a corner at -135 degrees
    // becomes 225.
    float a = std::atan2(q.y - o.center.y, q.x - o.center.x);
    if (a < 0) a += 2.0f * kPi;
    angles.push_back(a);
  }
  std::sort(angles.begin(), angles.end());
  const size_t n = angles.size();
  for (size_t i = 0; i < n; ++i) {
    const float a0 = angles[i];
    // The last wedge closes the circle by ending at the first angle plus a full turn; without the
    // added turn its width would be negative and it would be skipped.
    const float a1 = (i + 1 < n) ? angles[i + 1] : angles[0] + 2.0f * kPi;
    // A corner ray can coincide with an even ray, as at 45 degrees with 8 segments and a centred
    // opening in a square cell. That wedge has no width and is passed over.
    if (a1 - a0 < 1e-6f) continue;
    const Vector2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
    const Vector2 p0 = o.center + d0 * o.radius, p1 = o.center + d1 * o.radius;
    const Vector2 b0 = RayToRect(o.center, d0, x0, x1, z0, z1);
    const Vector2 b1 = RayToRect(o.center, d1, x0, x1, z0, z1);
    AddQuad(m, {p0.x, 0, p0.y}, {p1.x, 0, p1.y}, {b1.x, 0, b1.y}, {b0.x, 0, b0.y}, up);
  }
}

}  // namespace

// Splits the field into a grid, gives each fitting opening a cell of its own, then lays a plain
// quad or a pierced cell for every grid place. An opening that is refused is logged and its ground
// stays solid.
MeshPtr GroundWithOpenings(float halfWidth, float length, float cellX, float cellZ, const std::vector<Opening>& openings,
                           int segments) {
  auto mesh = NewMesh("Landing Ground");
  segments = std::max(segments, 8);
  cellX = std::max(cellX, 0.5f);
  cellZ = std::max(cellZ, 0.5f);
  // The cell sizes are wishes: the count is rounded and the cells stretched to fill the field
  // exactly. A half width of 42 with cellX 10 gives 8.4, so 8 columns, each 10.5 wide.
  const int cols = std::max(1, static_cast<int>(std::round(2.0f * halfWidth / cellX)));
  const int rows = std::max(1, static_cast<int>(std::round(length / cellZ)));
  const float cw = 2.0f * halfWidth / static_cast<float>(cols);
  const float ch = length / static_cast<float>(rows);
  // Row by row, the index of the opening in each cell, or -1 for solid ground.
  std::vector<int> cellOpening(static_cast<size_t>(cols * rows), -1);
  for (size_t i = 0; i < openings.size(); ++i) {
    const Opening& o = openings[i];
    // x is shifted because the field is centred on x = 0, while z already starts at 0. With half
    // width 42 and cells 12 wide, a centre at x = 0 gives floor(3.5) = 3, the cell from -6 to 6.
    const int cx = static_cast<int>(std::floor((o.center.x + halfWidth) / cw));
    const int cz = static_cast<int>(std::floor(o.center.y / ch));
    const bool inField = cx >= 0 && cx < cols && cz >= 0 && cz < rows;
    const float x0 = -halfWidth + cx * cw, z0 = cz * ch;
    // The comparisons are strict, so a circle that touches its cell's edge is refused too. This
    // leaves some ground all round the opening and guarantees that the centre lies inside the
    // cell, which RayToRect relies on.
    const bool inside = inField && o.radius > 0 && o.center.x - o.radius > x0 && o.center.x + o.radius < x0 + cw &&
                        o.center.y - o.radius > z0 && o.center.y + o.radius < z0 + ch;
    if (!inside) {
      Log::Error("Landing ground: opening {} at ({}, {}) r {} does not fit in one cell; left closed", i, o.center.x,
                 o.center.y, o.radius);
      continue;
    }
    int& slot = cellOpening[static_cast<size_t>(cz * cols + cx)];
    // The first opening listed for a cell keeps it, so the order of `openings` decides which one
    // stays open.
    if (slot >= 0) {
      Log::Error("Landing ground: opening {} shares a cell with opening {}; left closed", i, slot);
      continue;
    }
    slot = static_cast<int>(i);
  }
  const Vector3 up(0, 1, 0);
  for (int z = 0; z < rows; ++z) {
    for (int x = 0; x < cols; ++x) {
      const float x0 = -halfWidth + x * cw, x1 = x0 + cw, z0 = z * ch, z1 = z0 + ch;
      const int o = cellOpening[static_cast<size_t>(z * cols + x)];
      if (o >= 0) {
        const Opening& opening = openings[static_cast<size_t>(o)];
        // An opening may set its own segment count, raised to at least 8; zero or less takes the
        // count for the whole ground.
        CellWithOpening(*mesh, x0, x1, z0, z1, opening, opening.segments > 0 ? std::max(opening.segments, 8) : segments);
      }
      else
        AddQuad(*mesh, {x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, up);
    }
  }
  return mesh;
}

// The top is left open at y = 0 and the floor lies at -depth. Corners sit on the circle, so the
// flat sides cut inside it: with radius 2.5 and 8 segments a side's middle is only about 2.31 from
// the axis.
MeshPtr Pit(float radius, float depth, int segments) {
  auto mesh = NewMesh("Hole Pit");
  segments = std::max(segments, 8);
  const Vector3 floorCentre(0, -depth, 0);
  for (int k = 0; k < segments; ++k) {
    const float a0 = 2.0f * kPi * k / segments, a1 = 2.0f * kPi * (k + 1) / segments;
    const Vector3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
    const Vector3 t0 = d0 * radius, t1 = d1 * radius;
    const Vector3 b0 = t0 + Vector3(0, -depth, 0), b1 = t1 + Vector3(0, -depth, 0);
    // The wall faces the pit's axis.
    AddQuad(*mesh, t0, t1, b1, b0, -(d0 + d1));
    AddTri(*mesh, floorCentre, b0, b1, Vector3(0, 1, 0));
  }
  return mesh;
}

MeshPtr PitAtRange(float radius, float depth, int segments) {
  // The count must be raised before the cosine is taken, so that the widening matches the sides
  // Pit really builds. Dividing by the cosine makes the sides, not the corners, touch the circle:
  // radius 2.5 with 8 sides puts the corners at about 2.71.
  segments = std::max(segments, 8);
  return Pit(radius / std::cos(kPi / static_cast<float>(segments)), depth, segments);
}

MeshPtr PitCover(float radius, int segments, float y) {
  segments = std::max(segments, 8);
  auto mesh = NewMesh("Hole Pit Cover");
  const float r = radius / std::cos(kPi / static_cast<float>(segments));
  const Vector3 h(0, y, 0);
  // A fan from the first corner: segments - 2 triangles for the whole cover.
  auto corner = [&](int k) {
    // Corners use the same angles and widening as PitAtRange, so a cover with as many sides
    // matches the outline of that pit's mouth.
    const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments);
    return Vector3(std::sin(a) * r, 0, std::cos(a) * r) + h;
  };
  for (int k = 1; k + 1 < segments; ++k) AddTri(*mesh, corner(0), corner(k), corner(k + 1), Vector3(0, 1, 0));
  return mesh;
}

MeshPtr Ring(float inner, float outer, float y, int segments) {
  auto mesh = NewMesh("Ring");
  segments = std::max(segments, 8);
  for (int k = 0; k < segments; ++k) {
    const float a0 = 2.0f * kPi * k / segments, a1 = 2.0f * kPi * (k + 1) / segments;
    const Vector3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
    const Vector3 h(0, y, 0);
    // With practically no inner radius the two inner corners would meet, so a single triangle to
    // the centre replaces the quad and the ring becomes a full disc.
    if (inner <= 1e-4f)
      AddTri(*mesh, h, d0 * outer + h, d1 * outer + h, Vector3(0, 1, 0));
    else
      AddQuad(*mesh, d0 * inner + h, d1 * inner + h, d1 * outer + h, d0 * outer + h, Vector3(0, 1, 0));
  }
  return mesh;
}

namespace {

// A ring swept along a profile of `n` points (radius, height) from the
// opening outwards; faces rising outwards look inwards and up, falling ones
// outwards and up.
MeshPtr SweptRing(const float* rs, const float* ys, int n, int segments) {
  auto mesh = NewMesh("Hole Rim");
  segments = std::max(segments, 3);
  // A corner on each side (+X and -X), so a ring of few sides seen along Z is
  // as wide as the round one; sides in fours have them already.
  const float turn = static_cast<float>(segments % 4) * 0.25f;
  for (int k = 0; k < segments; ++k) {
    const float a0 = 2.0f * kPi * (k + turn) / segments, a1 = 2.0f * kPi * (k + 1 + turn) / segments;
    const Vector3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
    // Points outwards through the middle of this side, which is all that is needed to tell the
    // inner side of a slope from the outer one.
    const Vector3 out = (d0 + d1) * 0.5f;
    for (int s = 0; s + 1 < n; ++s) {
      const Vector3 p0 = d0 * rs[s] + Vector3(0, ys[s], 0), p1 = d1 * rs[s] + Vector3(0, ys[s], 0);
      const Vector3 q0 = d0 * rs[s + 1] + Vector3(0, ys[s + 1], 0), q1 = d1 * rs[s + 1] + Vector3(0, ys[s + 1], 0);
      Vector3 facing(0, 1, 0);
      if (ys[s + 1] > ys[s]) facing = Vector3(0, 1, 0) - out;
      if (ys[s + 1] < ys[s]) facing = Vector3(0, 1, 0) + out;
      AddQuad(*mesh, p0, p1, q1, q0, facing);
    }
  }
  return mesh;
}

}  // namespace

MeshPtr Rim(float inner, float outer, float height, int segments) {
  // Profile: the inner lip drops a little into the opening, a flat crown, and a
  // bevel back down to the ground outside, so the rim reads thick from the air.
  const float crownIn = inner + (outer - inner) * 0.25f, crownOut = inner + (outer - inner) * 0.7f;
  const float ys[4] = {-kLipDrop, height, height, 0.0f};
  // Radii pair with the heights above by index, and the count passed on must match both arrays.
  // For inner 3 and outer 4.2 the crown runs from 3.3 to 3.84.
  const float rs[4] = {inner, crownIn, crownOut, outer};
  return SweptRing(rs, ys, 4, std::max(segments, 8));
}

// Three profile points give two quads per side where Rim has three. The segment count is not
// raised to 8 here, so very coarse rims down to SweptRing's minimum of 3 sides are possible.
MeshPtr RimAtRange(float inner, float outer, float height, int segments) {
  // The lip as Rim's, then one slope from the crown's inner edge to the ground.
  const float crownIn = inner + (outer - inner) * 0.25f;
  const float ys[3] = {-kLipDrop, height, 0.0f};
  const float rs[3] = {inner, crownIn, outer};
  return SweptRing(rs, ys, 3, segments);
}

// One mesh per entry of kRimSteps, in the table's order. RimLevels matches them by index, so the
// list must not be sorted or thinned out in between.
std::vector<MeshPtr> RimCopies(float inner, float outer, float height) {
  std::vector<MeshPtr> out;
  for (const RimStep& step : kRimSteps)
    out.push_back(step.wholeProfile ? Rim(inner, outer, height, step.sides) : RimAtRange(inner, outer, height, step.sides));
  return out;
}

// Steps marked as covers get a flat lid and ignore `depth`; the others get a real pit widened by
// PitAtRange.
std::vector<MeshPtr> PitCopies(float radius, float depth) {
  std::vector<MeshPtr> out;
  for (const PitStep& step : kPitSteps)
    out.push_back(step.cover ? PitCover(radius, step.sides) : PitAtRange(radius, depth, step.sides));
  return out;
}

std::shared_ptr<const DetailLevels> RimLevels(const std::vector<MeshPtr>& copies) {
  DetailLevels levels;
  // Stops at the shorter of the two lists, so a short set of copies gives fewer levels. The levels
  // share the meshes rather than duplicating them.
  for (size_t i = 0; i < kRimSteps.size() && i < copies.size(); ++i) levels.push_back({copies[i], kRimSteps[i].distance});
  return std::make_shared<const DetailLevels>(std::move(levels));
}

// Angles are in degrees from +Z towards +X. From 0 to 90 with 3 segments the edges fall at 0, 30,
// 60 and 90. One segment is allowed, since a narrow sector can be a single flat piece.
MeshPtr Sector(float inner, float outer, float a0Degrees, float a1Degrees, float y, int segments) {
  auto mesh = NewMesh("Disc Sector");
  segments = std::max(segments, 1);
  const Vector3 h(0, y, 0);
  for (int k = 0; k < segments; ++k) {
    const float a0 = (a0Degrees + (a1Degrees - a0Degrees) * k / segments) * gmath::kDeg2Rad;
    const float a1 = (a0Degrees + (a1Degrees - a0Degrees) * (k + 1) / segments) * gmath::kDeg2Rad;
    const Vector3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
    if (inner <= 1e-4f)
      AddTri(*mesh, h, d0 * outer + h, d1 * outer + h, Vector3(0, 1, 0));
    else
      AddQuad(*mesh, d0 * inner + h, d1 * inner + h, d1 * outer + h, d0 * outer + h, Vector3(0, 1, 0));
  }
  return mesh;
}

MeshPtr Quad(float sizeX, float sizeZ, float y) {
  auto mesh = NewMesh("Quad");
  const float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
  AddQuad(*mesh, {-hx, y, -hz}, {-hx, y, hz}, {hx, y, hz}, {hx, y, -hz}, Vector3(0, 1, 0));
  return mesh;
}

MeshPtr Box(const Vector3& size) {
  auto mesh = NewMesh("Box");
  const Vector3 h = size * 0.5f;
  // The first four corners go round the -z face, and adding 4 to an index gives the same corner on
  // the +z face.
  const Vector3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                        {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  AddQuad(*mesh, c[0], c[1], c[2], c[3], {0, 0, -1});
  AddQuad(*mesh, c[4], c[5], c[6], c[7], {0, 0, 1});
  AddQuad(*mesh, c[0], c[4], c[7], c[3], {-1, 0, 0});
  AddQuad(*mesh, c[1], c[5], c[6], c[2], {1, 0, 0});
  AddQuad(*mesh, c[3], c[2], c[6], c[7], {0, 1, 0});
  AddQuad(*mesh, c[0], c[1], c[5], c[4], {0, -1, 0});
  return mesh;
}

// An open-topped box sunk below y = 0: the floor faces up and the four walls face inwards, to be
// seen from inside.
MeshPtr Trench(float sizeX, float sizeZ, float depth) {
  auto mesh = NewMesh("Trench");
  const float hx = sizeX * 0.5f, hz = sizeZ * 0.5f, y = -depth;
  AddQuad(*mesh, {-hx, y, -hz}, {-hx, y, hz}, {hx, y, hz}, {hx, y, -hz}, {0, 1, 0});
  AddQuad(*mesh, {-hx, 0, -hz}, {hx, 0, -hz}, {hx, y, -hz}, {-hx, y, -hz}, {0, 0, 1});
  AddQuad(*mesh, {-hx, 0, hz}, {hx, 0, hz}, {hx, y, hz}, {-hx, y, hz}, {0, 0, -1});
  AddQuad(*mesh, {-hx, 0, -hz}, {-hx, 0, hz}, {-hx, y, hz}, {-hx, y, -hz}, {1, 0, 0});
  AddQuad(*mesh, {hx, 0, -hz}, {hx, 0, hz}, {hx, y, hz}, {hx, y, -hz}, {-1, 0, 0});
  return mesh;
}

// Only the four outward-facing sides, with no top or bottom. It spans the same x and z as
// GroundWithOpenings for equal sizes, so its upper edge meets the ground's border.
MeshPtr Skirt(float halfWidth, float length, float depth) {
  auto mesh = NewMesh("Field Skirt");
  const float x0 = -halfWidth, x1 = halfWidth, z0 = 0, z1 = length, y = -depth;
  AddQuad(*mesh, {x0, 0, z0}, {x1, 0, z0}, {x1, y, z0}, {x0, y, z0}, {0, 0, -1});
  AddQuad(*mesh, {x0, 0, z1}, {x1, 0, z1}, {x1, y, z1}, {x0, y, z1}, {0, 0, 1});
  AddQuad(*mesh, {x0, 0, z0}, {x0, 0, z1}, {x0, y, z1}, {x0, y, z0}, {-1, 0, 0});
  AddQuad(*mesh, {x1, 0, z0}, {x1, 0, z1}, {x1, y, z1}, {x1, y, z0}, {1, 0, 0});
  return mesh;
}

void AppendPiece(Mesh& into, const Mesh& piece, const Matrix4& toInto, const Color& color) {
  const size_t n = piece.vertices.size();
  const uint32_t base = static_cast<uint32_t>(into.vertices.size());
  // Arrays that `into` holds only in part would no longer line up once it grows.
  if (into.normals.size() != base) into.normals.resize(base, Vector3(0, 1, 0));
  if (into.uv.size() != base) into.uv.resize(base, Vector2(0));
  // The builders above fill in no colours, so vertices already in such a mesh become white here
  // before the piece's own colour is added.
  if (into.colors.size() != base) into.colors.resize(base, Color::White());
  // The inverse transpose keeps normals at right angles to their surface under uneven scaling:
  // stretching x by 2 turns (1, 1, 0) into (0.5, 1, 0) before normalising. It needs a transform
  // that can be inverted.
  const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(toInto)));
  // A piece whose normals or texture coordinates do not cover all its vertices has that array
  // ignored and gets upward normals or zero coordinates instead.
  const bool hasN = piece.normals.size() == n, hasUV = piece.uv.size() == n;
  for (size_t i = 0; i < n; ++i) {
    into.vertices.push_back(Vector3(toInto * Vector4(piece.vertices[i], 1)));
    Vector3 nn = hasN ? normalMat * piece.normals[i] : Vector3(0, 1, 0);
    const float len = glm::length(nn);
    into.normals.push_back(len > 1e-12f ? nn / len : Vector3(0, 1, 0));
    into.uv.push_back(hasUV ? piece.uv[i] : Vector2(0));
    into.colors.push_back(color);
  }
  // A mirroring transform turns every triangle over: swap two corners back.
  const bool flip = glm::determinant(glm::mat3(toInto)) < 0.0f;
  into.triangles.reserve(into.triangles.size() + piece.triangles.size());
  // Leftover indices that do not make up a full triple are dropped.
  for (size_t t = 0; t + 2 < piece.triangles.size(); t += 3) {
    const uint32_t a = piece.triangles[t], b = piece.triangles[t + 1], c = piece.triangles[t + 2];
    if (a >= n || b >= n || c >= n) continue;  // a broken triangle would index another piece
    into.triangles.push_back(base + a);
    into.triangles.push_back(base + (flip ? c : b));
    into.triangles.push_back(base + (flip ? b : c));
  }
  into.MarkChanged();
}

}  // namespace LandingMeshes
