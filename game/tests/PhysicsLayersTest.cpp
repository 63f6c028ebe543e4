/*
 * Steps a small physics scene to check how the game's collision layers treat a character over a
 * hole. A ground slab lies above a cup slab, and a trigger box spans both resting heights. The
 * character first lies on the ground, then is moved to the in-hole layer and must fall to the cup
 * without entering the trigger again. The collision matrix is shared by all worlds, so it is
 * applied first and reset at the end.
 */
#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/PhysicsLayers.h"
#include "physics/BoxCollider.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace {

struct EnterCounter : Component {
  int enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
};

// `top` is the height of the upper face: the slab is 1 thick, so its centre lies 0.5 lower.
GameObject* Slab(Scene& s, const char* name, int layer, float top) {
  GameObject* g = s.CreateObject(name);
  g->SetLayer(layer);
  g->transform.SetLocalPosition(Vector3(0, top - 0.5f, 0));
  g->AddComponent<BoxCollider>()->SetSize(Vector3(20, 1, 20));
  return g;
}

// A character in a hole's opening drops through the ground into the cup
// below, and the hole's trigger goes on seeing it on either layer.
TEST(PhysicsLayers, CharacterInAHoleDropsThroughTheGroundIntoTheCup) {
  Time::Reset();
  PhysicsLayers::ApplyCollisionMatrix();
  Scene scene;
  PhysicsWorld world;
  world.SetGravity(Vector3(0, -45, 0));
  FrameLoop loop(scene);
  loop.physics = &world;
  Slab(scene, "Ground", PhysicsLayers::Ground, 0);
  Slab(scene, "Cup", PhysicsLayers::Hole, -3);
  GameObject* zone = scene.CreateObject("HoleTrigger");
  zone->SetLayer(PhysicsLayers::Zones);
  auto* box = zone->AddComponent<BoxCollider>();
  // Eight high around the origin, so it reaches from -4 to 4 and holds the character at both 0.5
  // and -2.5.
  box->SetSize(Vector3(4, 8, 4));
  box->SetIsTrigger(true);
  auto* counter = zone->AddComponent<EnterCounter>();

  GameObject* player = scene.CreateObject("Player");
  player->SetLayer(PhysicsLayers::Player);
  player->transform.SetLocalPosition(Vector3(0, 0.5f, 0));
  player->AddComponent<Rigidbody>();
  player->AddComponent<SphereCollider>();
  GameObject* rock = scene.CreateObject("Rock");  // scenery never wakes a zone
  rock->SetLayer(PhysicsLayers::Default);
  rock->transform.SetLocalPosition(Vector3(1, 0.5f, 1));
  rock->AddComponent<Rigidbody>();
  rock->AddComponent<SphereCollider>();

  for (int i = 0; i < 30; ++i) loop.RunFrame(0.02);
  EXPECT_NEAR(player->transform.position().y, 0.5f, 0.05f);
  EXPECT_EQ(counter->enters, 1);

  player->SetLayerRecursively(PhysicsLayers::PlayerInHole);
  for (int i = 0; i < 60; ++i) loop.RunFrame(0.02);
  // The cup's top at -3 plus the ball's radius of 0.5.
  EXPECT_NEAR(player->transform.position().y, -2.5f, 0.05f);
  EXPECT_EQ(counter->enters, 1) << "the layer change is not a new entry";

  RaycastHit hit;
  // Cast beside the trigger box and long enough to reach y -5, past both slabs.
  ASSERT_TRUE(Physics::Raycast(Vector3(5, 5, 5), Vector3(0, -1, 0), 10, PhysicsLayers::FloorMask, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
  Physics::ResetLayerCollisions();
}

}  // namespace
