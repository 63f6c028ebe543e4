/*
 * Composes props from LowPolyMesh primitives, with sizes in local units that the placement scales,
 * turns and moves. The functions keep no state and only append to the mesh, so many props can
 * share one builder; calling Finish is left to the caller. Several props start slightly below y =
 * 0, which hides small gaps on uneven ground.
 */
#include "content/SceneryProps.h"

#include <algorithm>
#include <cmath>

namespace SceneryProps {

namespace {

// A child placement: `local` offset, turn and scale inside `at`.
Place Inside(const Place& at, const Vector3& local, float yaw = 0, Vector3 scale = Vector3(1)) {
  // The offset goes through the parent, so it is scaled and turned with it. Adding yaws and
  // multiplying scales matches true nesting only when the parent's x and z scales are equal or the
  // child's turn is a multiple of 180 degrees.
  Place p;
  p.position = at.Apply(local);
  p.yaw = at.yaw + yaw;
  p.scale = at.scale * scale;
  return p;
}

// Alpha is kept, and nothing is clamped: a factor above 1 can push a channel past 1.
Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

}  // namespace

void RoundTree(LowPolyMesh& m, const Place& at, uint32_t seed, const Color& trunk, const Color& leaves) {
  m.Frustum(at, -0.3f, 0.45f, 3.2f, 0.3f, 5, trunk);
  // The trunk ends at 3.2, inside this crown, which is centred at 4.2 with a half height of about
  // 2. The upper crown's different seed gives it another shape.
  m.Rock(Inside(at, Vector3(0, 4.2f, 0), 0, Vector3(2.2f, 2.0f, 2.2f)), seed, 0.18f, leaves);
  m.Rock(Inside(at, Vector3(0.5f, 5.6f, 0.3f), 30, Vector3(1.5f, 1.4f, 1.5f)), seed + 7, 0.2f, Shade(leaves, 1.12f));
}

void PineTree(LowPolyMesh& m, const Place& at, const Color& trunk, const Color& needles, const Color& snow) {
  m.Frustum(at, -0.3f, 0.4f, 1.6f, 0.3f, 5, trunk);
  // The cones span 1.2 to 4.8, 3.4 to 6.4 and 5.4 to 8.2, so each starts inside the one below and
  // no gap shows.
  const float base[3] = {1.2f, 3.4f, 5.4f}, radius[3] = {2.6f, 2.0f, 1.4f}, height[3] = {3.6f, 3.0f, 2.8f};
  for (int i = 0; i < 3; ++i) {
    const Color c = Shade(needles, 0.92f + 0.08f * static_cast<float>(i));
    // snow.a is the blend amount, so 0 leaves the needle colour; only the topmost cone uses the
    // result.
    const Color tip = gmath::LerpColor(c, Color(snow.r, snow.g, snow.b), snow.a);
    m.Frustum(at, base[i], radius[i], base[i] + height[i], 0, 7, i == 2 ? tip : c, 20.0f * static_cast<float>(i), true);
  }
}

void Bush(LowPolyMesh& m, const Place& at, uint32_t seed, const Color& color) {
  m.Rock(Inside(at, Vector3(0, 0.6f, 0), 0, Vector3(1.3f, 0.9f, 1.2f)), seed, 0.22f, color);
}

void Stone(LowPolyMesh& m, const Place& at, uint32_t seed, const Color& color) {
  m.Rock(Inside(at, Vector3(0, 0.45f, 0), 0, Vector3(1.2f, 0.8f, 1.0f)), seed, 0.3f, color);
}

void House(LowPolyMesh& m, const Place& at, const Color& walls, const Color& roof) {
  m.Box(at, Vector3(0, 1.6f, 0), Vector3(6, 3.6f, 5), walls);
  // The walls reach y = 3.4, where the roof starts. Its half widths of 3.5 and 2.9 against the
  // walls' 3 and 2.5 make the eaves overhang.
  m.GableRoof(at, 3.5f, 2.9f, 3.4f, 5.8f, roof, Shade(walls, 0.93f));
  const Color dark(0.24f, 0.2f, 0.22f), glass(0.55f, 0.75f, 0.9f);
  // The wall face is at z = 2.5 and the door's front at 2.57, so the two don't fight for depth.
  m.Box(at, Vector3(0, 1.0f, 2.52f), Vector3(1.1f, 2.0f, 0.1f), dark);
  for (float x : {-1.9f, 1.9f}) m.Box(at, Vector3(x, 2.0f, 2.52f), Vector3(1.0f, 0.9f, 0.1f), glass);
  m.Box(at, Vector3(1.6f, 5.4f, -1.0f), Vector3(0.7f, 1.8f, 0.7f), Shade(roof, 0.8f));
}

void Building(LowPolyMesh& m, const Place& at, int floors, const Color& walls, const Color& windows) {
  const float h = 3.2f * static_cast<float>(floors);
  // Spans y = -0.6 to h: with 2 floors h is 6.4, the centre 2.9 and the height 7.
  m.Box(at, Vector3(0, h * 0.5f - 0.3f, 0), Vector3(8, h + 0.6f, 8), walls, Shade(walls, 0.8f));
  for (int f = 0; f < floors; ++f) {
    const float y = 1.8f + 3.2f * static_cast<float>(f);
    // One band of windows on each face, slightly proud of the wall.
    m.Box(at, Vector3(0, y, 4.03f), Vector3(6.4f, 1.3f, 0.1f), windows);
    m.Box(at, Vector3(0, y, -4.03f), Vector3(6.4f, 1.3f, 0.1f), windows);
    m.Box(at, Vector3(4.03f, y, 0), Vector3(0.1f, 1.3f, 6.4f), windows);
    m.Box(at, Vector3(-4.03f, y, 0), Vector3(0.1f, 1.3f, 6.4f), windows);
  }
  m.Box(at, Vector3(0, h + 0.45f, 0), Vector3(8.4f, 0.3f, 8.4f), Shade(walls, 0.85f));
}

void Cactus(LowPolyMesh& m, const Place& at, const Color& color) {
  m.Frustum(at, -0.3f, 0.55f, 5.6f, 0.45f, 6, color, 0, false);
  // Same radius, side count and twist as the column's top, so the corners meet.
  m.Frustum(Inside(at, Vector3(0, 5.6f, 0)), 0, 0.45f, 0.5f, 0, 6, color);
  const Color arm = Shade(color, 0.9f);
  // The arms begin at x = -0.2 and 0.2, inside the column, which hides the joints.
  m.Box(at, Vector3(-1.0f, 2.4f, 0), Vector3(1.6f, 0.7f, 0.7f), arm);
  m.Box(at, Vector3(-1.55f, 3.3f, 0), Vector3(0.7f, 2.0f, 0.7f), arm);
  m.Box(at, Vector3(0.9f, 3.2f, 0), Vector3(1.4f, 0.7f, 0.7f), arm);
  m.Box(at, Vector3(1.35f, 4.0f, 0), Vector3(0.7f, 1.8f, 0.7f), arm);
}

void Butte(LowPolyMesh& m, const Place& at, const Color& lower, const Color& upper) {
  m.Frustum(at, -1.0f, 9.5f, 6.5f, 7.5f, 7, lower, 10);
  m.Frustum(at, 6.5f, 7.2f, 12.0f, 6.0f, 7, upper, 18);
}

void Fence(LowPolyMesh& m, const Place& at, float length, const Color& wood) {
  // At least two posts keeps the divisor below non-zero. Length 10 gives 4 posts, 3.33 apart, the
  // last one exactly at the far end.
  const int posts = std::max(2, static_cast<int>(length / 3.0f) + 1);
  const float step = length / static_cast<float>(posts - 1);
  for (int i = 0; i < posts; ++i) m.Box(at, Vector3(0, 0.7f, step * static_cast<float>(i)), Vector3(0.25f, 1.6f, 0.25f), wood);
  for (float y : {0.6f, 1.2f})
    m.Box(at, Vector3(0, y, length * 0.5f), Vector3(0.12f, 0.18f, length), Shade(wood, 1.1f));
}

void Flag(LowPolyMesh& m, const Place& at, const Color& pennant) {
  m.Frustum(at, 0, 0.09f, 5.0f, 0.07f, 5, Color(0.96f, 0.96f, 0.96f));
  const Vector3 a = at.Apply(Vector3(0, 4.95f, 0)), b = at.Apply(Vector3(0, 3.75f, 0)), c = at.Apply(Vector3(1.9f, 4.35f, 0));
  // Two opposite windings give each side its own normal; the brighter one faces local -Z.
  m.Triangle(a, c, b, pennant);
  m.Triangle(a, b, c, Shade(pennant, 0.85f));
}

void HayBale(LowPolyMesh& m, const Place& at, const Color& straw) {
  // The drum's axis along x: turn a standing prism on its side by building its rings by hand.
  const int sides = 8;
  const float r = 1.2f, hw = 1.1f;
  auto P = [&](int i, float x) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(i) / sides;
    // The axis sits at y = 1.1, so the lowest corner, i = 6, is at -0.1, a little into the ground.
    return at.Apply(Vector3(x, r + std::sin(a) * r - 0.1f, std::cos(a) * r));
  };
  for (int i = 0; i < sides; ++i) {
    // Shades alternate 0.9 and 1.0; an even `sides` keeps the pattern unbroken where the ring
    // closes.
    const Color c = Shade(straw, 0.9f + 0.1f * static_cast<float>(i % 2));
    m.Quad(P(i, -hw), P(i, hw), P(i + 1, hw), P(i + 1, -hw), c);
    m.Triangle(at.Apply(Vector3(hw, r - 0.1f, 0)), P(i + 1, hw), P(i, hw), Shade(straw, 1.08f));
    m.Triangle(at.Apply(Vector3(-hw, r - 0.1f, 0)), P(i, -hw), P(i + 1, -hw), Shade(straw, 1.08f));
  }
}

}  // namespace SceneryProps
