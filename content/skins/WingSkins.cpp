// The six wing skins: 0 feathers, 1 bat, 2 paper, 3 jet, 4 leaf, 5 butterfly.
// Each side is built for +X and mirrored, so the pair is always symmetric.
#include "content/skins/WingSkins.h"

#include <array>
#include <cmath>

#include "content/skins/SkinShapes.h"

namespace wing_skins {
namespace {

using namespace skin_shapes;

// One side's parts, built towards +X; `side` is +1 or -1 (mirror).
struct Side {
  LowPolyMesh& m;
  float side;
  float span;
  // x is a fraction of the span and z is in world units, so only x stretches with a wider wing:
  // with span 2 on the left, P(0.5, 0.3) is (-1, 0.3).
  Vector2 P(float x, float z) const { return {x * span * side, z}; }
  // The angle changes sign with the side, so both tips rise instead of one rising and the other
  // dipping.
  Place Tilt(float dihedral, Vector3 at = {0, 0, 0}) const { return At(at, {0, 0, dihedral * side}); }
};

std::vector<Vector2> Outline(const Side& s, std::initializer_list<Vector2> pts) {
  std::vector<Vector2> out;
  for (const Vector2& p : pts) out.push_back(s.P(p.x, p.y));
  return out;
}

void Feathers(const Side& s) {
  const Color top{0.2f, 0.75f, 1.0f, 1}, under{0.1f, 0.4f, 0.75f, 1}, tip{0.85f, 0.95f, 1.0f, 1};
  const Place p = s.Tilt(14);
  s.m.Plate(p, Outline(s, {{0, 1.0f}, {0.75f, 0.35f}, {0.8f, -0.75f}, {0, -0.85f}}), 0, 0.16f, top, under, under);
  for (int i = 0; i < 4; ++i) {  // long flight feathers fanning out at the tip
    // Each feather starts 0.1 further out but is 0.05 shorter, so the ends creep out from 1.0 to
    // 1.15 of the span while z steps back 0.32 at a time.
    const float x = 0.62f + 0.1f * static_cast<float>(i), z = 0.25f - 0.32f * static_cast<float>(i);
    s.m.Plate(p, Outline(s, {{x - 0.05f, z + 0.12f}, {x + 0.38f - 0.05f * i, z - 0.05f}, {x + 0.33f - 0.05f * i, z - 0.25f}, {x - 0.05f, z - 0.18f}}),
              0.02f, 0.08f, i % 2 ? tip : top, under, under);
  }
}

void Bat(const Side& s) {
  const Color skin{0.38f, 0.2f, 0.45f, 1}, under{0.25f, 0.12f, 0.3f, 1}, bone{0.2f, 0.1f, 0.22f, 1};
  const Place p = s.Tilt(10);
  // The arm along the leading edge, three fingers spread back from the wrist,
  // and the membrane between them scalloped at the trailing edge.
  const Vector2 root0(0, 0.9f), root1(0, -0.8f), wrist(0.45f, 0.7f);
  const Vector2 f[3] = {{1.0f, 0.25f}, {0.85f, -0.45f}, {0.55f, -0.9f}};
  auto W = [&](Vector2 q) { return s.P(q.x, q.y); };
  s.m.Plate(p, {W(root0), W(wrist), W(f[2] * Vector2(1, 1) + Vector2(-0.2f, 0.05f)), W(root1)}, 0, 0.06f, skin, under, bone);
  for (int i = 0; i < 3; ++i) {
    // Each membrane panel runs from the last fingertip to the next, the first from a point just
    // beyond the wrist. For i = 1 the middle of {1.0, 0.25} and {0.85, -0.45} is {0.925, -0.1},
    // and dip pulls it in to {0.805, -0.05}.
    const Vector2 a = i == 0 ? wrist + Vector2(0.1f, 0.1f) : f[i - 1];
    const Vector2 b = f[i];
    const Vector2 dip = (a + b) * 0.5f + Vector2(-0.12f, 0.05f);  // the scallop between two fingers
    s.m.Plate(p, {W(wrist), W(a), W(dip), W(b)}, 0, 0.05f, skin, under, bone);
    s.m.Plate(p, {W(wrist), W(b), W(b + Vector2(-0.03f, 0.05f)), W(wrist + Vector2(0, 0.05f))}, 0.03f, 0.08f, bone, bone, bone);
  }
  s.m.Plate(p, {W(root0), W(wrist + Vector2(0.02f, 0.08f)), W(wrist + Vector2(0, -0.05f)), W(root0 + Vector2(0, -0.12f))}, 0.03f,
            0.1f, bone, bone, bone);  // arm
  // The claw is not placed through Tilt, so its height is worked out by hand: 0.17 is close to tan
  // 10, the wing's dihedral. At span 2 the wrist is 0.9 out and the claw starts at 0.06 + 0.153 =
  // 0.213.
  s.m.Frustum(At(Vector3(W(wrist).x, 0.06f, W(wrist).y) + Vector3(0, std::abs(W(wrist).x) * 0.17f, 0), {-60, 0, 0}), 0,
              0.06f, 0.22f, 0, 3, bone);  // thumb claw
}

void Paper(const Side& s) {
  const Color paper{0.97f, 0.97f, 0.94f, 1}, shade{0.84f, 0.85f, 0.86f, 1}, stripe{0.25f, 0.5f, 0.95f, 1};
  // A folded sheet: a flat outer panel and a fold line raised along the root.
  s.m.Plate(s.Tilt(4), Outline(s, {{0, 1.25f}, {1.0f, -0.9f}, {0, -0.95f}}), 0, 0.02f, paper, shade, shade);
  s.m.Plate(s.Tilt(4), Outline(s, {{0.55f, 0.05f}, {0.62f, -0.08f}, {0.95f, -0.82f}, {0.86f, -0.82f}}), 0.015f, 0.01f, stripe,
            stripe, stripe);
  s.m.Plate(s.Tilt(70), Outline(s, {{0, 1.2f}, {0.08f, 0.8f}, {0.08f, -0.9f}, {0, -0.95f}}), 0, 0.02f, shade, paper, shade);
}

void Jet(const Side& s, Shape& out) {
  const Color metal{0.74f, 0.78f, 0.84f, 1}, under{0.52f, 0.56f, 0.64f, 1}, red{0.9f, 0.2f, 0.2f, 1};
  const Place p = s.Tilt(3);
  s.m.Plate(p, Outline(s, {{0, 0.9f}, {0.92f, 0.05f}, {0.96f, -0.35f}, {0, -0.6f}}), 0, 0.12f, metal, under, under);
  s.m.Plate(p, Outline(s, {{0.9f, 0.06f}, {1.0f, 0.0f}, {1.0f, -0.36f}, {0.94f, -0.36f}}), 0.01f, 0.13f, red, red, red);
  // The pod hangs 0.22 below the wing, and the 0.05, about tan 3, follows the dihedral: at span 2
  // that gives y -0.22 + 0.045 = -0.175.
  const Vector3 pod(0.45f * s.span * s.side, -0.22f + 0.45f * s.span * 0.05f, 0.0f);
  AlongZ(s.m, pod, -0.75f, 0.2f, 0.5f, 0.24f, 8, under);  // engine pod under the wing
  AlongZ(s.m, pod, 0.5f, 0.24f, 0.62f, 0.18f, 8, Color(0.2f, 0.2f, 0.25f, 1), false);
  out.effectPoints.push_back(pod + Vector3(0, 0, -0.8f));
  out.effectColor = Color(1.0f, 0.65f, 0.2f, 0.9f);
}

void Leaf(const Side& s) {
  const Color leaf{0.35f, 0.75f, 0.25f, 1}, under{0.25f, 0.55f, 0.2f, 1}, rib{0.55f, 0.85f, 0.35f, 1};
  // Two leaves per side, each an almond outline along its own axis.
  auto Almond = [&](Vector2 base, Vector2 tipPt, float width, float y, const Color& c) {
    // Goes out along one edge and back along the other. The sine is practically zero at base and
    // tip, so the return loop runs from 5 to 1 and leaves those two out, giving 12 points with no
    // duplicates. Base and tip must differ, or normalize has no direction to work from.
    std::vector<Vector2> pts;
    const Vector2 axis = tipPt - base, normal = glm::normalize(Vector2(-axis.y, axis.x)) * width;
    for (int i = 0; i <= 6; ++i) {
      const float t = static_cast<float>(i) / 6.0f;
      pts.push_back((base + axis * t + normal * std::sin(t * 3.14159f)) * Vector2(s.span * s.side, 1));
    }
    for (int i = 5; i >= 1; --i) {
      const float t = static_cast<float>(i) / 6.0f;
      pts.push_back((base + axis * t - normal * std::sin(t * 3.14159f)) * Vector2(s.span * s.side, 1));
    }
    s.m.Plate(s.Tilt(12), pts, y, 0.06f, c, under, under);
    s.m.Plate(s.Tilt(12), {(base + axis * 0.05f) * Vector2(s.span * s.side, 1) + Vector2(0, 0.03f),
                           (base + axis * 0.95f) * Vector2(s.span * s.side, 1) + Vector2(0, 0.02f),
                           (base + axis * 0.95f) * Vector2(s.span * s.side, 1) + Vector2(0, -0.02f),
                           (base + axis * 0.05f) * Vector2(s.span * s.side, 1) + Vector2(0, -0.03f)},
              y + 0.035f, 0.01f, rib, rib, rib);
  };
  Almond({0.0f, 0.2f}, {1.0f, 0.35f}, 0.22f, 0, leaf);
  Almond({0.0f, -0.2f}, {0.78f, -0.75f}, 0.18f, -0.02f, {0.45f, 0.8f, 0.3f, 1});
}

void Butterfly(const Side& s, Shape& out) {
  const Color orange{1.0f, 0.55f, 0.1f, 1}, under{0.8f, 0.4f, 0.1f, 1}, edge{0.1f, 0.08f, 0.1f, 1}, spot{1, 1, 1, 1};
  auto Lobe = [&](Vector2 centre, Vector2 radius, const Color& c, float y) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
      const float a = static_cast<float>(i) / 10.0f * 6.2831853f;
      pts.push_back(s.P(centre.x + std::cos(a) * radius.x, centre.y + std::sin(a) * radius.y));
    }
    s.m.Plate(s.Tilt(16), pts, y, 0.05f, c, under, edge);
  };
  // Plates are stacked by height: rim, face, then spots. The face's radius is 0.06 smaller in x,
  // so that much of the dark rim shows at the sides.
  Lobe({0.5f, 0.35f}, {0.5f, 0.6f}, edge, 0);  // dark rim under the coloured face
  Lobe({0.5f, 0.35f}, {0.44f, 0.52f}, orange, 0.02f);
  Lobe({0.34f, -0.55f}, {0.34f, 0.42f}, edge, -0.01f);
  Lobe({0.34f, -0.55f}, {0.28f, 0.35f}, {1.0f, 0.75f, 0.2f, 1}, 0.01f);
  for (const Vector2& c : {Vector2(0.82f, 0.62f), Vector2(0.7f, 0.2f), Vector2(0.45f, -0.7f)}) Lobe(c, {0.06f, 0.08f}, spot, 0.05f);
  // At 0.8 of the span a 16 degree dihedral lifts the wing by about 0.23 of the span, so 0.25 puts
  // the emitter just above it.
  out.effectPoints.push_back(Vector3(0.8f * s.span * s.side, 0.25f * s.span, -0.2f));
  out.effectColor = Color(1.0f, 0.95f, 0.6f, 0.85f);
}

}  // namespace

const char* Name(int id) {
  static constexpr std::array<const char*, kCount> kNames{"FEATHERS", "BAT", "PAPER", "JET", "LEAF", "BUTTERFLY"};
  return id >= 0 && id < kCount ? kNames[static_cast<size_t>(id)] : "";
}

Shape Build(int id, float span) {
  // The id is replaced before anything uses it, so the tables below are not indexed out of range
  // and the default case means only butterfly. A seventh skin would need a case of its own.
  if (id < 0 || id >= kCount) id = 0;
  LowPolyMesh m;
  Shape out;
  // The tips sit where the outline reaches furthest out, raised by the dihedral.
  static constexpr std::array<float, kCount> kTipX{0.95f, 1.0f, 1.0f, 1.0f, 1.0f, 0.95f};
  static constexpr std::array<float, kCount> kTipZ{-0.4f, 0.25f, -0.9f, -0.2f, 0.35f, 0.4f};
  // These repeat the angles the builders give to Tilt. Changing one without the other would leave
  // the trail tips off the wing.
  static constexpr std::array<float, kCount> kDihedral{14, 10, 4, 3, 12, 16};
  for (float side : {1.0f, -1.0f}) {
    Side s{m, side, span};
    switch (id) {
      case 0: Feathers(s); break;
      case 1: Bat(s); break;
      case 2: Paper(s); break;
      case 3: Jet(s, out); break;
      case 4: Leaf(s); break;
      default: Butterfly(s, out); break;
    }
    const float x = kTipX[static_cast<size_t>(id)] * span;
    // Puts the point on the tilted plane: for the jet at span 2, x is 2 and lift is tan 3 * 2,
    // about 0.105. It is not multiplied by side, since both tips rise.
    const float lift = std::tan(kDihedral[static_cast<size_t>(id)] * gmath::kDeg2Rad) * x;
    // Slot 0 is the +X tip and slot 1 the -X tip, the order BuildCharacterLook relies on when it
    // names its trails.
    out.tips[side > 0 ? 0 : 1] = Vector3(x * side, lift, kTipZ[static_cast<size_t>(id)]);
  }
  m.mesh()->name = std::string("Wings ") + Name(id);
  out.mesh = m.Finish();
  return out;
}

}  // namespace wing_skins
