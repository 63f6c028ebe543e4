#pragma once
// A small flight world for the flight tests: real physics and a real
// game-flow controller, a cohort holder, a flat ground tagged "Plane", a short
// straight launch path rising towards +z, a course marker, a power bar and the
// character with its body collider, ground sensor, floor probe and controller.
// Frames are 1/50 s unless a test sets `frameSeconds`, so by default each
// frame is exactly one physics step. The screen is the 1080-wide reference.
#include <gtest/gtest.h>

#include <memory>

#include "engine/AnimationCurve.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SplinePath.h"
#include "engine/SplineProjector.h"
#include "engine/Time.h"
#include "flight/ControllerFly.h"
#include "flight/PowerBarAnimation.h"
#include "game/ABTests.h"
#include "game/PhysicsLayers.h"
#include "game/WorldGeneration.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "platform/RecordingHaptics.h"
#include "platform/Services.h"
#include "upgrades/UpgradeManager.h"

class FlightFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  void SetUp() override {
    Log::SetQuiet(true);
    Time::Reset();
    Input::Reset();
    Screen::width = 1080;
    Screen::height = 1920;
    PlayerPrefs::SetBackend(MakeMemoryStore());
    auto rec = std::make_unique<RecordingHaptics>();
    haptics = rec.get();
    Services::SetHaptics(std::move(rec));
    PhysicsLayers::ApplyCollisionMatrix();
    physics = std::make_unique<PhysicsWorld>();
    scene = std::make_unique<Scene>();
    loop = std::make_unique<FrameLoop>(*scene);
    loop->physics = physics.get();
  }

  void TearDown() override {
    loop.reset();
    scene.reset();
    physics.reset();
    Services::Reset();
    Time::Reset();
    Input::Reset();
  }

  /// Builds the world; the cohort is set before the first frame. Levels are
  /// past the tutorial unless a test changes levelIDText.
  void Build(Cahort cohort = Cahort::BASE) {
    {
      Scene::CreationScope scope(*scene);
      GameObject* abObj = scene->CreateObject("AB");
      abObj->tag = ABTests::kTag;
      ab = abObj->AddComponent<ABTests>();

      GameObject* groundObj = scene->CreateObject("Ground");
      groundObj->tag = "Plane";
      groundObj->SetLayer(PhysicsLayers::Ground);
      auto* box = groundObj->AddComponent<BoxCollider>();
      box->SetCenter(Vector3(0, -1, 0));
      box->SetSize(Vector3(400, 2, 2000));
      ground = groundObj;

      GameObject* pathObj = scene->CreateObject("Path");
      path = pathObj->AddComponent<SplinePath>();
      path->SetPoints({{0, 10, 0}, {0, 10.5f, 2.5f}, {0, 11, 5}});
      projector = pathObj->AddComponent<SplineProjector>();
      projector->spline = path;

      GameObject* markerObj = scene->CreateObject("Marker");
      markerObj->transform.SetForward(glm::normalize(Vector3(0, 0.6f, 0.8f)));
      marker = &markerObj->transform;

      GameObject* barObj = scene->CreateObject("Bar");
      bar = barObj->AddComponent<PowerBarAnimation>();
      bar->animationCurveForce = AnimationCurve::Linear(0, 1, 1, 1);

      GameObject* player = scene->CreateObject("Player");
      player->tag = "Player";
      rb = player->AddComponent<Rigidbody>();
      rb->constraints = FreezeRotation;
      rb->isKinematic = true;  // the launch path carries it until the take-off
      body = player->AddComponent<CapsuleCollider>();
      body->SetRadius(0.5f);
      body->SetHeight(2.0f);
      body->SetDirection(2);
      GameObject* sensorObj = scene->CreateObject("Sensor", &player->transform);
      auto* sensor = sensorObj->AddComponent<SphereCollider>();
      sensor->SetIsTrigger(true);
      sensor->SetRadius(0.8f);
      GameObject* probe = scene->CreateObject("Probe", &player->transform);
      player->SetLayerRecursively(PhysicsLayers::Player);

      fly = player->AddComponent<ControllerFly>();
      fly->rb = rb;
      fly->colliderBody = body;
      fly->pointRayFloor = &probe->transform;
      fly->layerMaskFloor = PhysicsLayers::FloorMask;
      fly->splineProjector = projector;
      fly->direction = marker;
      fly->powerBar = bar;
      fly->startDistance = 0.0f;
      fly->startSpeedSpline = 10.0f;
      fly->jumpAnimationCurve = AnimationCurve::Constant(0, 1, 1);
      fly->distanceFactor = AnimationCurve::Constant(0, 10, 1);
      fly->turningFactor = 1.0f;
      fly->fallingSpeed = 1.0f;

      GameObject* flow = scene->CreateObject("Flow");
      wg = flow->AddComponent<WorldGeneration>();
      wg->controller = fly;
    }
    ab->cahort = cohort;
    wg->levelIDText = 5;
  }

  /// The launch cart at `level`, as the carts hold it after that many upgrades.
  /// The cart takes no part in the screen start, so no flight value changes.
  void SetLaunchCartLevel(int level) {
    if (!UpgradeManager::upgradeManager) {
      UpgradeManager* m = scene->CreateObject("Upgrades")->AddComponent<UpgradeManager>();
      m->carts.emplace_back();
      m->carts[0].enableCart = false;
    }
    UpgradeManager::upgradeManager->carts[0].levelIndex = level;
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      loop->RunFrame(frameSeconds);
    }
  }

  /// Runs frames until `done` or `limit` frames; returns the frames run.
  template <class F>
  int FrameUntil(F done, int limit = 2000) {
    int n = 0;
    while (!done() && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }

  /// Puts the character in free flight high above the ground, as after a take-off.
  void StartFlying(Vector3 at = Vector3(0, 60, 0), Vector3 velocity = Vector3(0, 0, 20)) {
    Frame();  // first-frame set-up of every component
    projector->ClearTarget();
    wg->state = GameState::Game;
    rb->isKinematic = false;
    rb->useGravity = false;
    fly->transform()->SetPosition(at);
    rb->velocity = velocity;
    fly->onFly = true;
    fly->startJumpPos = at;
  }

  /// Starts the run's launch and runs until the take-off (onFly set).
  int LaunchToTakeOff() {
    wg->state = GameState::Game;
    fly->StartJump();
    return FrameUntil([&] { return fly->onFly; });
  }

  /// Real seconds each Frame() advances.
  double frameSeconds = kFrame;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<FrameLoop> loop;
  RecordingHaptics* haptics = nullptr;
  ABTests* ab = nullptr;
  WorldGeneration* wg = nullptr;
  ControllerFly* fly = nullptr;
  PowerBarAnimation* bar = nullptr;
  SplinePath* path = nullptr;
  SplineProjector* projector = nullptr;
  Transform* marker = nullptr;
  GameObject* ground = nullptr;
  Rigidbody* rb = nullptr;
  CapsuleCollider* body = nullptr;
};
