// Biome templates: looks per kind, the terrain strip with shaded facets, the
// scattered props and the shared side ground.
//
// Sections: looks; terrain shading and height; props per kind; the template;
// the start area.
#include "content/BiomeTemplates.h"

#include "content/MeshObject.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <sstream>

#include "content/SceneryMeshCache.h"
#include "render/MeshChunks.h"
#include "render/MeshSimplify.h"
#include "content/SceneryProps.h"
#include "engine/GameObject.h"
#include "engine/Tuning.h"
#include "game/PhysicsLayers.h"
#include "physics/MeshCollider.h"
#include "render/MeshRenderer.h"
#include "world/Biome.h"
#include "world/TerrainGenerator.h"
#include "world/TerrainParentScript.h"
#include "world/TerrainTemplates.h"

namespace {

// ================================================================ looks

const char* KindName(BiomeKind k) {
  // These strings are also data keys: BiomeLook::Of builds its tuning paths from them and
  // SceneryKey puts them in the mesh key. Renaming one cuts that kind off from its existing tuning
  // entries.
  switch (k) {
    case BiomeKind::Meadow: return "meadow";
    case BiomeKind::Forest: return "forest";
    case BiomeKind::Town: return "town";
    case BiomeKind::Desert: return "desert";
    case BiomeKind::Snow: return "snow";
    case BiomeKind::Autumn: return "autumn";
    case BiomeKind::Start: return "start";
    case BiomeKind::GolfStart: return "golf";
  }
  // Reached just for a value outside the enum. Such a kind borrows the meadow name, and so reads
  // the meadow's tuning keys.
  return "meadow";
}

// Starts from BiomeLook's own defaults and overrides them per kind. Meadow and Autumn set no noise
// scalers and so keep the struct's values. With no default case, an unknown kind keeps every
// default apart from its kind and name.
BiomeLook DefaultLook(BiomeKind k) {
  BiomeLook l;
  l.kind = k;
  l.name = KindName(k);
  switch (k) {
    case BiomeKind::Meadow:
      l.ground = {0.62f, 0.80f, 0.34f}, l.groundLow = {0.47f, 0.68f, 0.28f};
      l.side = {{0.58f, 0.77f, 0.33f}, {0.40f, 0.60f, 0.28f}};
      l.maxHeight = 2.4f, l.sideBumps = 9, l.props = 70;
      break;
    case BiomeKind::Forest:
      l.ground = {0.33f, 0.56f, 0.30f}, l.groundLow = {0.24f, 0.44f, 0.25f};
      l.side = {{0.29f, 0.51f, 0.28f}, {0.20f, 0.38f, 0.24f}};
      l.maxHeight = 3.2f, l.xNoiseScaler = 2.6f, l.zNoiseScaler = 2.1f, l.sideBumps = 14, l.props = 110;
      break;
    case BiomeKind::Town:
      l.ground = {0.74f, 0.78f, 0.62f}, l.groundLow = {0.62f, 0.67f, 0.54f};
      l.side = {{0.70f, 0.75f, 0.58f}, {0.55f, 0.62f, 0.48f}};
      l.maxHeight = 1.6f, l.xNoiseScaler = 1.5f, l.zNoiseScaler = 1.2f, l.sideBumps = 4, l.props = 60;
      break;
    case BiomeKind::Desert:
      l.ground = {0.97f, 0.85f, 0.60f}, l.groundLow = {0.89f, 0.72f, 0.49f};
      l.side = {{0.95f, 0.81f, 0.56f}, {0.86f, 0.60f, 0.41f}};
      l.maxHeight = 3.0f, l.xNoiseScaler = 1.4f, l.zNoiseScaler = 2.4f, l.sideBumps = 22, l.props = 55;
      break;
    case BiomeKind::Snow:
      l.ground = {0.89f, 0.93f, 0.98f}, l.groundLow = {0.72f, 0.81f, 0.93f};
      l.side = {{0.86f, 0.91f, 0.97f}, {0.70f, 0.78f, 0.90f}};
      l.maxHeight = 2.8f, l.xNoiseScaler = 2.2f, l.zNoiseScaler = 1.8f, l.sideBumps = 16, l.props = 90;
      break;
    case BiomeKind::Autumn:
      l.ground = {0.70f, 0.58f, 0.30f}, l.groundLow = {0.57f, 0.45f, 0.25f};
      l.side = {{0.67f, 0.55f, 0.30f}, {0.50f, 0.39f, 0.25f}};
      l.maxHeight = 2.2f, l.sideBumps = 10, l.props = 80;
      break;
    case BiomeKind::Start:
      l.ground = {0.53f, 0.76f, 0.36f}, l.groundLow = {0.42f, 0.65f, 0.30f};
      l.side = {{0.49f, 0.72f, 0.33f}, {0.34f, 0.56f, 0.29f}};
      l.maxHeight = 1.4f, l.xNoiseScaler = 2.4f, l.zNoiseScaler = 2.0f, l.sideBumps = 9, l.props = 160;
      break;
    case BiomeKind::GolfStart:
      l.ground = {0.42f, 0.76f, 0.35f}, l.groundLow = {0.35f, 0.67f, 0.30f};
      l.side = {{0.46f, 0.73f, 0.33f}, {0.32f, 0.55f, 0.28f}};
      l.maxHeight = 0.6f, l.xNoiseScaler = 1.2f, l.zNoiseScaler = 0.8f, l.sideBumps = 5, l.props = 120;
      break;
  }
  return l;
}

// ================================================================ terrain shading and height

uint32_t Hash(uint32_t x) {
  // Mixes the bits by alternating shifts and multiplications that wrap at 32 bits, so neighbouring
  // inputs give unrelated outputs. It holds no state: the same input gives the same output on
  // every run, and 0 stays 0.
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

// Height of a strip of `look` at (x, z) in the strip's frame: the tiles' own
// noise at the four surrounding vertices, blended (no holes near a biome's strip).
float StripHeight(const BiomeDimensions& dims, const BiomeLook& look, float x, float z) {
  // This must stay in step with the values AddStrip hands to the terrain, since props are set on
  // the height worked out here. If the noise scalers, the tile size or the height differed, props
  // would float or sink.
  const int n = dims.tileQuads, h = n / 2;
  const float d = dims.tileSpacing, nf = static_cast<float>(n);
  // A z before the strip falls into tile 0, where the clamp on fz then holds it at the first row.
  // The upper bound just keeps the index in a sane range.
  const int s = std::clamp(static_cast<int>(z / dims.TileLength()), 0, 1 << 20);
  // Column h is the middle of the tile, at x = 0. With 20 quads of 5 units, for example, x = -12
  // gives -2.4 + 10 = 7.6, so the point lies between columns 7 and 8. Points off the side take the
  // edge height.
  const float fx = std::clamp(x / d + static_cast<float>(h), 0.0f, nf);
  const float fz = std::clamp((z - static_cast<float>(s) * dims.TileLength()) / d, 0.0f, nf);
  auto at = [&](int xi, int zi) {
    // Row n of tile s and row 0 of tile s + 1 sample the same noise point, (s + 1) * zNoiseScaler,
    // so the relief runs on from one tile to the next.
    const float noise = TerrainGenerator::PerlinNoise(static_cast<float>(xi) / nf * look.xNoiseScaler,
                                                      static_cast<float>(zi) / nf * look.zNoiseScaler +
                                                          static_cast<float>(s) * look.zNoiseScaler);
    // Negated, so noise lowers the ground from the strip's zero level. ShadeTiles relies on this
    // sign when it turns -y into a depth.
    return -noise * look.maxHeight;
  };
  // On the far edge fx equals n. Taking cell n - 1 with tx = 1 gives the last vertex's height
  // without sampling a column beyond it.
  const int x0 = std::min(static_cast<int>(fx), n - 1), z0 = std::min(static_cast<int>(fz), n - 1);
  const float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
  const float a = at(x0, z0), b = at(x0 + 1, z0), c = at(x0, z0 + 1), e = at(x0 + 1, z0 + 1);
  // Blends along x on the near and the far row, then between the two rows along z.
  return (a + (b - a) * tx) * (1 - tz) + (c + (e - c) * tx) * tz;
}

// ================================================================ props per kind

struct Scatter {
  // The one source of chance for a whole scatter. Every draw moves it on, so adding, removing or
  // reordering a draw changes all the props placed after it, even with the same seed.
  std::mt19937 rng;
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  bool Chance(float p) { return Uniform(0, 1) < p; }
  uint32_t Seed() { return static_cast<uint32_t>(rng()); }
  template <class T, size_t N>
  const T& Pick(const T (&items)[N]) {
    // The distribution's bounds are inclusive, hence N - 1. An array of three gives index 0, 1 or
    // 2.
    return items[static_cast<size_t>(std::uniform_int_distribution<int>(0, static_cast<int>(N) - 1)(rng))];
  }
};

using Place = LowPolyMesh::Place;
using HeightAt = std::function<float(float, float)>;

// One factor serves all three channels, so a colour gets lighter or darker but keeps its hue
// unless a channel reaches 1. With amount 0.1, a channel of 0.5 lands between 0.45 and 0.55.
Color Vary(Scatter& s, const Color& c, float amount) {
  const float f = 1.0f + s.Uniform(-amount, amount);
  return Color(std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f));
}

// One prop of `kind` at (x, z); `nearCourse` asks for the small ones that may
// stand on the strip itself (the character glides through scenery, it has no colliders).
void StampProp(LowPolyMesh& m, Scatter& s, BiomeKind kind, float x, float z, float y, bool nearCourse, bool far) {
  Place at;
  // Sunk by 0.1 so that a flat base on sloping ground doesn't show a gap beneath it.
  at.position = Vector3(x, y - 0.1f, z);
  at.yaw = s.Uniform(0, 360);
  // Near props come out at 0.8 to 1.25 and far ones at 1.28 to 2.0. Several cases below replace
  // this scale or multiply it further.
  const float size = s.Uniform(0.8f, 1.25f) * (far ? 1.6f : 1.0f);
  at.scale = Vector3(size);
  const Color trunk(0.45f, 0.31f, 0.21f), stone(0.62f, 0.62f, 0.64f);
  switch (kind) {
    case BiomeKind::Meadow:
    case BiomeKind::Start: {
      // One draw picks the prop: each branch tests the next cumulative limit, so a branch's share
      // is the difference between neighbouring limits. Bushes, from 0.55 to 0.72, make up 17% of
      // the props beside the strip.
      const float r = s.Uniform(0, 1);
      if (nearCourse) {
        if (r < 0.6f) SceneryProps::Bush(m, at, s.Seed(), Vary(s, Color(0.34f, 0.62f, 0.28f), 0.1f));
        else SceneryProps::Stone(m, at, s.Seed(), Vary(s, stone, 0.08f));
      } else if (r < 0.55f) {
        static const Color leaves[] = {{0.30f, 0.62f, 0.25f}, {0.40f, 0.70f, 0.30f}, {0.26f, 0.55f, 0.24f}};
        SceneryProps::RoundTree(m, at, s.Seed(), trunk, Vary(s, s.Pick(leaves), 0.06f));
      } else if (r < 0.72f) {
        SceneryProps::Bush(m, at, s.Seed(), Vary(s, Color(0.34f, 0.62f, 0.28f), 0.1f));
      } else if (r < 0.82f) {
        // Snapped to the nearest quarter turn, so fences run along or across the course: 200 / 90
        // = 2.22 rounds to 2, giving 180 degrees.
        at.yaw = std::round(at.yaw / 90.0f) * 90.0f;
        SceneryProps::Fence(m, at, s.Uniform(9, 18), Color(0.62f, 0.46f, 0.3f));
      } else if (r < 0.9f) {
        SceneryProps::HayBale(m, at, Color(0.93f, 0.8f, 0.42f));
      } else if (r < 0.96f) {
        // Replaces the random size, including the far factor, so a house is drawn at its modelled
        // size wherever it stands.
        at.scale = Vector3(1);
        // The two sides differ by half a turn, so houses left and right of the course show it the
        // same face.
        at.yaw = x < 0 ? 90.0f : -90.0f;
        SceneryProps::House(m, at, Color(0.96f, 0.94f, 0.87f), Color(0.80f, 0.26f, 0.21f));
      } else {
        SceneryProps::Stone(m, at, s.Seed(), Vary(s, stone, 0.08f));
      }
      break;
    }
    case BiomeKind::GolfStart: {
      const float r = s.Uniform(0, 1);
      // On the strip a flag is certain; elsewhere it takes the first 12%, and the trees share the
      // rest.
      if (nearCourse || r < 0.12f) {
        static const Color pennants[] = {{0.95f, 0.2f, 0.2f}, {1.0f, 0.85f, 0.1f}, {0.2f, 0.45f, 0.95f}};
        // The disc below is built at unit scale with fixed dimensions, so the flag takes unit
        // scale as well. The disc's offset is in the strip's axes and doesn't turn with the flag's
        // yaw.
        at.scale = Vector3(1);
        // A sand bunker (a low disc) beside each flag.
        m.Frustum(Place{at.position + Vector3(2.5f, -0.05f, 1.5f), at.yaw, Vector3(1)}, 0, 3.2f, 0.18f, 2.9f, 9,
                  Color(0.95f, 0.88f, 0.66f));
        SceneryProps::Flag(m, at, s.Pick(pennants));
      } else if (r < 0.75f) {
        SceneryProps::RoundTree(m, at, s.Seed(), trunk, Vary(s, Color(0.28f, 0.58f, 0.26f), 0.08f));
      } else {
        SceneryProps::PineTree(m, at, trunk, Vary(s, Color(0.2f, 0.47f, 0.28f), 0.06f), Color(1, 1, 1, 0));
      }
      break;
    }
    case BiomeKind::Forest: {
      const float r = s.Uniform(0, 1);
      if (nearCourse) {
        if (r < 0.5f) SceneryProps::Stone(m, at, s.Seed(), Vary(s, Color(0.52f, 0.54f, 0.57f), 0.08f));
        else SceneryProps::Bush(m, at, s.Seed(), Vary(s, Color(0.25f, 0.5f, 0.25f), 0.1f));
      } else if (r < 0.7f) {
        SceneryProps::PineTree(m, at, Color(0.38f, 0.25f, 0.17f), Vary(s, Color(0.18f, 0.45f, 0.26f), 0.1f), Color(1, 1, 1, 0));
      } else if (r < 0.85f) {
        SceneryProps::RoundTree(m, at, s.Seed(), trunk, Vary(s, Color(0.24f, 0.52f, 0.22f), 0.08f));
      } else {
        // Multiplies the size already drawn instead of replacing it: near boulders reach 1.76 to
        // 2.75, far ones 2.82 to 4.4.
        at.scale *= 2.2f;
        SceneryProps::Stone(m, at, s.Seed(), Vary(s, Color(0.52f, 0.54f, 0.57f), 0.08f));
      }
      break;
    }
    case BiomeKind::Town: {
      // Handled before the palettes and the draw of r, because near the course a town has nothing
      // but bushes.
      if (nearCourse) {
        SceneryProps::Bush(m, at, s.Seed(), Vary(s, Color(0.3f, 0.6f, 0.3f), 0.1f));
        break;
      }
      static const Color walls[] = {{0.97f, 0.91f, 0.80f}, {0.86f, 0.91f, 0.96f}, {0.98f, 0.85f, 0.70f}, {0.92f, 0.80f, 0.80f}};
      static const Color roofs[] = {{0.80f, 0.30f, 0.22f}, {0.30f, 0.45f, 0.72f}, {0.36f, 0.36f, 0.42f}, {0.86f, 0.56f, 0.20f}};
      static const Color blocks[] = {{0.90f, 0.88f, 0.84f}, {0.76f, 0.81f, 0.89f}, {0.92f, 0.80f, 0.70f}, {0.84f, 0.74f, 0.82f}};
      const float r = s.Uniform(0, 1);
      // Replaces the random yaw: buildings line up with the course, and up to 8 degrees either way
      // keeps the row from looking ruled. The trees in the last branch take this yaw too.
      at.yaw = (x < 0 ? 90.0f : -90.0f) + s.Uniform(-8, 8);
      if (far || r < 0.3f) {
        at.scale = Vector3(1);
        // The cast drops the fraction, so far buildings get a count of 3 to 7 and near ones 2 or
        // 3. Far ones skip the other choices, leaving houses and trees to the nearer ground.
        SceneryProps::Building(m, at, far ? 3 + static_cast<int>(s.Uniform(0, 5)) : 2 + static_cast<int>(s.Uniform(0, 2)),
                               s.Pick(blocks), Color(0.45f, 0.6f, 0.8f));
      } else if (r < 0.75f) {
        at.scale = Vector3(s.Uniform(0.9f, 1.15f));
        SceneryProps::House(m, at, s.Pick(walls), s.Pick(roofs));
      } else {
        SceneryProps::RoundTree(m, at, s.Seed(), trunk, Vary(s, Color(0.32f, 0.62f, 0.28f), 0.08f));
      }
      break;
    }
    case BiomeKind::Desert: {
      const float r = s.Uniform(0, 1);
      if (nearCourse) {
        if (r < 0.5f) SceneryProps::Cactus(m, at, Vary(s, Color(0.32f, 0.62f, 0.33f), 0.08f));
        else SceneryProps::Stone(m, at, s.Seed(), Vary(s, Color(0.82f, 0.6f, 0.45f), 0.08f));
      } else if (r < 0.45f) {
        SceneryProps::Cactus(m, at, Vary(s, Color(0.32f, 0.62f, 0.33f), 0.08f));
      } else if (r < 0.62f || far) {
        // The cactus test comes first, so a far desert prop is a cactus 45% of the time and a
        // butte otherwise; the branches after this one are for near props. With the far factor
        // already in, far buttes reach about 1.8 to 2.8 and near ones 0.64 to 1.
        at.scale *= far ? 1.4f : 0.8f;
        SceneryProps::Butte(m, at, Vary(s, Color(0.86f, 0.49f, 0.31f), 0.05f), Vary(s, Color(0.92f, 0.62f, 0.39f), 0.05f));
      } else if (r < 0.85f) {
        at.scale *= 1.6f;
        SceneryProps::Stone(m, at, s.Seed(), Vary(s, Color(0.82f, 0.6f, 0.45f), 0.08f));
      } else {
        SceneryProps::Bush(m, at, s.Seed(), Vary(s, Color(0.64f, 0.62f, 0.36f), 0.1f));
      }
      break;
    }
    case BiomeKind::Snow: {
      const float r = s.Uniform(0, 1);
      const Color ice(0.80f, 0.89f, 0.97f);
      if (nearCourse) {
        SceneryProps::Stone(m, at, s.Seed(), Vary(s, ice, 0.05f));
      } else if (r < 0.72f) {
        SceneryProps::PineTree(m, at, Color(0.36f, 0.26f, 0.2f), Vary(s, Color(0.20f, 0.42f, 0.34f), 0.1f), Color(1, 1, 1, 0.8f));
      } else if (r < 0.86f) {
        // Enlarges the drawn size, so ice boulders away from the strip outgrow those on it, which
        // use the same shape and colour.
        at.scale *= 1.8f;
        SceneryProps::Stone(m, at, s.Seed(), Vary(s, ice, 0.05f));
      } else {
        at.scale = Vector3(1);
        at.yaw = x < 0 ? 90.0f : -90.0f;
        SceneryProps::House(m, at, Color(0.58f, 0.38f, 0.27f), Color(0.96f, 0.98f, 1.0f));
      }
      break;
    }
    case BiomeKind::Autumn: {
      const float r = s.Uniform(0, 1);
      // Just the round trees pick from these; the bushes on the strip have a colour of their own.
      static const Color leaves[] = {{0.93f, 0.52f, 0.16f}, {0.86f, 0.30f, 0.16f}, {0.96f, 0.76f, 0.22f}, {0.75f, 0.42f, 0.18f}};
      if (nearCourse) {
        if (r < 0.6f) SceneryProps::HayBale(m, at, Color(0.93f, 0.8f, 0.42f));
        else SceneryProps::Bush(m, at, s.Seed(), Vary(s, Color(0.8f, 0.45f, 0.18f), 0.1f));
      } else if (r < 0.62f) {
        SceneryProps::RoundTree(m, at, s.Seed(), trunk, Vary(s, s.Pick(leaves), 0.05f));
      } else if (r < 0.76f) {
        SceneryProps::HayBale(m, at, Color(0.93f, 0.8f, 0.42f));
      } else if (r < 0.88f) {
        at.yaw = std::round(at.yaw / 90.0f) * 90.0f;
        SceneryProps::Fence(m, at, s.Uniform(9, 18), Color(0.55f, 0.4f, 0.27f));
      } else {
        at.scale = Vector3(1);
        at.yaw = x < 0 ? 90.0f : -90.0f;
        SceneryProps::House(m, at, Color(0.93f, 0.89f, 0.80f), Color(0.46f, 0.30f, 0.25f));
      }
      break;
    }
  }
}

// Scatters look.props props over a piece `length` long: a few small ones on
// the strip, most beside it, the biggest far out. `stripHeight` and
// `sideHeight` give the ground under a point.
void ScatterProps(LowPolyMesh& m, const BiomeLook& look, const BiomeBuildContext& ctx, float length, uint32_t seed,
                  bool clearStrip, const HeightAt& stripHeight, const HeightAt& sideHeight) {
  // Seeded by the caller alone, so the same look, length and seed lay out the same props again.
  // The strip is filled before the sides, so changing the strip's share moves the side props too.
  Scatter s{std::mt19937(seed)};
  const float half = ctx.dims.HalfWidth();
  // About a twelfth of the props, and at least one, go on the strip: 70 props give 5 there and 65
  // beside it.
  const int onStrip = clearStrip ? 0 : std::max(1, look.props / 12);
  for (int i = 0; i < onStrip; ++i) {
    // The margins keep props off the strip's edges and its ends, where the next piece joins on.
    const float x = s.Uniform(-half + 5, half - 5), z = s.Uniform(3, length - 3);
    StampProp(m, s, look.kind, x, z, stripHeight(x, z), true, false);
  }
  const int sideCount = look.props - onStrip;
  for (int i = 0; i < sideCount; ++i) {
    // Every fifth side prop goes to the far band: 13 of a meadow's 65.
    const bool far = i % 5 == 4;
    const float side = s.Chance(0.5f) ? -1.0f : 1.0f;
    // Most props crowd the banks near the course, thinning out towards the hills.
    const float t = s.Uniform(0, 1);
    // Squaring t pulls props inwards: half of them land within 37.5 units of the inner limit,
    // although the band is 150 wide. The 12 units keep the nearest ones clear of the strip. Far
    // props spread evenly from 170 to 30 short of the outer edge.
    const float ax = far ? s.Uniform(170, ctx.ground.outerHalfWidth - 30) : half + 12 + 150 * t * t;
    const float x = side * ax, z = s.Uniform(2, length - 2);
    StampProp(m, s, look.kind, x, z, sideHeight(x, z), false, far);
  }
}

// The faint brightness flicker of facet `facet` (GroundShade).
float FacetFlicker(uint32_t facet) {
  // Takes the low eight bits of the hash as 0 to 1 and maps them to a factor between 0.97 and
  // 1.03. The facet's index is the sole input, so a facet keeps its brightness when its tile is
  // rebuilt.
  return 1.0f + (static_cast<float>(Hash(facet * 2654435761u) & 255u) / 255.0f - 0.5f) * 0.06f;
}

// The flicker of facets 0 .. count - 1: the same for every tile, so it is
// worked out once for the most facets a tile has had.
const std::vector<float>& FacetFlickers(size_t count) {
  // Grows to the largest count asked for and never shrinks, so the result may be longer than
  // `count`. Callers should index by facet and not go by its size.
  static std::vector<float> flickers;
  for (size_t f = flickers.size(); f < count; ++f) flickers.push_back(FacetFlicker(static_cast<uint32_t>(f)));
  return flickers;
}

// Depth 0 is a crest and takes `ground`, depth 1 the lowest dip and takes `groundLow`. The cap
// matters for pale looks: snow's blue of 0.98 times 1.03 would pass 1.
Color Shade(const BiomeLook& look, float depth01, float flicker) {
  const Color base = gmath::LerpColor(look.ground, look.groundLow, gmath::Clamp01(depth01));
  return Color(std::min(1.0f, base.r * flicker), std::min(1.0f, base.g * flicker), std::min(1.0f, base.b * flicker));
}

// Facets of a freshly built tile take the look's colours by depth.
std::function<void(TerrainGenerator&)> ShadeTiles(const BiomeLook& look) {
  // Holds its own copy of the look, because the callback runs whenever a tile is built, long after
  // the caller's look may be gone.
  return [look](TerrainGenerator& g) {
    if (!g.flatMesh) return;
    Mesh& m = *g.flatMesh;
    const size_t count = m.vertices.size();
    m.colors.resize(count);
    // A look may have a height of 0, which tuning allows; dividing by 1 instead keeps the depth
    // finite.
    const float depth = look.maxHeight > 0 ? look.maxHeight : 1.0f;
    const std::vector<float>& flicker = FacetFlickers(count / 3);
    const Vector3* v = m.vertices.data();
    Color* colour = m.colors.data();
    // Every three vertices form one facet and share a colour, which gives the hard-edged look.
    // With maxHeight 2.4, corners at -0.6, -1.2 and -1.8 average -1.2, a depth of 0.5. Leftover
    // vertices that don't make up a facet are passed over.
    for (size_t i = 0; i + 2 < count; i += 3) {
      const float y = (v[i].y + v[i + 1].y + v[i + 2].y) / 3.0f;
      colour[i] = colour[i + 1] = colour[i + 2] = Shade(look, -y / depth, flicker[i / 3]);
    }
    // The colours were written straight into the array, so the mesh has to be told that its data
    // changed.
    m.MarkChanged();
  };
}

// The cover of `grid` (CourseHoleKit::CutCover). A later scene load that
// lays the same course takes back the same grid (TerrainGenerator keeps it),
// and with it the same cover, whose collision tree the physics world keeps.
MeshPtr CoverOf(const MeshPtr& grid, const CourseHoleKit& kit) {
  // A cover is matched by the grid itself, its version and the cut radius, so an edited grid or
  // another hole size gets a new one. The weak pointer lets an unused grid be freed, and an
  // expired entry can't match a new grid that reuses its address.
  struct Kept {
    std::weak_ptr<const Mesh> grid;
    uint64_t version = 0;
    float radius = 0;
    MeshPtr cover;
  };
  static std::vector<Kept> kept;
  const float radius = (kit.holeRadius + kit.rimWidth) * kit.holeScale;
  for (const Kept& k : kept)
    if (k.grid.lock() == grid && k.version == grid->version() && k.radius == radius) return k.cover;
  // Clearing out happens on a miss, just before an entry is added, so hits stay cheap.
  std::erase_if(kept, [](const Kept& k) { return k.grid.expired(); });
  constexpr size_t kMostKept = 64;
  // New entries go to the back, so the first is the oldest. Dropping it doesn't take the mesh from
  // colliders that still share it; the cover would just be cut anew if asked for again.
  if (kept.size() >= kMostKept) kept.erase(kept.begin());
  MeshPtr cover = kit.CutCover(*grid);
  kept.push_back({grid, grid->version(), radius, cover});
  return cover;
}

// The tile's cover over the cuts of its holes, on an object of its own below
// the tile: ground like the tile (a character in a hole passes through it).
void CoverCuts(TerrainGenerator& g, const CourseHoleKit& kit) {
  // Tiles can be rebuilt, so a cover from an earlier build is looked up by name and used again.
  // Change the name here and in the creation below together, or each rebuild adds another cover.
  GameObject* cover = nullptr;
  for (Transform* ch : g.transform()->children())
    if (ch->gameObject()->name == "Hole Cut Cover") cover = ch->gameObject();
  MeshPtr mesh = g.mesh ? CoverOf(g.mesh, kit) : nullptr;
  if (!mesh) {
    // Hidden, not destroyed: a later build of this tile with holes can take it up again, and until
    // then the old cut doesn't block anything.
    if (cover) cover->SetActive(false);
    return;
  }
  if (!cover) {
    cover = g.scene()->CreateObject("Hole Cut Cover", g.transform());
    cover->tag = g.gameObject()->tag;
    cover->SetLayer(g.gameObject()->layer());
    cover->AddComponent<MeshCollider>();
  }
  // The new mesh goes in before the object is switched on, so a cover that was hidden doesn't come
  // back with its old cut.
  cover->GetComponent<MeshCollider>()->SetSharedMesh(std::move(mesh));
  cover->SetActive(true);
}

// A terrain strip of `tiles` tiles of `look`, as a child of `parent` at local z `z0`.
// `holes` is the holder whose children are the strip's holes (ctx.noHoles for none).
GameObject* AddStrip(Scene& scene, const BiomeBuildContext& ctx, const BiomeLook& look, int tiles, float z0,
                     Transform* parent, const MaterialPtr& groundMaterial, GameObject* holes = nullptr) {
  GameObject* obj = scene.CreateObject("Terrain", parent);
  obj->transform.SetLocalPosition(Vector3(0, 0, z0));
  auto* strip = obj->AddComponent<TerrainParentScript>();
  TerrainTileSettings tile;
  tile.holesParent = holes ? holes->handle() : ctx.noHoles;
  // Set just for strips that have holes; the others keep the tile settings' default.
  if (holes && ctx.holes) tile.maxDistToHole = ctx.holes->fade;
  tile.tag = "Plane";
  tile.layer = PhysicsLayers::Ground;
  tile.material = groundMaterial;
  tile.onMeshesBuilt = ShadeTiles(look);
  // The capture copies the shading callback before the assignment replaces it, so the new callback
  // calls the old one and not itself.
  if (holes && ctx.holes) tile.onMeshesBuilt = [shade = tile.onMeshesBuilt, kit = ctx.holes](TerrainGenerator& g) {
    shade(g);
    CoverCuts(g, *kit);
  };
  // The settings must be complete by this point, callbacks included, since the template is made
  // from them here.
  strip->terrainGeneratorTemplate = MakeTerrainTileTemplate(tile);
  strip->xSize = ctx.dims.tileQuads;
  strip->generatorsCount = tiles;
  strip->interVerticesDistance = ctx.dims.tileSpacing;
  // This and the two scalers are the values StripHeight reads from the look, which is what keeps
  // the strip's props on its surface.
  strip->maxHeight = look.maxHeight;
  strip->xNoiseScaler = look.xNoiseScaler;
  strip->zNoiseScaler = look.zNoiseScaler;
  strip->terrainAngle = 0;
  return obj;
}

// Scenery is drawn in pieces of this many world units square, so the pieces
// behind the camera or beside the view are left out, and a piece this far
// away (to its nearest point) is drawn from its lower-detail copy: past the
// fog's start, where props are a few pixels.
constexpr float kSceneryPiece = 150.0f;
constexpr float kSceneryFarDistance = 220.0f;
// Cell in which the far copy's corners merge, world units.
constexpr float kSceneryFarCell = 3.0f;

// The scenery mesh as drawn: its pieces, appended to `out`, each with the
// one list of its far copy that every renderer of the piece shares.
void AddSceneryPieces(SceneryMeshes& out, const Mesh& scenery) {
  // Both lists share one index. A caller that already put its collision mesh in slot 0 gets an
  // empty level there, so the pieces that follow line up with their own levels.
  out.levels.resize(out.meshes.size());  // what `out` already holds is drawn as it is
  for (const MeshPtr& piece : MeshChunks::Split(scenery, kSceneryPiece)) {
    out.meshes.push_back(piece);
    out.levels.push_back(MakeDetailLevels({{MeshSimplify::Clustered(*piece, kSceneryFarCell), kSceneryFarDistance}}));
  }
}

// `pieces` as AddSceneryPieces gives them, from `first` on.
GameObject* AddScenery(Scene& scene, Transform* parent, const SceneryMeshes& pieces, size_t first,
                       const MaterialPtr& material, float z0) {
  GameObject* obj = scene.CreateObject("Scenery", parent);
  obj->transform.SetLocalPosition(Vector3(0, 0, z0));
  // Callers pass 1 to skip the collision mesh in slot 0, which is not for drawing. A piece without
  // an entry in `levels` gets null and has no far copy.
  for (size_t i = first; i < pieces.meshes.size(); ++i)
    AddMeshPiece(obj, pieces.meshes[i], material, i < pieces.levels.size() ? pieces.levels[i] : nullptr);
  return obj;
}

// Takes the same z0 as the scenery, because both meshes come from one AddBiomeSides call and have
// to coincide. Tag and layer match the strip's tiles, so the sides count as the same ground.
GameObject* AddSideCollider(Scene& scene, Transform* parent, const MeshPtr& mesh, float z0) {
  GameObject* obj = scene.CreateObject("Side Ground", parent);
  obj->transform.SetLocalPosition(Vector3(0, 0, z0));
  obj->tag = "Plane";
  obj->SetLayer(PhysicsLayers::Ground);
  obj->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  return obj;
}

}  // namespace

// ================================================================ looks (public)

BiomeLook BiomeLook::Of(BiomeKind kind, const Tuning& tuning) {
  // The name from DefaultLook picks the tuning branch, such as world.biomes.snow.maxHeight, and
  // the built-in value is the fallback for each entry. Heights, bumps and prop counts are clamped,
  // so a mistyped entry can't ask for a huge relief or millions of props; colours and noise
  // scalers pass as given.
  BiomeLook l = DefaultLook(kind);
  const std::string p = std::string("world.biomes.") + l.name + ".";
  l.ground = tuning.Color(p + "ground", l.ground);
  l.groundLow = tuning.Color(p + "groundLow", l.groundLow);
  l.side.low = tuning.Color(p + "sideLow", l.side.low);
  l.side.high = tuning.Color(p + "sideHigh", l.side.high);
  l.maxHeight = std::clamp(tuning.Float(p + "maxHeight", l.maxHeight), 0.0f, 20.0f);
  l.xNoiseScaler = tuning.Float(p + "xNoiseScaler", l.xNoiseScaler);
  l.zNoiseScaler = tuning.Float(p + "zNoiseScaler", l.zNoiseScaler);
  l.sideBumps = std::clamp(tuning.Float(p + "sideBumps", l.sideBumps), 0.0f, 60.0f);
  l.props = std::clamp(tuning.Int(p + "props", l.props), 0, 1000);
  return l;
}

// Gives one facet the colour ShadeTiles would give it, as both go through FacetFlicker and Shade.
// It works the flicker out directly and leaves the shared table alone.
Color GroundShade(const BiomeLook& look, float depth01, uint32_t facet) {
  // Crests light, dips darker, and a faint per-facet flicker so the low-poly
  // relief reads even where the light hits it evenly.
  return Shade(look, depth01, FacetFlicker(facet));
}

// ================================================================ the template

std::string SceneryKey(const char* what, const BiomeBuildContext& ctx, const BiomeLook& look, int id) {
  // Everything that shapes the scenery has to be part of the key. A new input left out of it would
  // bring back a mesh built for other values.
  std::ostringstream k;
  // Nine significant digits tell any two floats apart, so looks that differ slightly don't share a
  // key.
  k.precision(9);
  auto c = [&](const Color& v) { k << v.r << ',' << v.g << ',' << v.b << ';'; };
  k << what << '|' << static_cast<int>(look.kind) << '|' << look.name << '|' << id << '|';
  c(look.ground), c(look.groundLow), c(look.side.low), c(look.side.high);
  k << look.maxHeight << ',' << look.xNoiseScaler << ',' << look.zNoiseScaler << ',' << look.sideBumps << ',' << look.props
    << '|' << ctx.dims.tileQuads << ',' << ctx.dims.tileSpacing << ',' << ctx.dims.tilesPerBiome << '|'
    << ctx.ground.stripHalfWidth << ',' << ctx.ground.stripDepth << ',' << ctx.ground.outerHalfWidth << ','
    << ctx.ground.hillHeight;
  return k.str();
}

// Builds the heavy parts once, here, and returns a function that just assembles objects around
// them. Every biome made from one template shares its meshes and its ground material.
Template MakeBiomeTemplate(const BiomeBuildContext& ctx, const BiomeLook& look, int id) {
  const float length = ctx.dims.BiomeLength();
  const SceneryMeshes& meshes = SceneryMeshCache::GetOrBuildWithLevels(SceneryKey("biome", ctx, look, id), [&] {
    // Varies the hills by id: 17, 48, 79 for ids 0, 1, 2. The same seed goes to AddBiomeSides and
    // to SideHeight, or the side props wouldn't sit on the hills.
    const float seed = 17.0f + 31.0f * static_cast<float>(id);
    LowPolyMesh scenery;
    scenery.mesh()->name = "Biome " + look.name;
    MeshPtr collision = ctx.ground.AddBiomeSides(scenery, length, look.sideBumps, seed, look.side);
    const BiomeDimensions dims = ctx.dims;
    const CourseGround ground = ctx.ground;
    ScatterProps(
        scenery, look, ctx, length, 9001u + static_cast<uint32_t>(id) * 7919u, false,
        [&](float x, float z) { return StripHeight(dims, look, x, z); },
        [&](float x, float z) { return ground.SideHeight(x, z, length, look.sideBumps, seed); });
    // The collision mesh must be slot 0: AddScenery starts at 1 and the collider takes the first
    // entry.
    SceneryMeshes out{{collision}, {}};
    AddSceneryPieces(out, *scenery.Finish());
    return out;
  });
  // Copied out of the cache's reference because the returned function keeps the lists for as long
  // as the template lives.
  const SceneryMeshes scenery = meshes;
  MeshPtr collision = meshes.meshes[0];
  MaterialPtr groundMaterial = MakeMaterial(ShaderKind::LitOpaque, Color::White(), "Ground " + look.name);
  const BiomeBuildContext shared = ctx;

  return [shared, look, id, length, scenery, collision, groundMaterial](Scene& s) -> GameObject* {
    GameObject* root = s.CreateObject("Biome " + look.name);
    auto* biome = root->AddComponent<Biome>();
    biome->IDBiome = id;
    biome->startPos = s.CreateObject("Start", &root->transform);
    // The end sits one biome length ahead in local z, the same span BiomeTemplateExtent reports.
    biome->startEnd = s.CreateObject("End", &root->transform);
    biome->startEnd->transform.SetLocalPosition(Vector3(0, 0, length));
    // The holes come before the strip because AddStrip needs their holder to set up its tiles.
    // Without a kit this stays null and the strip is built whole.
    GameObject* holes = nullptr;
    if (shared.holes) {
      // Entries are given by the course once it is laid out (rising along it).
      holes = shared.holes->AddHoles(s, &root->transform, shared.holes->biomeSpots, {});
      biome->parentHoles = holes;
    }
    AddStrip(s, shared, look, shared.dims.tilesPerBiome, 0, &root->transform, groundMaterial, holes);
    AddScenery(s, &root->transform, scenery, 1, shared.sceneryMaterial, 0);
    AddSideCollider(s, &root->transform, collision, 0);
    return root;
  };
}

// Gives the start and end of a biome without building one. It must agree with the Start and End
// objects the template places.
BiomeLoadNew::Extent BiomeTemplateExtent(const BiomeBuildContext& ctx) {
  return {Vector3(0), Vector3(0, 0, ctx.dims.BiomeLength())};
}

// ================================================================ the start area

GameObject* BuildStartArea(Scene& scene, const BiomeBuildContext& ctx, const BiomeLook& look, int tiles, Transform* parent,
                           const std::vector<Vector2>& holeSpots, const std::vector<int>& holeEntries) {
  GameObject* root = scene.CreateObject(look.kind == BiomeKind::GolfStart ? "Start Area Golf" : "Start Area", parent);
  // With 3 tiles of 100 units and an overlap of 5, for example, length is 295: the strip starts at
  // -295 and ends at +5.
  const float length = ctx.dims.TileLength() * static_cast<float>(tiles) - ctx.dims.Overlap();
  // Everything below starts `length` behind the root, so the strip's last row
  // lies one overlap past the root (under the first biome's first row).
  const SceneryMeshes& meshes = SceneryMeshCache::GetOrBuildWithLevels(SceneryKey("start", ctx, look, tiles), [&] {
    LowPolyMesh scenery;
    scenery.mesh()->name = "Start " + look.name;
    const float seed = look.kind == BiomeKind::GolfStart ? 5.0f : 3.0f;
    MeshPtr collision = ctx.ground.AddBiomeSides(scenery, length, look.sideBumps, seed, look.side);
    // Added here and not to ordinary biomes, because nothing lies behind the start to hide the
    // edge of the ground.
    ctx.ground.AddBackGround(scenery, 320.0f, look.side);
    const BiomeDimensions dims = ctx.dims;
    const CourseGround ground = ctx.ground;
    // The `true` keeps the strip clear, so the whole prop count goes to the sides.
    ScatterProps(
        scenery, look, ctx, length, look.kind == BiomeKind::GolfStart ? 77u : 55u, true,
        [&](float x, float z) { return StripHeight(dims, look, x, z); },
        [&](float x, float z) { return ground.SideHeight(x, z, length, look.sideBumps, seed); });
    SceneryMeshes out{{collision}, {}};
    AddSceneryPieces(out, *scenery.Finish());
    return out;
  });
  MaterialPtr groundMaterial = MakeMaterial(ShaderKind::LitOpaque, Color::White(), "Ground " + look.name);
  // Holes need both a kit and at least one spot; otherwise null makes AddStrip build the strip
  // without cuts.
  GameObject* holes = ctx.holes && !holeSpots.empty() ? ctx.holes->AddHoles(scene, &root->transform, holeSpots, holeEntries) : nullptr;
  AddStrip(scene, ctx, look, tiles, -length, &root->transform, groundMaterial, holes);
  // Strip, scenery and collider all take -length, as their meshes run forward from their own
  // origin. Shifting one alone would part the drawn ground from the ground that is stood on.
  AddScenery(scene, &root->transform, meshes, 1, ctx.sceneryMaterial, -length);
  AddSideCollider(scene, &root->transform, meshes.meshes[0], -length);
  return root;
}
