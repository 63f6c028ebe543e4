// The thirteen body skins. Each builder stamps flat-shaded parts into one
// vertex-coloured mesh, so a worn body is one draw call.
//
// Ids: 0 glider, 1 round bird, 2 penguin, 3 robot, 4 rocket, 5 fox, 6 ball,
// 7 duck, 8 shark, 9 frog, 10 saucer, 11 owl, 12 bee.
#include "content/skins/BodySkins.h"

#include <array>

#include "content/skins/SkinShapes.h"

namespace body_skins {
namespace {

using namespace skin_shapes;

constexpr Color kDark{0.08f, 0.08f, 0.12f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBeak{1.0f, 0.72f, 0.12f, 1};
const Place O{};

void Glider(LowPolyMesh& m) {
  const Color body{1.0f, 0.45f, 0.12f, 1}, belly{1.0f, 0.86f, 0.55f, 1};
  m.Ellipsoid(O, {0, 0, 0}, {0.62f, 0.55f, 1.15f}, 6, 10, body);
  m.Ellipsoid(O, {0, 0.3f, 0.95f}, {0.42f, 0.4f, 0.42f}, 5, 8, body);
  m.Ellipsoid(O, {0, -0.18f, 0.05f}, {0.45f, 0.35f, 0.9f}, 4, 8, belly);
  Eyes(m, {0, 0.48f, 1.22f}, 0.4f, 0.1f);
  m.Box(O, {0, 0.2f, 1.42f}, {0.16f, 0.1f, 0.28f}, kBeak);
  m.Box(O, {0, 0.45f, -0.95f}, {0.08f, 0.6f, 0.5f}, body);   // tail fin
  m.Box(O, {0, 0.05f, -1.15f}, {1.1f, 0.06f, 0.35f}, body);  // tail plane
}

void RoundBird(LowPolyMesh& m) {
  const Color red{0.92f, 0.2f, 0.22f, 1}, cream{1.0f, 0.9f, 0.75f, 1};
  // The cream patch covers rows 4 to 6 of 7, counted from the top, and segments 10, 11, 0, 1 and 2
  // of 12. It crosses the seam where the segment number wraps, so the test needs an "or" instead
  // of one range.
  m.Ellipsoid(O, {0, 0.05f, 0.1f}, {0.78f, 0.74f, 0.82f}, 7, 12,
              [&](int r, int s) { return (r >= 4 && (s <= 2 || s >= 10)) ? cream : red; });
  Eyes(m, {0, 0.32f, 0.78f}, 0.42f, 0.14f);
  m.Box(O, {0, 0.52f, 0.62f}, {0.5f, 0.08f, 0.1f}, kDark);  // frowning brows
  // Frustums grow along their own +Y, and a turn of 90 about x points that forwards. Radius 0.16
  // closing to 0 over 0.34 gives a four-sided spike with its tip at z 0.86 + 0.34 = 1.2.
  m.Frustum(At({0, 0.08f, 0.86f}, {90, 0, 0}), 0, 0.16f, 0.34f, 0, 4, kBeak);  // beak
  m.Frustum(At({0, 0.74f, 0.2f}, {-25, 0, 0}), 0, 0.1f, 0.4f, 0, 4, red);       // head tuft
  m.Frustum(At({0, 0.78f, 0.05f}, {-50, 0, 0}), 0, 0.08f, 0.32f, 0, 4, red);
  m.Plate(At({0, 0.1f, -0.75f}), {{-0.3f, 0}, {0.3f, 0}, {0.45f, -0.45f}, {-0.45f, -0.45f}}, 0, 0.06f, kDark, kDark, kDark);
}

void Penguin(LowPolyMesh& m) {
  const Color back{0.12f, 0.14f, 0.22f, 1};
  m.Ellipsoid(O, {0, 0, -0.05f}, {0.58f, 0.52f, 1.18f}, 7, 12,
              [&](int r, int) { return r >= 4 ? kWhite : back; });
  m.Ellipsoid(O, {0, 0.12f, 0.9f}, {0.4f, 0.38f, 0.4f}, 5, 10, [&](int r, int) { return r >= 3 ? kWhite : back; });
  Eyes(m, {0, 0.32f, 1.18f}, 0.34f, 0.08f);
  m.Frustum(At({0, 0.08f, 1.22f}, {90, 0, 0}), 0, 0.12f, 0.32f, 0, 4, {1.0f, 0.55f, 0.1f, 1});  // beak
  for (float side : {-1.0f, 1.0f})
    m.Plate(At({side * 0.2f, -0.36f, -1.12f}, {0, 0, 0}), {{-0.12f, 0}, {0.12f, 0}, {0.16f, -0.3f}, {-0.16f, -0.3f}}, 0,
            0.06f, {1.0f, 0.55f, 0.1f, 1}, {1.0f, 0.55f, 0.1f, 1}, {0.9f, 0.45f, 0.08f, 1});  // feet
}

void Robot(LowPolyMesh& m) {
  const Color steel{0.62f, 0.68f, 0.76f, 1}, blue{0.18f, 0.48f, 0.92f, 1}, glow{0.4f, 1.0f, 0.95f, 1};
  m.Box(O, {0, -0.02f, -0.1f}, {1.0f, 0.78f, 1.6f}, steel, blue);  // torso
  m.Box(O, {0, 0.12f, 0.86f}, {0.78f, 0.62f, 0.56f}, steel);       // head
  // The head's front face is at z 0.86 + 0.28 = 1.14. The visor and grille are centred 0.01 beyond
  // it, so they stand 0.03 proud rather than share its plane.
  m.Box(O, {0, 0.2f, 1.15f}, {0.6f, 0.18f, 0.04f}, glow);          // visor
  m.Box(O, {0, -0.12f, 1.15f}, {0.3f, 0.08f, 0.04f}, kDark);       // grille
  m.Box(O, {0, 0.52f, 0.86f}, {0.08f, 0.3f, 0.08f}, steel);        // antenna
  m.Ellipsoid(O, {0, 0.72f, 0.86f}, Vector3(0.09f), 3, 6, {1.0f, 0.25f, 0.2f, 1});
  for (float side : {-1.0f, 1.0f}) m.Box(O, {side * 0.42f, 0.02f, 0.86f}, {0.08f, 0.26f, 0.26f}, blue);  // ear bolts
  m.Box(O, {0, 0.39f, -0.3f}, {0.5f, 0.06f, 0.7f}, blue);  // back plate
  for (float side : {-1.0f, 1.0f}) AlongZ(m, {side * 0.28f, 0, -0.9f}, 0, 0.16f, -0.3f, 0.2f, 6, kDark);  // thrusters
}

void Rocket(LowPolyMesh& m) {
  const Color hull{0.95f, 0.95f, 0.97f, 1}, red{0.9f, 0.16f, 0.18f, 1}, glass{0.3f, 0.7f, 1.0f, 1};
  // Hull, nose and nozzle are separate prisms on one axis. The nose starts at z 0.55 with the
  // hull's radius and side count, so the joint has no step, and its hidden base goes without a
  // cap.
  AlongZ(m, {0, 0, 0}, -1.0f, 0.5f, 0.55f, 0.5f, 10, hull);
  AlongZ(m, {0, 0, 0}, 0.55f, 0.5f, 1.35f, 0.0f, 10, red, false);   // nose cone
  AlongZ(m, {0, 0, 0}, -1.25f, 0.32f, -1.0f, 0.42f, 10, kDark);     // nozzle
  m.Ellipsoid(O, {0, 0.34f, 0.25f}, {0.2f, 0.2f, 0.2f}, 4, 8, glass);  // porthole
  // Turning by 90 about z stands the plate up, so outline x becomes distance from the axis. Angles
  // of 90, 210 and 330 put one fin on top; the inner edge at 0.45 lies within the hull's 0.5
  // radius, which keeps the fins attached.
  for (int i = 0; i < 3; ++i)  // three fins around the tail
    m.Plate(At({0, 0, -0.7f}, {0, 0, 90.0f + 120.0f * static_cast<float>(i)}),
            {{0.45f, 0.3f}, {0.95f, -0.25f}, {0.95f, -0.55f}, {0.45f, -0.45f}}, 0, 0.07f, red, red, red);
}

void Fox(LowPolyMesh& m) {
  const Color fur{0.96f, 0.48f, 0.12f, 1}, cream{1.0f, 0.93f, 0.82f, 1};
  m.Ellipsoid(O, {0, 0, -0.1f}, {0.55f, 0.5f, 1.0f}, 6, 10, [&](int r, int) { return r >= 4 ? cream : fur; });
  m.Ellipsoid(O, {0, 0.25f, 0.85f}, {0.45f, 0.4f, 0.42f}, 5, 8, fur);
  AlongZ(m, {0, 0.12f, 1.1f}, 0, 0.24f, 0.42f, 0.05f, 5, cream);  // snout
  m.Ellipsoid(O, {0, 0.13f, 1.54f}, Vector3(0.07f), 3, 5, kDark);  // nose
  Eyes(m, {0, 0.42f, 1.15f}, 0.36f, 0.08f);
  for (float side : {-1.0f, 1.0f}) {
    m.Frustum(At({side * 0.24f, 0.58f, 0.78f}, {-15, 0, side * -20.0f}), 0, 0.16f, 0.42f, 0, 3, fur);  // ears
    m.Frustum(At({side * 0.24f, 0.6f, 0.8f}, {-15, 0, side * -20.0f}), 0, 0.09f, 0.3f, 0, 3, kDark);
  }
  // The tail's position goes into the placement and its centre stays zero, so the turn pivots
  // about the tail's own middle instead of swinging it round the body's origin.
  m.Ellipsoid(At({0, 0.2f, -1.25f}, {-20, 0, 0}), {0, 0, 0}, {0.32f, 0.3f, 0.6f}, 5, 8,
              [&](int, int s) { return (s >= 3 && s <= 5) ? kWhite : fur; });  // bushy tail, white tip
}

void Ball(LowPolyMesh& m) {
  const std::array<Color, 4> stripe{Color{0.95f, 0.2f, 0.25f, 1}, kWhite, Color{0.2f, 0.5f, 1.0f, 1},
                                    Color{1.0f, 0.85f, 0.15f, 1}};
  // Twelve segments in groups of three give four stripes; segment 7, for example, is 7 / 3 = 2,
  // blue. The row test names the first and last of 8 rows, so a new row count has to change the 7
  // as well.
  m.Ellipsoid(O, {0, 0, 0}, Vector3(0.8f), 8, 12, [&](int r, int s) {
    if (r == 0 || r == 7) return kWhite;  // the caps
    return stripe[static_cast<size_t>((s / 3) % 4)];
  });
}

void Duck(LowPolyMesh& m) {
  const Color yellow{1.0f, 0.86f, 0.2f, 1}, bill{1.0f, 0.52f, 0.1f, 1};
  m.Ellipsoid(O, {0, -0.05f, -0.1f}, {0.6f, 0.5f, 1.05f}, 6, 10, yellow);
  m.Ellipsoid(O, {0, 0.38f, 0.82f}, {0.42f, 0.42f, 0.4f}, 5, 8, yellow);
  m.Plate(At({0, 0.25f, 1.1f}), {{-0.3f, 0}, {0.3f, 0}, {0.34f, 0.38f}, {0.0f, 0.48f}, {-0.34f, 0.38f}}, 0, 0.12f, bill,
          bill, {0.85f, 0.4f, 0.08f, 1});  // wide flat bill
  Eyes(m, {0, 0.58f, 1.08f}, 0.36f, 0.09f);
  m.Frustum(At({0, 0.15f, -1.05f}, {-60, 0, 0}), 0, 0.2f, 0.4f, 0, 4, yellow);  // tail tip
}

void Shark(LowPolyMesh& m) {
  const Color grey{0.42f, 0.52f, 0.64f, 1}, pale{0.9f, 0.92f, 0.95f, 1};
  m.Ellipsoid(O, {0, 0, 0.05f}, {0.52f, 0.48f, 1.3f}, 7, 10, [&](int r, int) { return r >= 4 ? pale : grey; });
  // With the 90 turn about z, outline x is height and the second number stays z. The tip {0.55,
  // -0.55} therefore lands at y 0.9, z -0.55, swept back, while the base at y 0.35 is buried in
  // the body.
  m.Plate(At({0, 0.35f, 0}, {0, 0, 90}), {{0.0f, 0.35f}, {0.0f, -0.3f}, {0.55f, -0.55f}}, 0, 0.08f, grey, grey, grey);  // dorsal
  m.Plate(At({0, 0, -1.15f}, {0, 0, 90}), {{0.0f, 0.1f}, {0.6f, -0.45f}, {0.1f, -0.1f}, {-0.5f, -0.4f}}, 0, 0.08f, grey,
          grey, grey);  // tail
  // Multiplying the outline x by side mirrors the fin, which also reverses the order of its
  // points, so Plate gets one fin clockwise and the other anticlockwise.
  for (float side : {-1.0f, 1.0f})
    m.Plate(At({side * 0.4f, -0.2f, 0.3f}), {{0, 0.15f}, {side * 0.45f, -0.25f}, {0, -0.15f}}, 0, 0.06f, grey, grey, grey);
  Eyes(m, {0, 0.18f, 1.0f}, 0.62f, 0.07f);
  for (int i = -2; i <= 2; ++i)  // teeth
    m.Frustum(At({static_cast<float>(i) * 0.09f, -0.12f, 1.22f}, {180, 0, 0}), 0, 0.035f, 0.09f, 0, 3, kWhite);
}

void Frog(LowPolyMesh& m) {
  const Color green{0.32f, 0.78f, 0.28f, 1}, light{0.75f, 0.92f, 0.45f, 1}, spot{0.18f, 0.52f, 0.2f, 1};
  m.Ellipsoid(O, {0, -0.08f, 0}, {0.72f, 0.42f, 1.0f}, 6, 12, [&](int r, int s) {
    if (r >= 4) return light;
    // Spots fall on segments 0, 4 and 8 of row 1 and on 2, 6 and 10 of row 2, so the two rows are
    // staggered.
    return (r == 1 && s % 4 == 0) || (r == 2 && s % 4 == 2) ? spot : green;
  });
  for (float side : {-1.0f, 1.0f}) {
    // Three balls are nested with their fronts at z 0.82, 0.86 and 0.89, so each smaller one
    // breaks through the one behind it.
    m.Ellipsoid(O, {side * 0.3f, 0.38f, 0.62f}, Vector3(0.2f), 4, 8, green);  // bulging eyes on top
    m.Ellipsoid(O, {side * 0.3f, 0.44f, 0.74f}, Vector3(0.12f), 3, 6, kWhite);
    m.Ellipsoid(O, {side * 0.3f, 0.46f, 0.83f}, Vector3(0.06f), 3, 5, kDark);
    m.Ellipsoid(O, {side * 0.55f, -0.3f, -0.75f}, {0.2f, 0.12f, 0.4f}, 3, 6, green);  // folded legs
  }
  m.Box(O, {0, -0.02f, 1.0f}, {0.8f, 0.04f, 0.06f}, spot);  // wide mouth
}

void Saucer(LowPolyMesh& m) {
  const Color metal{0.7f, 0.74f, 0.82f, 1}, dome{0.45f, 0.95f, 0.75f, 1}, lamp{1.0f, 0.9f, 0.3f, 1};
  m.Frustum(At({0, -0.05f, 0}), 0, 1.1f, 0.22f, 0.45f, 12, metal);                   // upper hull
  m.Frustum(At({0, -0.05f, 0}, {180, 0, 0}), 0, 1.1f, 0.25f, 0.5f, 12, {0.5f, 0.54f, 0.64f, 1});  // lower hull
  m.Ellipsoid(O, {0, 0.2f, 0}, {0.45f, 0.42f, 0.45f}, 5, 10, dome);
  Eyes(m, {0, 0.38f, 0.34f}, 0.22f, 0.07f);  // the pilot peeking out
  for (int i = 0; i < 8; ++i) {
    // 0.785398 is 45 degrees in radians, so eight lamps close the circle; lamp 2 sits at x 0.98, z
    // 0, just inside the 1.1 rim.
    const float a = static_cast<float>(i) * 0.785398f;
    m.Ellipsoid(O, {std::sin(a) * 0.98f, -0.04f, std::cos(a) * 0.98f}, Vector3(0.08f), 3, 5, lamp);
  }
}

void Owl(LowPolyMesh& m) {
  const Color brown{0.55f, 0.38f, 0.24f, 1}, tan{0.86f, 0.72f, 0.52f, 1}, disc{0.96f, 0.9f, 0.78f, 1};
  m.Ellipsoid(O, {0, 0, -0.1f}, {0.64f, 0.58f, 1.0f}, 6, 10, [&](int r, int s) {
    // Darker feathers run diagonally, on segments 4 and 9 of row 1, then 3 and 8 of row 2. Ten
    // segments is a multiple of 5, so the pattern also joins up across the seam.
    return r >= 4 ? tan : ((r + s) % 5 == 0 ? Color{0.45f, 0.3f, 0.2f, 1} : brown);
  });
  m.Ellipsoid(O, {0, 0.3f, 0.82f}, {0.52f, 0.48f, 0.44f}, 5, 10, brown);
  for (float side : {-1.0f, 1.0f}) {
    m.Frustum(At({side * 0.19f, 0.36f, 1.16f}, {90, 0, 0}), 0, 0.2f, 0.05f, 0.2f, 8, disc);  // facial discs
    m.Ellipsoid(O, {side * 0.19f, 0.36f, 1.24f}, Vector3(0.1f), 3, 6, {1.0f, 0.7f, 0.1f, 1});
    m.Ellipsoid(O, {side * 0.19f, 0.36f, 1.31f}, Vector3(0.055f), 3, 5, kDark);
    m.Frustum(At({side * 0.3f, 0.7f, 0.78f}, {-10, 0, side * -25.0f}), 0, 0.1f, 0.32f, 0, 3, brown);  // ear tufts
  }
  m.Frustum(At({0, 0.2f, 1.22f}, {150, 0, 0}), 0, 0.07f, 0.18f, 0, 3, kBeak);  // hooked beak
}

// The abdomen is shaped upright and then turned, so its middle radius, 1.05, becomes half the
// length along z and the last, 0.52, half the height. The stinger starts at z -1.1, just short of
// the body's end at -1.15, so its base needs no cap.
void Bee(LowPolyMesh& m) {
  const Color yellow{1.0f, 0.82f, 0.1f, 1};
  // Stripes run around the body: rings of the ellipsoid turned onto the z axis.
  m.Ellipsoid(At({0, 0, -0.1f}, {90, 0, 0}), {0, 0, 0}, {0.56f, 1.05f, 0.52f}, 8, 10,
              [&](int r, int) { return r % 2 == 1 ? kDark : yellow; });
  m.Ellipsoid(O, {0, 0.12f, 0.98f}, {0.4f, 0.38f, 0.36f}, 5, 8, kDark);
  Eyes(m, {0, 0.26f, 1.22f}, 0.34f, 0.1f, {0.25f, 0.08f, 0.05f, 1});
  for (float side : {-1.0f, 1.0f}) {
    m.Frustum(At({side * 0.14f, 0.42f, 1.05f}, {-40, 0, side * -25.0f}), 0, 0.025f, 0.45f, 0.025f, 4, kDark);  // antennae
    m.Ellipsoid(O, {side * 0.32f, 0.75f, 1.34f}, Vector3(0.06f), 3, 5, kDark);
  }
  AlongZ(m, {0, 0, -1.1f}, 0, 0.12f, -0.35f, 0, 4, kDark, false);  // stinger
}

using Builder = void (*)(LowPolyMesh&);
struct Entry {
  const char* name;
  Builder build;
};
// A row's position is its skin id. kCount fixes the length: a row too many will not compile, but
// one too few compiles and leaves a null name and builder at the end, so change both together.
constexpr std::array<Entry, kCount> kBodies{{{"GLIDER", Glider},  {"ROUND BIRD", RoundBird}, {"PENGUIN", Penguin},
                                             {"ROBOT", Robot},    {"ROCKET", Rocket},        {"FOX", Fox},
                                             {"BALL", Ball},      {"DUCK", Duck},            {"SHARK", Shark},
                                             {"FROG", Frog},      {"SAUCER", Saucer},        {"OWL", Owl},
                                             {"BEE", Bee}}};

}  // namespace

const char* Name(int id) { return id >= 0 && id < kCount ? kBodies[static_cast<size_t>(id)].name : ""; }

// Every call builds a new mesh from scratch; BodySkinMeshes is what keeps them. An unknown id gets
// the glider here, though Name gives an empty string for it.
MeshPtr Mesh(int id) {
  const Entry& e = kBodies[static_cast<size_t>(id >= 0 && id < kCount ? id : 0)];
  LowPolyMesh m;
  e.build(m);
  m.mesh()->name = std::string("Body ") + e.name;
  return m.Finish();
}

}  // namespace body_skins
