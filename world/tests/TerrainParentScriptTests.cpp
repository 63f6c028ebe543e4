/*
 * Tests how a terrain strip fills itself with tiles when it wakes, then tilts, rebuilds on
 * request, answers developer keys, feeds physics and scatters grass. Each test gets a fresh scene
 * with a holes parent from the fixture, makes a strip through MakeStrip, and reads back its
 * generator list, child transforms and meshes. The strip has already woken when MakeStrip returns,
 * so holes and changed settings that should affect the first build must be in place before then.
 * Input and the log's quiet flag are static and outlive a test, so the fixture sets them on the
 * way in and again on the way out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/ABTests.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "render/MeshRenderer.h"
#include "world/TerrainGenerator.h"
#include "world/TerrainParentScript.h"
#include "world/TerrainTemplates.h"

namespace {

using Strip = ::TerrainParentScript;

// Shares its name with the component under test, so inside this namespace the plain name means the
// fixture. Tests reach the component through the Strip alias, which is why that alias is qualified
// with a leading ::.
class TerrainParentScript : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Input::Reset();
    scene = std::make_unique<Scene>();
    holes = scene->CreateObject("Holes");
  }
  void TearDown() override {
    Input::Reset();
    Log::SetQuiet(false);
  }

  // A strip of three 4 x 4 tiles of step 2, set up in one creation scope as a
  // scene builder would; `tweak` runs before the strip wakes.
  Strip* MakeStrip(const std::function<void(GameObject&, Strip&)>& tweak = {}) {
    // Holds back waking until the function returns, so the strip first sees its settings complete.
    // The caller receives a strip that has already handled its tiles and its tilt.
    Scene::CreationScope scope(*scene);
    GameObject* obj = scene->CreateObject("Terrain");
    auto* strip = obj->AddComponent<Strip>();
    TerrainTileSettings tile;
    tile.holesParent = holes->handle();
    tile.maxDistToHole = 5.0f;
    tile.material = groundMaterial;
    strip->terrainGeneratorTemplate = MakeTerrainTileTemplate(tile);
    strip->xSize = 4;
    strip->generatorsCount = 3;
    strip->interVerticesDistance = 2.0f;
    strip->maxHeight = 3.0f;
    strip->xNoiseScaler = 1.7f;
    strip->zNoiseScaler = 0.9f;
    strip->terrainAngle = 10.0f;
    // Runs after the defaults so that a test can override any of them. The check is needed because
    // calling an empty std::function throws.
    if (tweak) tweak(*obj, *strip);
    return strip;
  }

  // The key goes up only after BeginFrame, so the press belongs to the frame the next Update sees,
  // while the key is not left held and a later call counts as a new press.
  static void PressKey(KeyCode k) {
    Input::KeyDown(k);
    Input::BeginFrame();
    Input::KeyUp(k);
  }

  std::unique_ptr<Scene> scene;
  GameObject* holes = nullptr;
  MaterialPtr groundMaterial = std::make_shared<Material>(ShaderKind::LitOpaque, "Ground");
};

// The closing loop compares the seam exactly: vertices 20 to 24 are the last row of tile 0, and 0
// to 4 are the first row of tile 1. Any difference in height would open a crack between them.
TEST_F(TerrainParentScript, EmptyStripMakesAndBuildsItsTilesFromTheTemplate) {
  Strip* strip = MakeStrip();
  Transform* t = strip->transform();
  ASSERT_EQ(t->childCount(), 3);
  ASSERT_EQ(strip->terrainGenerators.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    GameObject* tile = t->GetChild(i)->gameObject();
    EXPECT_EQ(tile->name, std::to_string(i));
    EXPECT_EQ(tile->tag, "Plane");
    // Four cells of step 2 make a tile 8 long, so the tiles start at z 0, 8 and 16. The check is
    // on the local position because the parent is tilted.
    EXPECT_EQ(tile->transform.localPosition, Vector3(0, 0, 8.0f * static_cast<float>(i)));
    TerrainGenerator* gen = strip->terrainGenerators[static_cast<size_t>(i)];
    EXPECT_EQ(gen, tile->GetComponent<TerrainGenerator>()) << "the list is in course order";
    ASSERT_TRUE(gen->mesh) << "tile " << i << " is built at creation";
    // Four cells per side need five vertices per side, 5 * 5 = 25.
    EXPECT_EQ(gen->mesh->vertices.size(), 25u);
    EXPECT_EQ(gen->holesParent, holes->handle());
    auto* renderer = tile->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->mesh, gen->flatMesh) << "the ground is drawn flat-shaded";
    EXPECT_EQ(renderer->sharedMaterial(), groundMaterial);
  }
  // Consecutive tiles continue one noise field.
  for (int x = 0; x <= 4; ++x)
    EXPECT_EQ(strip->terrainGenerators[0]->vertices[static_cast<size_t>(20 + x)].y,
              strip->terrainGenerators[1]->vertices[static_cast<size_t>(x)].y);
}

TEST_F(TerrainParentScript, TiltIsAppliedAfterTheBuild) {
  // A hole right above the far corner column of the last tile, in the untilted frame.
  scene->CreateObject("Hole", &holes->transform)->transform.SetPosition(Vector3(0, 0, 24));
  // The hole has to exist before this call, since the tiles measure their distance to holes while
  // the strip wakes.
  Strip* strip = MakeStrip();
  const Quaternion tilt = gmath::Euler(10.0f, 0, 0);
  // A quaternion and its negation are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(glm::abs(glm::dot(strip->transform()->rotation(), tilt)), 1.0f, 1e-6f);

  // Tile 2's far middle vertex (local (0, y, 8)) was sunk: the distance was measured untilted.
  TerrainGenerator* last = strip->terrainGenerators[2];
  // Row 4, column 2 of a five-wide grid is index 22. Tile 2 starts at z 16, so local z 8 lands at
  // world z 24, under the hole.
  EXPECT_EQ(last->vertices[4 * 5 + 2].y, -100.0f);

  // The strip's far end tips down about its sideways axis.
  const Vector3 farEnd = last->transform()->TransformPoint(Vector3(0, 0, 8));
  EXPECT_NEAR(farEnd.x, 0.0f, 1e-4f);
  EXPECT_NEAR(farEnd.y, -24.0f * std::sin(10.0f * gmath::kDeg2Rad), 1e-3f);
  EXPECT_NEAR(farEnd.z, 24.0f * std::cos(10.0f * gmath::kDeg2Rad), 1e-3f);

  // A rebuild now measures in the tilted world, where that vertex is no longer under the hole.
  strip->GenerateTerrains();
  EXPECT_GT(last->vertices[4 * 5 + 2].y, -100.0f);
}

TEST_F(TerrainParentScript, StripThatHoldsTilesIsOnlyTilted) {
  TerrainGenerator* existing = nullptr;
  Strip* strip = MakeStrip([&](GameObject& obj, Strip& s) {
    GameObject* tile = scene->CreateObject("placed", &obj.transform);
    existing = tile->AddComponent<TerrainGenerator>();
    // Filling the list before the strip wakes is what makes it skip creating tiles.
    s.terrainGenerators.push_back(existing);
    s.terrainAngle = -5.0f;
  });
  EXPECT_EQ(strip->transform()->childCount(), 1);
  EXPECT_EQ(strip->terrainGenerators.size(), 1u);
  EXPECT_FALSE(existing->mesh) << "tiles already in place are not rebuilt";
  EXPECT_NEAR(glm::abs(glm::dot(strip->transform()->rotation(), gmath::Euler(-5.0f, 0, 0))), 1.0f, 1e-6f);
}

TEST_F(TerrainParentScript, UnusableTemplatesMakeNoTiles) {
  struct Case {
    const char* what;
    Template tmpl;
    int children;
  };
  // The last case still expects three children: the objects are made and parented, but with no
  // generator on them nothing enters the list. The tilt is applied in all three cases.
  const Case cases[] = {
      {"no template", Template{}, 0},
      {"a template that makes nothing", [](Scene&) -> GameObject* { return nullptr; }, 0},
      {"a template without a generator", [](Scene& s) { return s.CreateObject("bare"); }, 3},
  };
  for (const Case& c : cases) {
    Strip* strip = MakeStrip([&](GameObject&, Strip& s) { s.terrainGeneratorTemplate = c.tmpl; });
    EXPECT_EQ(strip->transform()->childCount(), c.children) << c.what;
    EXPECT_TRUE(strip->terrainGenerators.empty()) << c.what;
    EXPECT_NEAR(glm::abs(glm::dot(strip->transform()->rotation(), gmath::Euler(10.0f, 0, 0))), 1.0f, 1e-6f) << c.what;
  }
}

TEST_F(TerrainParentScript, DeveloperKeysRebuildAndStepTheTileIndex) {
  Strip* strip = MakeStrip();
  // Kept to compare by identity: a rebuild gives the tile a different mesh object.
  const MeshPtr before = strip->terrainGenerators[1]->mesh;
  // Outside a test build the keys do nothing.
  PressKey(KeyCode::T);
  strip->Update();
  PressKey(KeyCode::Y);
  strip->Update();
  EXPECT_EQ(strip->terrainGenerators[1]->mesh, before);
  EXPECT_EQ(strip->saveCounter, 0);
  scene->CreateObject("Cohorts")->AddComponent<ABTests>()->onEnableDevMenu = true;

  PressKey(KeyCode::T);
  strip->Update();
  EXPECT_NE(strip->terrainGenerators[1]->mesh, before);
  EXPECT_EQ(strip->saveCounter, 0);

  // With three tiles the index wraps from 2 back to 0.
  const int expected[] = {1, 2, 0, 1};
  for (int want : expected) {
    PressKey(KeyCode::Y);
    strip->Update();
    EXPECT_EQ(strip->saveCounter, want);
  }
  Input::BeginFrame();
  strip->Update();
  EXPECT_EQ(strip->saveCounter, 1) << "nothing happens without a key going down";

  // The index is 1 here, so stepping with no tiles left must neither divide by the list size nor
  // keep the old value.
  strip->terrainGenerators.clear();
  PressKey(KeyCode::Y);
  strip->Update();
  EXPECT_EQ(strip->saveCounter, 0) << "the index stays inside an empty list";
}

TEST_F(TerrainParentScript, PhysicsCollidesWithTheBuiltGround) {
  PhysicsWorld world;
  scene->CreateObject("Hole", &holes->transform)->transform.SetPosition(Vector3(2, 0, 12));
  // Without tilt, world coordinates are local ones plus the tile's z offset of 8, which keeps the
  // ray positions below simple.
  Strip* strip = MakeStrip([](GameObject&, Strip& s) { s.terrainAngle = 0; });
  TerrainGenerator* middle = strip->terrainGenerators[1];
  auto* collider = middle->gameObject()->GetComponent<MeshCollider>();
  ASSERT_TRUE(collider);
  EXPECT_EQ(collider->sharedMesh, middle->mesh);
  world.Step(0.02f);

  // Straight down onto the vertex at local (-2, y, 2) of tile 1 (world (-2, y, 10)).
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast(Vector3(-2, 50, 10), Vector3(0, -1, 0), 500.0f, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider, collider);
  // Row 1, column 1 is index 6: x = -4 + 2 = -2 and z = 2. The ray meets the mesh exactly at a
  // vertex, so its stored height can be compared directly.
  EXPECT_NEAR(hit.point.y, middle->vertices[1 * 5 + 1].y, 1e-3f);
  // The vertex under the hole is sunk: a ray there falls far below the surface.
  ASSERT_TRUE(world.Raycast(Vector3(2, 50, 12), Vector3(0, -1, 0), 500.0f, Physics::kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, -100.0f, 1e-2f);

  // A rebuild hands the collider the new mesh, and the world follows it.
  strip->maxHeight = 0;
  // A maximum height of 0 flattens the ground, so a later hit at y 0 shows that the ray met the
  // new mesh.
  strip->GenerateTerrains();
  EXPECT_EQ(collider->sharedMesh, middle->mesh);
  EXPECT_EQ(middle->gameObject()->GetComponent<MeshRenderer>()->mesh, middle->flatMesh);
  world.Step(0.02f);
  ASSERT_TRUE(world.Raycast(Vector3(-2, 50, 10), Vector3(0, -1, 0), 500.0f, Physics::kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
}

// Two tiles of 3 * 3 vertices give 18 tufts. The count is per tile, so vertices on the shared seam
// are counted once for each tile.
TEST_F(TerrainParentScript, GrassToolPutsATuftOnEveryVertex) {
  Strip* strip = MakeStrip([&](GameObject&, Strip& s) {
    s.generatorsCount = 2;
    s.xSize = 2;
    s.grass = [](Scene& sc) { return sc.CreateObject("tuft"); };
  });
  // Taken after the strip and its tiles exist, so the difference counts just the tufts.
  const size_t before = scene->objectCount();
  ASSERT_EQ(strip->CreateGrass(), 18);
  EXPECT_EQ(scene->objectCount(), before + 18);
  EXPECT_EQ(strip->transform()->childCount(), 2) << "tufts are top-level objects";

  GameObject* tuft = scene->Find("tuft");  // the first one made
  ASSERT_TRUE(tuft);
  // The first tuft stands on vertex 0 of tile 0, up along that vertex's normal.
  TerrainGenerator* first = strip->terrainGenerators[0];
  const Vector3 at = first->transform()->TransformPoint(first->mesh->vertices[0]);
  EXPECT_NEAR(glm::distance(tuft->transform.position(), at), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(tuft->transform.up(), first->mesh->normals[0]), 0.0f, 1e-4f);
  EXPECT_EQ(tuft->transform.parent(), nullptr);

  strip->grass = Template{};
  EXPECT_EQ(strip->CreateGrass(), 0);
}

}  // namespace
