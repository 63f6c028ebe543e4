// The course made in code: low-poly shapes face outwards, biome templates
// chain and share their scenery, neighbouring biomes' side ground meets
// without a seam, and the built course ends where the landing field goes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "content/BiomeTemplates.h"
#include "content/course/CourseHoles.h"
#include "content/CourseGround.h"
#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "content/LowPolyMesh.h"
#include "content/SceneryProps.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tuning.h"
#include "game/SavedKeys.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "world/Biome.h"
#include "world/BiomeLoadNew.h"
#include "world/TerrainGenerator.h"

namespace {

// Every triangle of a closed convex-ish shape faces away from `inside`.
void ExpectFacingOut(const Mesh& m, const Vector3& inside, const char* what) {
  // An empty mesh would pass the loop below with nothing checked, so it fails here first. The
  // assertion leaves this helper only; the calling test carries on.
  ASSERT_FALSE(m.triangles.empty()) << what;
  int inward = 0;
  for (size_t i = 0; i < m.triangles.size(); i += 3) {
    const Vector3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]], c = m.vertices[m.triangles[i + 2]];
    // The winding sets the front: corners (0,0,0), (0,0,1), (1,0,0) give (0,0,1) x (1,0,0) =
    // (0,1,0), a triangle that faces up.
    const Vector3 front = glm::cross(b - a, c - a);
    // Compares the front with the direction from the inside point to the triangle's centre. A zero
    // counts as inward too, so a triangle without area also fails.
    if (glm::dot(front, (a + b + c) / 3.0f - inside) <= 0) ++inward;
    EXPECT_GT(glm::dot(front, m.normals[m.triangles[i]]), 0) << what << ": the normal is the front";
  }
  EXPECT_EQ(inward, 0) << what;
}

// The placement is off the origin, turned and scaled differently on each axis, so winding or
// normals that are right only for an untransformed shape show up. Each reference point goes
// through the same placement as its shape, which keeps it inside.
TEST(LowPolyMesh, ShapesFaceOutwardsWherePlacedAndTurned) {
  LowPolyMesh::Place at;
  at.position = Vector3(10, 2, -5);
  at.yaw = 37;
  at.scale = Vector3(2, 1.5f, 0.8f);
  {
    LowPolyMesh m;
    m.Box(at, Vector3(0, 1, 0), Vector3(3, 2, 4), Color::White());
    ExpectFacingOut(*m.mesh(), at.Apply(Vector3(0, 1, 0)), "box");
    // Six faces of two triangles each.
    EXPECT_EQ(m.triangleCount(), 12u);
  }
  {
    LowPolyMesh m;
    m.Frustum(at, 0, 2, 3, 1, 7, Color::White(), 10, true);
    ExpectFacingOut(*m.mesh(), at.Apply(Vector3(0, 1.5f, 0)), "frustum");
  }
  {
    LowPolyMesh m;
    m.Frustum(at, 0, 2, 4, 0, 6, Color::White(), 0, true);
    ExpectFacingOut(*m.mesh(), at.Apply(Vector3(0, 1, 0)), "cone");
  }
  {
    LowPolyMesh m;
    m.Rock(at, 1234, 0.3f, Color::White());
    ExpectFacingOut(*m.mesh(), at.position, "rock");
    EXPECT_EQ(m.triangleCount(), 20u);
  }
  {
    LowPolyMesh m;
    m.GableRoof(at, 3, 2, 0, 2, Color::White(), Color::White());
    ExpectFacingOut(*m.mesh(), at.Apply(Vector3(0, 0.4f, 0)), "roof");
  }
  {
    LowPolyMesh m;
    // The bale uses the default placement, so its inside point is given directly, without Apply.
    SceneryProps::HayBale(m, LowPolyMesh::Place{}, Color::White());
    ExpectFacingOut(*m.mesh(), Vector3(0, 1.1f, 0), "hay bale");
  }
}

TEST(LowPolyMesh, HeightFieldFacesUpAndDropsDegenerateTriangles) {
  LowPolyMesh m;
  // The grid of 4 by 3 cells, two triangles per cell, gives the 24 expected below. The height
  // function slopes and curves, so the upward check covers tilted facets as well as level ones.
  m.HeightField(-4, 4, 0, 6, 4, 3, [](float x, float z) { return 0.2f * x + std::sin(z); },
                [](float, float, float) { return Color::White(); });
  EXPECT_EQ(m.triangleCount(), 24u);
  for (const Vector3& n : m.mesh()->normals) EXPECT_GT(n.y, 0);
  // The three corners lie on one line, so the cross product of the edges is zero and there is no
  // front to take a normal from. The mesh has to drop the triangle, leaving the count at 24.
  m.Triangle(Vector3(0), Vector3(1, 0, 0), Vector3(2, 0, 0), Color::White());
  EXPECT_EQ(m.triangleCount(), 24u);
}

class BiomeTemplates : public ::testing::Test {
 protected:
  // Saved values go to a memory store for the length of a test, so tests neither read nor change
  // real saves. The store is swapped before the scene exists, so whatever the scene reads comes
  // from the new one.
  void SetUp() override {
    Log::SetQuiet(true);
    Time::Reset();
    previousStore = PlayerPrefs::SetBackend(MakeMemoryStore());
    scene = std::make_unique<Scene>();
    loop = std::make_unique<FrameLoop>(*scene);
    bc.sceneryMaterial = MakeMaterial(ShaderKind::LitOpaque);
    bc.noHoles = scene->CreateObject("No Holes")->handle();
  }
  // The loop was built on the scene, so it goes first. The previous store returns only once the
  // scene is gone, so a save made while the scene is torn down still lands in the memory store.
  void TearDown() override {
    loop.reset();
    scene.reset();
    RenderSettings::Reset();
    PlayerPrefs::SetBackend(std::move(previousStore));
    Log::SetQuiet(false);
  }
  // Holds the store that was in use before the test, from SetUp until TearDown hands it back.
  std::unique_ptr<KeyValueStore> previousStore;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<FrameLoop> loop;
  BiomeBuildContext bc;
};

TEST_F(BiomeTemplates, CopiesCarryMarkersGroundAndSharedSceneryPieces) {
  const BiomeLook look = BiomeLook::Of(BiomeKind::Forest, Tuning::Get());
  Template t = MakeBiomeTemplate(bc, look, 4);
  GameObject* a = scene->Instantiate(t);
  GameObject* b = scene->Instantiate(t);
  auto* biome = a->GetComponent<Biome>();
  ASSERT_NE(biome, nullptr);
  EXPECT_EQ(biome->IDBiome, 4);
  ASSERT_TRUE(biome->startPos && biome->startEnd);
  EXPECT_FALSE(biome->startPos->activeSelf()) << "hidden when it woke";
  EXPECT_FLOAT_EQ(biome->startEnd->transform.localPosition.z - biome->startPos->transform.localPosition.z,
                  bc.dims.BiomeLength());

  std::vector<MeshRenderer*> ra, rb;
  a->GetComponentsInChildren(ra);
  b->GetComponentsInChildren(rb);
  // One renderer per terrain tile, then the scenery in pieces, each with a
  // coarser copy for range; the copies share every piece and its one list.
  const size_t tiles = static_cast<size_t>(bc.dims.tilesPerBiome);
  ASSERT_GT(ra.size(), tiles + 1);
  ASSERT_EQ(ra.size(), rb.size());
  size_t sceneryTriangles = 0;
  for (size_t i = tiles; i < ra.size(); ++i) {
    EXPECT_EQ(ra[i]->mesh, rb[i]->mesh) << "copies share the scenery pieces";
    ASSERT_TRUE(ra[i]->detailLevels);
    EXPECT_EQ(ra[i]->detailLevels, rb[i]->detailLevels) << "and the list of their far copies";
    ASSERT_EQ(ra[i]->detailLevels->size(), 1u);
    const DetailLevel& far = ra[i]->detailLevels->front();
    ASSERT_TRUE(far.mesh);
    EXPECT_GT(far.distance, 0.0f) << "from a distance of its own, inside the fog";
    EXPECT_LT(far.mesh->triangles.size(), ra[i]->mesh->triangles.size()) << "the far copy is coarser";
    sceneryTriangles += ra[i]->mesh->triangles.size() / 3;
  }
  EXPECT_GT(sceneryTriangles, 1000u) << "side ground and props";

  // The tiles were built when the copy woke, every facet coloured from the look.
  auto* tile = a->GetComponentInChildren<TerrainGenerator>();
  ASSERT_TRUE(tile && tile->flatMesh);
  const Mesh& flat = *tile->flatMesh;
  ASSERT_EQ(flat.colors.size(), flat.vertices.size());
  for (size_t i = 0; i < flat.vertices.size(); ++i) {
    EXPECT_LE(flat.vertices[i].y, 0.0f);
    EXPECT_GE(flat.vertices[i].y, -look.maxHeight - 1e-4f);
  }
}

// Holes at spots of their own (a start area's) draw their pits merged once and
// kept for later loads: other spots, or another hole size, get pits of their own.
TEST_F(BiomeTemplates, MergedPitsAreKeptPerSpotsAndHoleSize) {
  auto pits = [&](float scale, const std::vector<Vector2>& spots, float& maxX) {
    Tuning t;
    EXPECT_TRUE(t.LoadString("{\"world\": {\"courseHoles\": {\"scale\": " + std::to_string(scale) + "}}}"));
    const auto kit = CourseHoleKit::Make(t, bc.dims.tileSpacing, bc.dims.BiomeLength());
    GameObject* holder = kit->AddHoles(*scene, nullptr, spots, {});
    auto* r = holder->GetComponent<MeshRenderer>();
    maxX = -1e9f;
    if (!r || !r->mesh) return MeshPtr();
    for (const Vector3& v : r->mesh->vertices) maxX = std::max(maxX, v.x);
    return r->mesh;
  };
  const std::vector<Vector2> near = {{0, 0}, {8, 0}}, far = {{0, 0}, {16, 0}};
  float a = 0, b = 0, c = 0, d = 0;
  const MeshPtr first = pits(0.6f, near, a), other = pits(0.6f, far, b), again = pits(0.6f, near, c),
                bigger = pits(0.8f, near, d);
  ASSERT_TRUE(first && other && again && bigger);
  EXPECT_NEAR(b - a, 8.0f, 1e-3f) << "the pits stand at their own spots";
  EXPECT_GT(d, a + 0.1f) << "a bigger hole has bigger pits";
  EXPECT_EQ(again, first) << "the same spots and size take the kept pits";
  EXPECT_NE(other, first);
  EXPECT_NE(bigger, first);
}

// The cover over a hole's cut: the triangles around the sunk vertex laid
// again from the rim's edge outwards, with the smooth normals of its own
// triangles; a grid with no sunk vertex needs none.
TEST_F(BiomeTemplates, HoleCutCoverStartsAtTheRimWithItsOwnSmoothNormals) {
  const auto kit = CourseHoleKit::Make(Tuning::Get(), bc.dims.tileSpacing, bc.dims.BiomeLength());
  const float rim = (kit->holeRadius + kit->rimWidth) * kit->holeScale;
  // A 4 x 4 quad grid with gentle relief; the vertex at (2, 2) is sunk as under a hole.
  Mesh grid;
  const int n = 4;
  const float d = bc.dims.tileSpacing;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      grid.vertices.emplace_back(static_cast<float>(x - 2) * d, -0.3f * std::sin(0.7f * static_cast<float>(x * 3 + z)),
                                 static_cast<float>(z) * d);
  for (uint32_t z = 0; z < n; ++z)
    for (uint32_t x = 0; x < n; ++x) {
      const uint32_t v = z * (n + 1) + x;
      grid.triangles.insert(grid.triangles.end(), {v, v + n + 1, v + 1, v + 1, v + n + 1, v + n + 2});
    }
  EXPECT_EQ(kit->CutCover(grid), nullptr) << "nothing sunk, nothing cut";

  const Vector3 centre = grid.vertices[2 * (n + 1) + 2];
  grid.vertices[2 * (n + 1) + 2].y = -100.0f;
  const MeshPtr cover = kit->CutCover(grid);
  ASSERT_TRUE(cover);
  ASSERT_FALSE(cover->triangles.empty());
  ASSERT_EQ(cover->normals.size(), cover->vertices.size());
  float nearest = 1e9f;
  for (const Vector3& v : cover->vertices) {
    const float across = glm::length(Vector2(v.x - centre.x, v.z - centre.z));
    nearest = std::min(nearest, across);
    EXPECT_GE(across, rim - 1e-3f) << "nothing inside the rim";
    EXPECT_LT(across, 2.0f * d) << "only the triangles around the hole";
    EXPECT_GT(v.y, -1.0f) << "the sunk vertex is back at the ground";
  }
  EXPECT_NEAR(nearest, rim, 1e-3f) << "the cover starts at the rim's edge";

  Mesh recalculated = *cover;
  recalculated.RecalculateNormals();
  ASSERT_EQ(recalculated.normals.size(), cover->normals.size());
  EXPECT_EQ(std::memcmp(recalculated.normals.data(), cover->normals.data(), cover->normals.size() * sizeof(Vector3)), 0)
      << "the very normals a recalculation gives";
  for (size_t i = 0; i < cover->triangles.size(); i += 3)
    EXPECT_GT(cover->normals[cover->triangles[i]].y, 0.5f) << "facing up, like the ground";
}

TEST_F(BiomeTemplates, SideGroundMeetsTheNextBiomeWithoutASeam) {
  // Both ends of every biome's side ground lie on the shared profile,
  // whatever its own bumps, so any two kinds can follow each other.
  const CourseGround g = bc.ground;
  const float length = bc.dims.BiomeLength();
  // Samples both sides, the middle and the exact edge of the strip. Profile takes a distance from
  // the centre line, hence the fabs on x.
  for (float x : {-300.0f, -80.0f, -g.stripHalfWidth, 0.0f, 45.0f, 200.0f, 410.0f}) {
    for (float bumps : {0.0f, 9.0f, 22.0f}) {
      // Even with bumps at 22, the height at the start must match the profile within 0.0001, so
      // the bumps have to fade out completely at the ends.
      EXPECT_NEAR(g.SideHeight(x, 0, length, bumps, 3), g.Profile(std::fabs(x), g.stripHalfWidth), 1e-4f);
      EXPECT_NEAR(g.SideHeight(x, length, length, bumps, 47), g.Profile(std::fabs(x), g.stripHalfWidth), 1e-3f);
    }
  }
  // Where the bank starts, inside the strip's edge, it lies below the strip's deepest dip.
  EXPECT_LT(g.Profile(g.stripHalfWidth - 4, g.stripHalfWidth), -g.stripDepth);
}

TEST_F(BiomeTemplates, EveryKindHasItsOwnGround) {
  const BiomeKind kinds[] = {BiomeKind::Meadow, BiomeKind::Forest, BiomeKind::Town,
                             BiomeKind::Desert, BiomeKind::Snow,   BiomeKind::Autumn};
  for (BiomeKind a : kinds)
    for (BiomeKind b : kinds) {
      if (a == b) continue;
      const Color ca = BiomeLook::Of(a, Tuning::Get()).ground, cb = BiomeLook::Of(b, Tuning::Get()).ground;
      // Sums the differences of the three channels: 0.03 in each gives 0.09 and passes, while 0.02
      // in each gives 0.06 and fails as too alike.
      const float d = std::fabs(ca.r - cb.r) + std::fabs(ca.g - cb.g) + std::fabs(ca.b - cb.b);
      EXPECT_GT(d, 0.08f) << BiomeLook::Of(a, Tuning::Get()).name << " vs " << BiomeLook::Of(b, Tuning::Get()).name;
    }
}

// The course part of the game scene on its own, with a stand-in landing field.
class CourseBuilder : public BiomeTemplates {};

TEST_F(CourseBuilder, BuildsTheStandardSetAndMovesTheFieldToItsEnd) {
  // The shipped game keeps the field in front; the switch moves it to the course's end.
  ASSERT_TRUE(Tuning::Get().LoadString(R"({"world": {"landingField": {"atCourseEnd": true}}})"));
  struct Restore {
    ~Restore() { Tuning::Get().Clear(); }
  } restore;
  SavedKeys::IDBiomeStartStatic.Write(1);
  SavedKeys::LevelIdText.Write(2);  // the first two levels keep the field near the start
  GameSceneContext ctx(*scene);
  {
    Scene::CreationScope scope(*scene);
    ctx.landingField = scene->CreateObject("Landing Field");
    ctx.landingField->transform.SetPosition(Vector3(0, 0, 90));
    ctx.landingFieldHalfWidth = 40;
    ctx.landingFieldLength = 150;
    BuildCourse(ctx);
  }
  loop->RunFrame(1.0 / 60.0);
  ASSERT_TRUE(ctx.biomeLoadNew && ctx.biomeLoadNewBiomes);
  EXPECT_EQ(ctx.biomeLoadNew->biomes.size(), 9u);
  EXPECT_TRUE(ctx.biomeLoadNewBiomes->biomes.empty()) << "the other cohort's set is never built";
  EXPECT_FALSE(ctx.biomeLoadNewBiomes->gameObject()->activeInHierarchy());
  const Vector3 end = ctx.biomeLoadNew->CourseEnd();
  const float length = ctx.biomeLoadNew->biomes[0]->startEnd->transform.localPosition.z;
  EXPECT_FLOAT_EQ(end.z, BiomeLoadNew::kFirstBiomeZ + 9 * length);
  EXPECT_EQ(ctx.landingField->transform.position(), end);
  ASSERT_TRUE(RenderSettings::skybox);
  EXPECT_EQ(RenderSettings::skybox->shader(), ShaderKind::SkyGradient);
}

TEST_F(CourseBuilder, LowGroundCarriesAFlightPastTheCourseEnd) {
  // Created before the course and kept alive until the raycasts are done.
  PhysicsWorld physics;
  GameSceneContext ctx(*scene);
  {
    Scene::CreationScope scope(*scene);
    ctx.landingField = scene->CreateObject("Landing Field");
    ctx.landingField->transform.SetPosition(Vector3(0, 0, 90));
    BuildCourse(ctx);
  }
  loop->RunFrame(1.0 / 60.0);
  const float end = ctx.biomeLoadNew->CourseEnd().z;
  const float fieldDepth = Tuning::Get().Float("targets.field.holeDepth", 2.5f);
  // Past the course's end and the field's surroundings: plain ground just
  // below the field's pits, not the floor far under the world.
  for (const Vector3& at : {Vector3(0, 0, end + 700), Vector3(-300, 0, 3000)}) {
    RaycastHit hit;
    // The ray starts 200 above zero and reaches 200 below it. A miss ends the test, because the
    // next lines use the collider that was hit.
    ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 200, 0), Vector3(0, -1, 0), 400, Physics::kAllLayers, hit, false))
        << at.x << ", " << at.z;
    EXPECT_TRUE(hit.collider->gameObject()->CompareTag("Plane")) << hit.collider->gameObject()->name;
    // With the fallback depth of 2.5 the ground is expected at -4.
    EXPECT_NEAR(hit.point.y, -(fieldDepth + 1.5f), 0.01f) << hit.collider->gameObject()->name;
  }
}

TEST_F(CourseBuilder, LowGroundBandsAreDrawnAsOneQuadFromTheFogsEnd) {
  GameSceneContext ctx(*scene);
  {
    Scene::CreationScope scope(*scene);
    BuildCourse(ctx);
  }
  GameObject* ground = scene->Find("Ground Beyond");
  ASSERT_TRUE(ground);
  std::vector<MeshRenderer*> bands;
  ground->GetComponentsInChildren(bands, true);
  ASSERT_GT(bands.size(), 1u) << "in bands along the course";
  RenderSettings::fog = true;
  RenderSettings::fogEndDistance = 500.0f;
  for (MeshRenderer* band : bands) {
    ASSERT_TRUE(band->mesh && band->detailLevels);
    ASSERT_EQ(band->detailLevels->size(), 1u);
    const DetailLevel& far = band->detailLevels->front();
    ASSERT_TRUE(far.mesh);
    EXPECT_EQ(far.mesh->triangles.size(), 6u) << "one flat quad";
    EXPECT_GT(band->mesh->triangles.size(), far.mesh->triangles.size());
    EXPECT_EQ(band->MeshAt(499.0f), band->mesh.get()) << "the checkered band this side of the fog's end";
    EXPECT_EQ(band->MeshAt(501.0f), far.mesh.get()) << "the quad beyond it";
  }
  RenderSettings::fog = false;
  EXPECT_EQ(bands.front()->MeshAt(5000.0f), bands.front()->mesh.get()) << "without fog the quad is never drawn";
}

TEST_F(CourseBuilder, ALaterLoadSharesTheSceneryMeshesOfTheFirst) {
  // The first biome's last scenery piece and a band of the low ground: their
  // meshes and the lists of their far copies are made at the first load only.
  struct Drawn {
    MeshPtr mesh;
    std::shared_ptr<const DetailLevels> levels;
    bool operator==(const Drawn&) const = default;
  };
  auto load = [&]() -> std::pair<Drawn, Drawn> {
    GameSceneContext ctx(*scene);
    {
      Scene::CreationScope scope(*scene);
      BuildCourse(ctx);
    }
    loop->RunFrame(1.0 / 60.0);
    std::vector<MeshRenderer*> renderers;
    ctx.biomeLoadNew->biomes.at(0)->gameObject()->GetComponentsInChildren(renderers, true);
    GameObject* ground = scene->Find("Ground Beyond");
    auto* band = ground ? ground->GetComponent<MeshRenderer>() : nullptr;
    return {renderers.empty() ? Drawn{} : Drawn{renderers.back()->mesh, renderers.back()->detailLevels},
            band ? Drawn{band->mesh, band->detailLevels} : Drawn{}};
  };
  const auto first = load();
  ASSERT_TRUE(first.first.mesh && first.first.levels);
  ASSERT_TRUE(first.second.mesh && first.second.levels);
  loop.reset();
  scene.reset();
  scene = std::make_unique<Scene>();
  loop = std::make_unique<FrameLoop>(*scene);
  const auto again = load();
  EXPECT_TRUE(again.first == first.first) << "the same scenery piece and list";
  EXPECT_TRUE(again.second == first.second) << "the same low-ground band and list";
}

}  // namespace
