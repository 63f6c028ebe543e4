/*
 * Builds real tiles in a bare scene and compares their arrays with values worked out by hand or
 * from the tile's own noise function. The fixture supplies a new scene, an empty hole holder and
 * one tile per test; the tests call Generate and read back mesh, flatMesh and vertices. Builds
 * kept from one load to the next outlive a scene, so the test about them clears them before and
 * after its work. The alias Tile is needed because the fixture takes the same name as the class
 * under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "world/TerrainGenerator.h"

#include <stb/stb_perlin.h>

namespace {

using Tile = ::TerrainGenerator;

// A scene with one tile; hole marks go under `holes`.
class TerrainGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    scene = std::make_unique<Scene>();
    holes = scene->CreateObject("Holes");
    tile = MakeTile("Tile", nullptr);
  }
  void TearDown() override { Log::SetQuiet(false); }

  Tile* MakeTile(const char* name, Transform* parent) {
    GameObject* obj = scene->CreateObject(name, parent);
    auto* gen = obj->AddComponent<Tile>();
    // The tile gets a handle, not a pointer, so a test can destroy the holder and still call
    // Generate.
    gen->holesParent = holes->handle();
    gen->maxDistToHole = 6.0f;
    return gen;
  }
  // The position is set in world space after parenting, because hole distances are measured there.
  void AddHole(Vector3 world) { scene->CreateObject("Hole", &holes->transform)->transform.SetPosition(world); }

  std::unique_ptr<Scene> scene;
  GameObject* holes = nullptr;
  // Belongs to the scene, so it must not be used after a test replaces the scene.
  Tile* tile = nullptr;
  // Where the test of kept builds puts its tiles; a member so that a case's lambda can move the
  // next tile.
  Vector3 placeAt{0};
};

TEST_F(TerrainGenerator, FourByFourGridOfStepTwo) {
  // A depth of 0 flattens the noise whatever its scalers, so positions and normals can be compared
  // exactly. Four quads per side give 5 * 5 = 25 vertices and 4 * 4 * 6 = 96 indices.
  tile->Generate(4, 2.0f, 0.0f, 1.3f, 0.7f);
  ASSERT_TRUE(tile->mesh);
  const Mesh& m = *tile->mesh;
  EXPECT_EQ(m.name, "Procedural Grid");
  ASSERT_EQ(m.vertices.size(), 25u);
  ASSERT_EQ(tile->vertices.size(), 25u);
  const float xs[] = {-4, -2, 0, 2, 4};
  for (int z = 0; z <= 4; ++z) {
    for (int x = 0; x <= 4; ++x) {
      // Vertices run along x first, then z: x = 3, z = 1 is vertex 8.
      const size_t i = static_cast<size_t>(z * 5 + x);
      EXPECT_EQ(m.vertices[i], Vector3(xs[x], 0.0f, 2.0f * static_cast<float>(z))) << "vertex " << i;
      EXPECT_EQ(m.uv[i], Vector2(x / 4.0f, z / 4.0f)) << "vertex " << i;
      EXPECT_EQ(m.tangents[i], Vector4(1, 0, 0, -1));
      EXPECT_EQ(m.normals[i], Vector3(0, 1, 0)) << "level ground faces straight up";
    }
  }
  EXPECT_EQ(m.vertices, tile->vertices);
  ASSERT_EQ(m.triangles.size(), 96u);
  const std::vector<uint32_t> firstQuad(m.triangles.begin(), m.triangles.begin() + 6);
  // The first triangle goes near left, far left, near right; this winding makes the front face up.
  // The last quad starts at x = 3, z = 3, which is vertex 18.
  EXPECT_EQ(firstQuad, (std::vector<uint32_t>{0, 5, 1, 1, 5, 6}));
  const std::vector<uint32_t> lastQuad(m.triangles.end() - 6, m.triangles.end());
  EXPECT_EQ(lastQuad, (std::vector<uint32_t>{18, 23, 19, 19, 23, 24}));
  // Every triangle faces up (the front is the side cross(b - a, c - a) points to).
  for (size_t t = 0; t < m.triangles.size(); t += 3) {
    const Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                  c = m.vertices[m.triangles[t + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3;
  }
}

struct GridCase {
  int n;
  float d;
  float minX, maxX;
};

TEST_F(TerrainGenerator, GridSpanForEvenAndOddSizes) {
  // h = floor(n / 2): odd grids reach one step further to the right than to the left.
  const GridCase cases[] = {{4, 2.0f, -4.0f, 4.0f}, {5, 1.5f, -3.0f, 4.5f}, {1, 3.0f, 0.0f, 3.0f}, {7, 1.0f, -3.0f, 4.0f}};
  // For n = 5 and d = 1.5, h is 2: x runs from -2 * 1.5 = -3 to 3 * 1.5 = 4.5.
  for (const GridCase& c : cases) {
    tile->Generate(c.n, c.d, 0.0f, 1.0f, 1.0f);
    const Mesh& m = *tile->mesh;
    const size_t side = static_cast<size_t>(c.n) + 1;
    ASSERT_EQ(m.vertices.size(), side * side) << "n " << c.n;
    EXPECT_EQ(m.triangles.size(), static_cast<size_t>(6 * c.n * c.n)) << "n " << c.n;
    EXPECT_EQ(m.vertices.front(), Vector3(c.minX, 0, 0)) << "n " << c.n;
    EXPECT_EQ(m.vertices[c.n], Vector3(c.maxX, 0, 0)) << "n " << c.n;
    EXPECT_FLOAT_EQ(m.vertices.back().z, static_cast<float>(c.n) * c.d) << "n " << c.n;
    // ASSERT ends the test at the first bad index rather than reporting thousands of them.
    for (uint32_t idx : m.triangles) ASSERT_LT(idx, m.vertices.size());
  }
}

TEST_F(TerrainGenerator, HeightsSampleTheNoiseAcrossAndAlongTheTile) {
  const float maxHeight = 3.0f, xs = 2.3f, zs = 1.7f;
  tile->Generate(4, 2.0f, maxHeight, xs, zs);
  // Guards against an empty pass: with noise of 0 everywhere the height comparison would hold on
  // flat ground too.
  bool anyRelief = false;
  for (int z = 0; z <= 4; ++z) {
    for (int x = 0; x <= 4; ++x) {
      // The vertex's share of the tile is scaled, not its world distance: x = 3 of 4 with a scaler
      // of 2.3 samples at 1.725.
      const float noise = Tile::PerlinNoise(x / 4.0f * xs, z / 4.0f * zs);
      const float y = tile->vertices[static_cast<size_t>(z * 5 + x)].y;
      EXPECT_FLOAT_EQ(y, -(noise * maxHeight)) << x << "," << z;
      EXPECT_LE(y, 0.0f) << "the ground never rises above the tile's plane";
      anyRelief |= y < -0.01f;
    }
  }
  EXPECT_TRUE(anyRelief);
}

TEST_F(TerrainGenerator, NoiseStaysInUnitRangeAndIsHalfOnWholeCoordinates) {
  // Both start at the opposite end of the range, so the samples alone decide the final values.
  float lo = 1, hi = 0;
  for (int i = 0; i < 4000; ++i) {
    const float v = Tile::PerlinNoise(i * 0.173f - 40.0f, i * 0.091f + 3.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_LT(lo, 0.35f) << "the noise should use much of its range";
  EXPECT_GT(hi, 0.65f);
  // Gradient noise is 0 on whole coordinates, and the shift into the unit range turns that into
  // 0.5.
  EXPECT_FLOAT_EQ(Tile::PerlinNoise(3.0f, 5.0f), 0.5f);
}

// The tile's noise is stb's three-dimensional noise on the z = 0 plane, to
// the bit: across cells, on and next to whole coordinates, far out and below zero.
TEST_F(TerrainGenerator, NoiseIsTheLibrarysOnThePlaneZeroToTheBit) {
  std::vector<Vector2> points;
  for (int i = 0; i < 20000; ++i) points.emplace_back(i * 0.0173f - 170.0f, i * 0.0391f - 300.0f);
  // Steps just above and below whole numbers catch a cell chosen by wrong rounding, above all
  // below zero. Near 0 and 1 the step of 1e-7 survives in a float; at 3 it rounds away and repeats
  // the whole coordinate.
  for (int x = -3; x <= 3; ++x)
    for (int y = -3; y <= 3; ++y)
      for (float e : {0.0f, 1e-7f, -1e-7f, 0.5f})
        points.emplace_back(static_cast<float>(x) + e, static_cast<float>(y) - e);
  // The library's lattice repeats after 256 cells, so these points test the wrap on both sides of
  // zero.
  for (float big : {255.5f, 256.0f, 1000.25f, -4097.75f, 65536.5f}) points.emplace_back(big, -big * 0.5f);
  int differ = 0;
  for (const Vector2& p : points) {
    // The three closing zeros leave the library's wrap at its default. Its result, roughly -1 to
    // 1, is then moved into 0 to 1 and clamped.
    const float library = std::clamp(0.5f + 0.5f * stb_perlin_noise3(p.x, p.y, 0.0f, 0, 0, 0), 0.0f, 1.0f);
    const float tile = Tile::PerlinNoise(p.x, p.y);
    // Comparing bytes allows no tolerance and even tells 0 from -0. The right side runs only on a
    // mismatch, so differ counts them all while just the first five are printed.
    if (std::memcmp(&library, &tile, sizeof(float)) != 0 && ++differ <= 5)
      ADD_FAILURE() << "at (" << p.x << ", " << p.y << "): " << tile << " instead of " << library;
  }
  EXPECT_EQ(differ, 0);
}

// One row of the fade table: the holes to place and the fade expected at a single vertex.
struct FadeCase {
  const char* what;
  std::vector<float> holeDistances;  // ahead of the vertex along +z, in child order
  float k;                           // expected fade; < 0 means a hole vertex
};

TEST_F(TerrainGenerator, HoleFadeAroundTheHoles) {
  // The tile stands away from the origin so that distances are measured in world space.
  tile->transform()->SetPosition(Vector3(10, 0, 20));
  const float maxHeight = 4.0f, xs = 1.37f, zs = 0.61f;
  // Vertex x = 3, z = 1 of a 4 x 4 grid of step 2: local (2, y, 2), world (12, y, 22).
  const Vector3 vertexWorld(12, 0, 22);
  const size_t vi = 1 * 5 + 3;
  const float noise = Tile::PerlinNoise(3 / 4.0f * xs, 1 / 4.0f * zs);
  // With noise near 0 the vertex would lie at about 0 whatever the fade, and the cases could not
  // be told apart.
  ASSERT_GT(noise, 0.05f);

  // The fade is the distance divided by the radius of 6 that MakeTile sets: 3 gives 0.5 and 4.5
  // gives 0.75. The order of holes matters between faded ones, but a hole closer than one unit
  // wins from either place in the list.
  const FadeCase cases[] = {
      {"exactly at the radius: not faded", {6.0f}, 1.0f},
      {"beyond the radius", {9.0f}, 1.0f},
      {"half the radius: half the depth", {3.0f}, 0.5f},
      {"a later hole in range replaces the fade of an earlier one", {3.0f, 4.5f}, 0.75f},
      {"a hole out of range leaves the fade of an earlier one", {3.0f, 7.0f}, 0.5f},
      {"within one unit: sunk", {0.5f}, -1.0f},
      {"sunk whatever the holes after it", {0.5f, 3.0f}, -1.0f},
      {"sunk when a later hole is within one unit", {3.0f, 0.0f}, -1.0f},
      {"at one unit: faded, not sunk", {1.0f}, 1.0f / 6.0f},
  };
  for (const FadeCase& c : cases) {
    // The child list is copied first, because destroying a child changes the holder's own list
    // during the walk.
    for (Transform* child : std::vector<Transform*>(holes->transform.children())) scene->DestroyImmediate(child->gameObject());
    // The holes' own height does not count.
    for (float dist : c.holeDistances) AddHole(vertexWorld + Vector3(0, 7.5f, dist));
    tile->Generate(4, 2.0f, maxHeight, xs, zs);
    const float y = tile->vertices[vi].y;
    // A sunk vertex gets a fixed depth that does not depend on the noise, so it is compared
    // exactly.
    if (c.k < 0)
      EXPECT_EQ(y, -100.0f) << c.what;
    else
      EXPECT_FLOAT_EQ(y, -(noise * maxHeight * c.k)) << c.what;
  }
}

TEST_F(TerrainGenerator, MissingHoleHolderBuildsWithoutFade) {
  // The tile stands at the origin, so this hole lies exactly on vertex x = 2, z = 2, index 12.
  // That the vertex sinks first proves the hole counted before its holder goes.
  AddHole(Vector3(0, 0, 4));
  tile->Generate(4, 2.0f, 2.0f, 1.1f, 0.9f);
  const float sunk = tile->vertices[2 * 5 + 2].y;
  EXPECT_EQ(sunk, -100.0f);

  // The tile now holds a handle to an object that is gone; the same vertex must come back at its
  // full noise depth.
  scene->DestroyImmediate(holes);
  tile->Generate(4, 2.0f, 2.0f, 1.1f, 0.9f);
  EXPECT_FLOAT_EQ(tile->vertices[2 * 5 + 2].y, -(Tile::PerlinNoise(2 / 4.0f * 1.1f, 2 / 4.0f * 0.9f) * 2.0f));
  // A handle that never pointed at anything is a separate case from a stale one, and must build as
  // well.
  tile->holesParent = ObjectHandle{};
  tile->Generate(4, 2.0f, 2.0f, 1.1f, 0.9f);
  EXPECT_EQ(tile->vertices.size(), 25u);
}

TEST_F(TerrainGenerator, NeighbouringTilesShareTheirEdge) {
  GameObject* strip = scene->CreateObject("Strip");
  Tile* a = MakeTile("0", &strip->transform);
  Tile* b = MakeTile("1", &strip->transform);
  // Six quads of 1.5 put the second tile at z = 9, right where the first one ends.
  b->transform()->SetLocalPosition(Vector3(0, 0, 6 * 1.5f));
  for (Tile* t : {a, b}) t->Generate(6, 1.5f, 5.0f, 2.1f, 1.3f);
  bool rowsDiffer = false;
  for (int x = 0; x <= 6; ++x) {
    // Rows hold 7 vertices, so the far row of the first tile starts at 6 * 7 = 42. It samples the
    // noise at 6 / 6 * 1.3, and the near row of the second at an offset of one whole 1.3.
    const Vector3 lastOfA = a->vertices[static_cast<size_t>(6 * 7 + x)];
    const Vector3 firstOfB = b->vertices[static_cast<size_t>(x)];
    EXPECT_EQ(lastOfA.y, firstOfB.y) << "column " << x;
    EXPECT_EQ(a->transform()->TransformPoint(lastOfA), b->transform()->TransformPoint(firstOfB));
    // Without this check, noise that never changed along the course would make the edges match
    // trivially.
    rowsDiffer |= a->vertices[static_cast<size_t>(x)].y != lastOfA.y;
  }
  EXPECT_TRUE(rowsDiffer) << "the edge rows of one tile should sample different noise";
}

TEST_F(TerrainGenerator, NoNoiseAlongTheCourseRepeatsOneRowProfile) {
  GameObject* strip = scene->CreateObject("Strip");
  Tile* a = MakeTile("0", &strip->transform);
  Tile* b = MakeTile("1", &strip->transform);
  // With a z scaler of 0 both the row and the tile's place in the strip drop out of the sample.
  // Each vertex must then match the first row at its column, i % 5. Both tiles can stay at the
  // origin, as there are no holes to measure from.
  for (Tile* t : {a, b}) t->Generate(4, 2.0f, 3.0f, 2.7f, 0.0f);
  for (Tile* t : {a, b})
    for (size_t i = 0; i < t->vertices.size(); ++i) EXPECT_EQ(t->vertices[i].y, a->vertices[i % 5].y) << i;
}

TEST_F(TerrainGenerator, EveryBuildMakesANewMesh) {
  tile->Generate(4, 2.0f, 1.0f, 1.0f, 1.0f);
  // Holding the old meshes keeps them alive, so a new mesh cannot reuse their address and look
  // like the same one.
  const MeshPtr first = tile->mesh;
  const MeshPtr firstFlat = tile->flatMesh;
  tile->Generate(2, 2.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_NE(tile->mesh, first);
  EXPECT_NE(tile->flatMesh, firstFlat);
  EXPECT_EQ(first->vertices.size(), 25u) << "a mesh handed out earlier is left intact";
  EXPECT_EQ(tile->mesh->vertices.size(), 9u);
}

TEST_F(TerrainGenerator, RefusesUnbuildableSizesAndKeepsTheTile) {
  int builds = 0;
  // Counts finished builds and checks that the tile passes itself to the callback.
  tile->onMeshesBuilt = [&](Tile& t) {
    ++builds;
    EXPECT_EQ(&t, tile);
  };
  // A good build first, with 4 * 4 = 16 vertices, gives the refused ones something to keep.
  tile->Generate(3, 2.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(builds, 1);
  const MeshPtr kept = tile->mesh;
  struct Bad {
    int n;
    float d;
  };
  // Zero, negative, one past the limit, and two spacings that are not finite numbers.
  const Bad cases[] = {{0, 2.0f}, {-5, 2.0f}, {Tile::kMaxQuadsPerSide + 1, 2.0f}, {4, NAN}, {4, INFINITY}};
  for (const Bad& c : cases) {
    tile->Generate(c.n, c.d, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(tile->mesh, kept) << "n " << c.n << " d " << c.d;
    EXPECT_EQ(tile->vertices.size(), 16u);
  }
  EXPECT_EQ(builds, 1) << "a refused build reports nothing";
}

TEST_F(TerrainGenerator, FlatMeshSplitsTrianglesWithFaceNormals) {
  tile->Generate(5, 1.0f, 2.0f, 1.9f, 1.4f);
  const Mesh& grid = *tile->mesh;
  ASSERT_TRUE(tile->flatMesh);
  const Mesh& flat = *tile->flatMesh;
  // Corners are not shared in the flat copy: 5 * 5 quads make 50 triangles and so 150 vertices.
  ASSERT_EQ(flat.vertices.size(), grid.triangles.size());
  ASSERT_EQ(flat.normals.size(), flat.vertices.size());
  ASSERT_EQ(flat.uv.size(), flat.vertices.size());
  ASSERT_EQ(flat.tangents.size(), flat.vertices.size());
  ASSERT_EQ(flat.triangles.size(), grid.triangles.size());
  for (size_t i = 0; i < flat.triangles.size(); ++i) {
    // As each corner has its own vertex, the index list just counts up from 0.
    ASSERT_EQ(flat.triangles[i], i);
    EXPECT_EQ(flat.vertices[i], grid.vertices[grid.triangles[i]]);
    EXPECT_EQ(flat.uv[i], grid.uv[grid.triangles[i]]);
  }
  for (size_t t = 0; t < flat.vertices.size(); t += 3) {
    // The expected normal comes from the triangle's own corners, in the winding order of the grid.
    const Vector3 face = glm::normalize(glm::cross(flat.vertices[t + 1] - flat.vertices[t], flat.vertices[t + 2] - flat.vertices[t]));
    for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(glm::distance(flat.normals[t + c], face), 0.0f, 1e-5f);
    EXPECT_GT(face.y, 0.0f);
  }
}

// A triangle with an index past the vertices is left out of the flat copy;
// the others keep every per-vertex array of their corners, in order.
TEST_F(TerrainGenerator, FlatMeshLeavesOutTrianglesWithBadIndicesAndCopiesEveryArray) {
  Mesh grid;
  // Four corners of one quad, the last raised by 0.5, so the second triangle slopes while the
  // first stays level. The other arrays differ from vertex to vertex, which exposes a value copied
  // from the wrong corner.
  grid.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0.5f, 1}};
  grid.uv = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  grid.tangents = {{1, 0, 0, -1}, {1, 0, 0, 1}, {0, 0, 1, -1}, {0, 0, 1, 1}};
  grid.colors = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 1)};
  for (bool bad : {false, true}) {
    grid.triangles = {0, 1, 2, 2, 1, 3};
    // Index 9 lies past the four vertices. Placed between the good triangles, the bad one shows
    // whether the next closes the gap: its corners must land at 3, 4 and 5.
    if (bad) grid.triangles.insert(grid.triangles.begin() + 3, {1, 9, 2});
    const MeshPtr flat = Tile::BuildFlatMesh(grid);
    ASSERT_TRUE(flat);
    const std::vector<uint32_t> kept = {0, 1, 2, 2, 1, 3};
    ASSERT_EQ(flat->vertices.size(), kept.size()) << (bad ? "a bad triangle is left out" : "");
    ASSERT_EQ(flat->normals.size(), kept.size());
    ASSERT_EQ(flat->uv.size(), kept.size());
    ASSERT_EQ(flat->tangents.size(), kept.size());
    ASSERT_EQ(flat->colors.size(), kept.size());
    ASSERT_EQ(flat->triangles.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(flat->triangles[i], i);
      EXPECT_EQ(flat->vertices[i], grid.vertices[kept[i]]);
      EXPECT_EQ(flat->uv[i], grid.uv[kept[i]]);
      EXPECT_EQ(flat->tangents[i], grid.tangents[kept[i]]);
      EXPECT_EQ(flat->colors[i], grid.colors[kept[i]]);
    }
    // Edges (0, 0, 1) and (1, 0, 0) have the cross product (0, 1, 0).
    EXPECT_EQ(flat->normals[0], Vector3(0, 1, 0)) << "the flat first triangle faces up";
    EXPECT_EQ(flat->normals[3], flat->normals[5]) << "one face normal per triangle";
  }
}

// A scene load that lays a tile with the very inputs of a tile of an earlier
// load takes that tile's grid; any other difference, a grid still in use or
// one changed since gives the grid a fresh build gives.
TEST_F(TerrainGenerator, ALaterLoadTakesTheGridOfTheSameTileOnlyWhenNothingDiffers) {
  struct Case {
    const char* what;
    std::function<void(Tile*& old)> between;  // after the first build, before the second
    bool taken;
  };
  // Clears the caller's pointer as well, so the cleanup at the end of a case does not destroy the
  // tile twice.
  const auto destroyOld = [this](Tile*& old) {
    scene->DestroyImmediate(old->gameObject());
    old = nullptr;
  };
  const Case cases[] = {
      {"the same course again", destroyOld, true},
      {"a hole moved",
       [&](Tile*& old) {
         destroyOld(old);
         holes->transform.children()[0]->SetPosition(Vector3(3, 0, 5.5f));
       },
       false},
      {"the tile placed elsewhere",
       [&](Tile*& old) {
         destroyOld(old);
         placeAt = Vector3(0.5f, 0, 4);  // the same holes within reach
       },
       false},
      {"the old tile still there", [](Tile*&) {}, false},
      {"the grid changed since",
       [&](Tile*& old) {
         // The tile goes afterwards, so the grid is no longer in use and the change to it is the
         // one thing that can rule it out.
         old->mesh->vertices[0].y += 1;
         old->mesh->MarkChanged();
         destroyOld(old);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Kept builds outlast the scene, so without this a case could take a grid left by the one
    // before.
    Tile::ForgetKeptBuilds();
    scene = std::make_unique<Scene>();
    holes = scene->CreateObject("Holes");
    AddHole(Vector3(2, 0, 6));
    // The tile reaches from z = 4 to z = 16, so this hole is at least 14 away and beyond the fade
    // radius of 6; the first hole is inside it.
    AddHole(Vector3(-3, 0, 30));
    placeAt = Vector3(0, 0, 4);
    Tile* old = MakeTile("Old", nullptr);
    old->transform()->SetPosition(placeAt);
    old->Generate(6, 2.0f, 3.0f, 1.3f, 0.7f);
    // A weak pointer on purpose: a shared one would itself count as a use of the grid and stop the
    // second build from taking it.
    const std::weak_ptr<Mesh> first = old->mesh;
    c.between(old);
    Tile* again = MakeTile("Again", nullptr);
    again->transform()->SetPosition(placeAt);
    again->Generate(6, 2.0f, 3.0f, 1.3f, 0.7f);
    // If the first grid has been freed, lock() gives null and the comparison is false, as the
    // cases with a difference expect.
    EXPECT_EQ(again->mesh == first.lock(), c.taken);
    // What a build with nothing kept makes of the same inputs.
    const MeshPtr taken = again->mesh;
    // Both tiles go and the kept builds are cleared, so the third tile has to compute its grid
    // from nothing. The pointer in taken keeps the second grid alive for the comparison.
    scene->DestroyImmediate(again->gameObject());
    if (old) scene->DestroyImmediate(old->gameObject());
    Tile::ForgetKeptBuilds();
    Tile* fresh = MakeTile("Fresh", nullptr);
    fresh->transform()->SetPosition(placeAt);
    fresh->Generate(6, 2.0f, 3.0f, 1.3f, 0.7f);
    // Proves the reference really is a separate build; otherwise the comparisons below would set a
    // mesh against itself.
    ASSERT_NE(fresh->mesh, taken);
    EXPECT_EQ(taken->vertices, fresh->mesh->vertices);
    EXPECT_EQ(taken->normals, fresh->mesh->normals);
    EXPECT_EQ(taken->triangles, fresh->mesh->triangles);
    scene->DestroyImmediate(fresh->gameObject());
  }
  // Leaves nothing behind for tests that run later in the same process.
  Tile::ForgetKeptBuilds();
}

}  // namespace
