// Triangle-mesh collision shapes kept between colliders and scene loads:
// reuse must never hand out a shape of the wrong geometry or free one that a
// collider still stands on.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "physics/RaycastHit.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace {

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// A flat square of 2 x 2 quads, `size` across, at height `y`.
MeshPtr FlatMesh(float size, float y) {
  auto mesh = std::make_shared<Mesh>();
  const float h = size * 0.5f;
  for (int z = 0; z < 3; ++z)
    for (int x = 0; x < 3; ++x) mesh->vertices.emplace_back(-h + x * h, y, -h + z * h);
  for (uint32_t z = 0; z < 2; ++z)
    for (uint32_t x = 0; x < 2; ++x) {
      const uint32_t i = z * 3 + x;
      mesh->triangles.insert(mesh->triangles.end(), {i, i + 3, i + 1, i + 1, i + 3, i + 4});
    }
  return mesh;
}

class MeshShapeCache : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Physics::ResetLayerCollisions();
    loop.physics = &world;
  }
  void TearDown() override { Physics::ResetLayerCollisions(); }

  GameObject* Floor(const MeshPtr& mesh, const Vector3& pos, float scale = 1) {
    GameObject* g = scene.CreateObject("Floor");
    g->transform.SetLocalPosition(pos);
    g->transform.SetLocalScale(Vector3(scale));
    g->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    return g;
  }
  void StepFrames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(Time::fixedDeltaTime / Time::timeScale);
  }
  // Height of the ground under (x, z), or -1000 when the ray meets nothing.
  float GroundAt(float x, float z) const {
    RaycastHit hit;
    if (!world.Raycast(Vector3(x, 50, z), Vector3(0, -1, 0), 100, kAllLayers, hit)) return -1000;
    return hit.point.y;
  }

  Scene scene;
  PhysicsWorld world;
  FrameLoop loop{scene};
};

TEST_F(MeshShapeCache, CollidersOnOneMeshShareItsTreeAndAReloadBuildsNone) {
  const MeshPtr shared = FlatMesh(10, 0);
  Floor(shared, Vector3(0, 0, 0));
  Floor(shared, Vector3(20, 0, 0));
  Floor(shared, Vector3(40, 0, 0), 2);
  StepFrames(1);
  PhysicsWorld::MeshShapeStats s = world.meshShapeStats();
  EXPECT_EQ(s.treesBuilt, 1u);
  EXPECT_EQ(s.shapesBuilt, 2u) << "one shape per scale";

  // The next load builds a mesh of its own before it comes back to the
  // shared one: the shared tree must survive that.
  scene.Reload([&](Scene&) {
    Floor(FlatMesh(10, 3), Vector3(0, 0, 60));
    Floor(shared, Vector3(0, 0, 0));
    Floor(shared, Vector3(40, 0, 0), 2);
  });
  StepFrames(1);
  s = world.meshShapeStats();
  EXPECT_EQ(s.treesBuilt, 2u) << "only the new mesh gets a tree";
  EXPECT_EQ(s.shapesBuilt, 3u);
  EXPECT_NEAR(GroundAt(0, 0), 0, 1e-3f);
  EXPECT_NEAR(GroundAt(48, 0), 0, 1e-3f) << "the scaled floor reaches 10 units out";
  EXPECT_NEAR(GroundAt(0, 60), 3, 1e-3f);
  EXPECT_LT(GroundAt(20, 0), -999) << "the floor left out of the reload is gone";

  // A ball still lands and rests on a reused shape.
  GameObject* ball = scene.CreateObject("Ball");
  ball->transform.SetLocalPosition(Vector3(1, 2, 1));
  auto* rb = ball->AddComponent<Rigidbody>();
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  StepFrames(120);
  EXPECT_NEAR(ball->transform.position().y, 0.5f, 0.05f);
  EXPECT_LT(rb->sqrSpeed(), 0.01f);
}

TEST_F(MeshShapeCache, ChangedMeshGetsANewTree) {
  const MeshPtr mesh = FlatMesh(10, 0);
  Floor(mesh, Vector3(0));
  Floor(mesh, Vector3(20, 0, 0));
  StepFrames(1);
  ASSERT_NEAR(GroundAt(0, 0), 0, 1e-3f);

  for (Vector3& v : mesh->vertices) v.y = 2;
  mesh->MarkChanged();
  StepFrames(1);
  EXPECT_EQ(world.meshShapeStats().treesBuilt, 2u) << "both colliders move to one new tree";
  EXPECT_NEAR(GroundAt(0, 0), 2, 1e-3f);
  EXPECT_NEAR(GroundAt(20, 0), 2, 1e-3f);

  // A collider made after the change uses the new tree too.
  Floor(mesh, Vector3(40, 0, 0));
  StepFrames(1);
  EXPECT_EQ(world.meshShapeStats().treesBuilt, 2u);
  EXPECT_NEAR(GroundAt(40, 0), 2, 1e-3f);
  EXPECT_EQ(world.meshShapeStats().treesKept, 1);
}

TEST_F(MeshShapeCache, ReloadsWithNoStepBetweenThemHoldNoMoreEachTimeAndStillShareTheTree) {
  // As the game reloads: the old scene is gone, the cache forgets its
  // meshes, the new scene makes its meshes afresh.
  for (int i = 0; i < 20; ++i)
    scene.Reload([&](Scene&) {
      world.ForgetFreedMeshes();
      Floor(FlatMesh(10, 0), Vector3(0));
    });
  PhysicsWorld::MeshShapeStats s = world.meshShapeStats();
  EXPECT_LE(s.meshesKnown, 2) << "the meshes of earlier loads are forgotten";
  EXPECT_EQ(s.treesBuilt, 1u) << "each load takes the tree the load before it freed";
  StepFrames(1);
  EXPECT_NEAR(GroundAt(0, 0), 0, 1e-3f);
  EXPECT_EQ(world.meshShapeStats().treesKept, 1);
}

TEST_F(MeshShapeCache, SharedShapeOutlivesOneColliderAndAFreedMeshFreesIt) {
  MeshPtr mesh = FlatMesh(10, 0);
  GameObject* first = Floor(mesh, Vector3(0));
  GameObject* second = Floor(mesh, Vector3(20, 0, 0));
  StepFrames(1);

  scene.Destroy(first);
  StepFrames(2);
  EXPECT_LT(GroundAt(0, 0), -999);
  EXPECT_NEAR(GroundAt(20, 0), 0, 1e-3f) << "the other collider keeps the shared shape";
  EXPECT_EQ(world.meshShapeStats().treesKept, 1);

  // Nobody holds the mesh any more: its tree goes.
  scene.Destroy(second);
  mesh.reset();
  StepFrames(2);
  EXPECT_EQ(world.meshShapeStats().treesKept, 0);
  EXPECT_LT(GroundAt(20, 0), -999);

  // A new mesh (perhaps at the freed one's address) gets a tree of its own.
  Floor(FlatMesh(10, 5), Vector3(20, 0, 0));
  StepFrames(1);
  EXPECT_EQ(world.meshShapeStats().treesBuilt, 2u);
  EXPECT_NEAR(GroundAt(20, 0), 5, 1e-3f);
}

TEST_F(MeshShapeCache, MeshBuiltAfreshWithTheSameTrianglesTakesTheTree) {
  Floor(FlatMesh(10, 0), Vector3(0));
  Floor(FlatMesh(10, 0), Vector3(20, 0, 0));
  StepFrames(1);
  EXPECT_EQ(world.meshShapeStats().treesBuilt, 1u);

  // A load that makes its meshes again: the same triangles build nothing,
  // other numbers of the same size build their own.
  scene.Reload([&](Scene&) {
    Floor(FlatMesh(10, 0), Vector3(0));
    Floor(FlatMesh(10, 1), Vector3(20, 0, 0));
  });
  StepFrames(1);
  PhysicsWorld::MeshShapeStats s = world.meshShapeStats();
  EXPECT_EQ(s.treesBuilt, 2u);
  EXPECT_EQ(s.treesKept, 2);
  EXPECT_NEAR(GroundAt(0, 0), 0, 1e-3f);
  EXPECT_NEAR(GroundAt(20, 0), 1, 1e-3f);

  // Nothing of the first load is held any more.
  scene.Reload([&](Scene&) {});
  StepFrames(1);
  EXPECT_EQ(world.meshShapeStats().treesKept, 0);
}

}  // namespace
