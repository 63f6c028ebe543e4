#pragma once
// A small world for the landing targets: the real physics, the real
// game-flow controller and flight controller, a ball of a player on layer 9
// (with a child, to see layer changes reach the whole character), the game's
// layer matrix, a memory store and quiet services.
#include <gtest/gtest.h>

#include <memory>

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "flight/ControllerFly.h"
#include "game/GameTypes.h"
#include "game/PhysicsLayers.h"
#include "game/WorldGeneration.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "platform/Services.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "ui/Text.h"

/// A material whose "_MidColor" (a target's colour) is `c`.
inline MaterialPtr Coloured(const Color& c) {
  MaterialPtr m = MakeMaterial(ShaderKind::LitOpaque, c);
  m->SetColor("_MidColor", c);
  return m;
}

struct TargetsWorld {
  TargetsWorld() {
    loop.physics = &world;
  }
  ~TargetsWorld() { Services::Reset(); }

  /// The controllers and the player at `at`; call inside the caller's own
  /// creation scope so the scene's other objects wake with them.
  void MakeCore(const Vector3& at, float radius = 0.5f) {
    GameObject* flow = Root("Game Flow");
    wg = flow->AddComponent<WorldGeneration>();
    GameObject* caption = Root("Passed X");
    wg->levelPassedX = caption->AddComponent<Text>();
    player = Root("Player");
    player->tag = "Player";
    player->SetLayer(PhysicsLayers::Player);
    player->transform.SetLocalPosition(at);
    rb = player->AddComponent<Rigidbody>();
    auto* ball = player->AddComponent<SphereCollider>();
    ball->SetRadius(radius);
    fly = player->AddComponent<ControllerFly>();
    fly->rb = rb;
    wg->controller = fly;
    wing = scene.CreateObject("Wing", &player->transform);
    wing->SetLayer(PhysicsLayers::Player);
  }

  GameObject* Root(const std::string& name) {
    GameObject* o = scene.CreateObject(name);
    roots.push_back(o);
    return o;
  }

  /// A flight in progress.
  void Play() { wg->state = GameState::Game; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(frameSeconds);
  }
  /// Runs frames until `done` or `maxFrames`; returns the frames run.
  template <class F>
  int FramesUntil(F done, int maxFrames) {
    int i = 0;
    for (; i < maxFrames && !done(); ++i) loop.RunFrame(frameSeconds);
    return i;
  }
  /// Real seconds each frame advances.
  double frameSeconds = 1.0 / 60.0;

  bool Passed() const { return wg->state == GameState::Passed; }

  // Set up before the world and the scene exist.
  struct Prelude {
    Prelude() {
      Log::SetQuiet(true);
      Time::Reset();
      Input::Reset();
      Random::InitState(1234);
      PlayerPrefs::SetBackend(MakeMemoryStore());
      Services::Reset();
      Physics::ResetLayerCollisions();
      PhysicsLayers::ApplyCollisionMatrix();
    }
  } prelude;
  PhysicsWorld world;
  Scene scene;
  FrameLoop loop{scene};
  std::vector<GameObject*> roots;
  WorldGeneration* wg = nullptr;
  ControllerFly* fly = nullptr;
  Rigidbody* rb = nullptr;
  GameObject* player = nullptr;
  GameObject* wing = nullptr;
};

/// Keeps a body's velocity fixed before every physics step (a player held at a
/// chosen speed inside a trigger).
struct HoldVelocity : Component {
  Rigidbody* body = nullptr;
  Vector3 velocity{0};
  void FixedUpdate() override {
    if (body) body->velocity = velocity;
  }
};

inline void ExpectColor(const Color& a, const Color& b) {
  EXPECT_NEAR(a.r, b.r, 1e-5f);
  EXPECT_NEAR(a.g, b.g, 1e-5f);
  EXPECT_NEAR(a.b, b.b, 1e-5f);
  EXPECT_NEAR(a.a, b.a, 1e-5f);
}
