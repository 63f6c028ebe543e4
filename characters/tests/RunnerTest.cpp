// The ground runner and its bots on a real physics world: the drag sets the
// running direction (a tap none), pickups widen the block, the hands stay
// pinned a second after release, bots wait, chase, are knocked over once and
// get up after 8 s, run unsteered off the ground, and stand idle without a
// runner; and the runner scene played headless with a scripted drag.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "characters/Bot.h"
#include "characters/Controller.h"
#include "characters/PlayerIK.h"
#include "content/characters/CharacterScenes.h"
#include "content/characters/RunnerBuilder.h"
#include "content/characters/Stage.h"
#include "engine/AnimationPlayer.h"
#include "engine/Animator.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/PhysicsLayers.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace {

class RunnerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Time::Reset();
    Input::Reset();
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
    Time::Reset();
    Input::Reset();
  }
  /// A flat field, and a runner at the origin unless `withRunner` is false.
  void Build(bool withRunner = true) {
    Scene::CreationScope scope(*scene);
    BuildStage(*scene, 40.0f, Vector3(0, 10, -10), Vector3(0));
    if (withRunner) runner = BuildRunner(*scene, Vector3(0), 4.0f);
  }
  Bot* AddBot(Vector3 at) {
    Scene::CreationScope scope(*scene);
    return BuildBot(*scene, at, 3.0f);
  }
  void Frame(int n = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      loop->RunFrame(dt);
    }
  }
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<FrameLoop> loop;
  Controller* runner = nullptr;
};

TEST_F(RunnerFixture, DragFromWhereTheFingerWentDownSetsTheRun) {
  struct DragCase {
    const char* what;
    Vector2 to;         // pointer after going down at (300, 300)
    Vector3 direction;  // expected running direction
  };
  const DragCase cases[] = {
      {"tap without a drag", {300, 300}, {0, 0, 0}},
      {"up the screen: forward", {300, 420}, {0, 0, 1}},
      {"right: +x", {420, 300}, {1, 0, 0}},
      {"diagonal", {380, 380}, {0.70710678f, 0, 0.70710678f}},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Build();
    Frame(10);
    const Vector3 facing = runner->transform()->forward();
    Input::PointerDown(Vector2(300, 300));
    Frame();
    EXPECT_EQ(runner->deltaMousePos, Vector3(0));  // the first frame has no drag yet
    Input::PointerMove(c.to);
    Frame(30);  // the finger held still away from where it went down keeps it running
    EXPECT_NEAR(glm::length(runner->deltaMousePos - c.direction), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(runner->rb->velocity - c.direction * runner->speed), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(runner->rb->mass, 5000.0f);
    EXPECT_TRUE(runner->animator->GetBool("Run"));
    const Vector3 f = runner->transform()->forward();
    EXPECT_FALSE(std::isnan(f.x));
    if (c.direction == Vector3(0)) {
      EXPECT_NEAR(glm::length(f - facing), 0.0f, 1e-5f);  // a tap keeps the facing
    } else {
      EXPECT_NEAR(glm::length(f - c.direction), 0.0f, 1e-4f);
    }
  }
}

TEST_F(RunnerFixture, ReleasePushesAndHandsLetGoASecondLater) {
  Build();
  Frame(5);
  Input::PointerDown(Vector2(300, 300));
  Frame();
  Input::PointerMove(Vector2(300, 400));
  Frame(10);
  EXPECT_TRUE(runner->playerIK->isActiveIK);
  Input::PointerUp(Vector2(300, 400));
  Frame();
  EXPECT_FALSE(runner->animator->GetBool("Run"));
  EXPECT_TRUE(runner->animationPush->IsPlaying("Push"));
  Frame(50);  // 51 frames: under a second
  EXPECT_TRUE(runner->playerIK->isActiveIK);
  Frame(10);
  EXPECT_FALSE(runner->playerIK->isActiveIK);
}

TEST_F(RunnerFixture, ThreePickupsGiveABlockOfWidthTwoAndAHalf) {
  Build();
  GameObject* pickups[3];
  {
    Scene::CreationScope scope(*scene);
    for (int i = 0; i < 3; ++i) pickups[i] = BuildPickup(*scene, Vector3(0, 0, 2.0f + 2.0f * static_cast<float>(i)));
  }
  Frame(5);
  Input::PointerDown(Vector2(300, 300));
  Frame();
  Input::PointerMove(Vector2(300, 400));
  Frame(180);  // 4 units/s for 3 s: over all three
  EXPECT_FLOAT_EQ(runner->scale, 2.5f);
  EXPECT_EQ(runner->cubeTransform->localScale, Vector3(2.5f, 1, 1));
  for (GameObject* p : pickups) EXPECT_FALSE(p->activeSelf());
}

TEST_F(RunnerFixture, BotWaitsThenChasesForGood) {
  Build();
  Bot* near = AddBot(Vector3(0, 0, 8));
  Bot* far = AddBot(Vector3(12, 0, 0));
  Frame(30);
  EXPECT_TRUE(near->onStart);
  EXPECT_TRUE(near->onFloor);
  EXPECT_TRUE(near->animator->GetBool("Run"));
  EXPECT_LT(near->transform()->position().z, 8.0f);  // coming at the runner
  EXPECT_FALSE(far->onStart);
  EXPECT_FALSE(far->animator->GetBool("Run"));
  EXPECT_NEAR(far->transform()->position().x, 12.0f, 1e-3f);
}

TEST_F(RunnerFixture, BlockKnocksABotOverOnceForEightSeconds) {
  Build();
  Bot* bot = AddBot(Vector3(0, 0, 3));
  Frame(5);
  Input::PointerDown(Vector2(300, 300));
  Frame();
  Input::PointerMove(Vector2(300, 400));
  const int toHit = [&] {
    for (int f = 0; f < 120; ++f) {
      Frame();
      if (bot->onFall) return f;
    }
    return -1;
  }();
  ASSERT_GE(toHit, 0);
  EXPECT_TRUE(bot->animator->GetBool("Fall"));
  // Touched again while down: no second knock, the 8 s run from the first.
  const double knockedAt = Time::time;
  while (Time::time - knockedAt < 4.0) Frame();
  bot->rb->velocity = Vector3(0);
  const size_t routines = scene->runningRoutineCount();
  bot->OnTriggerEnter(*runner->cubeTransform->gameObject()->GetComponent<BoxCollider>());
  EXPECT_EQ(bot->rb->velocity, Vector3(0));  // not thrown back again
  EXPECT_EQ(scene->runningRoutineCount(), routines);
  while (Time::time - knockedAt < Bot::kFallSeconds - 0.1) Frame();
  EXPECT_TRUE(bot->onFall);
  Input::PointerUp(Vector2(300, 400));
  Frame(12);
  EXPECT_FALSE(bot->onFall);
  EXPECT_FALSE(bot->animator->GetBool("Fall"));
}

TEST_F(RunnerFixture, BotOffTheGroundRunsUnsteeredAndUnderTheRunnerKeepsItsFacing) {
  Build();
  Bot* bot = AddBot(Vector3(3, 6, 0));  // dropping from 6 units up, runner near
  bot->rb->useGravity = false;
  bot->rb->velocity = Vector3(0, 0, 1);
  Frame(10);
  EXPECT_FALSE(bot->onFloor);
  EXPECT_TRUE(bot->animator->GetBool("Run"));
  EXPECT_NEAR(glm::length(bot->rb->velocity - Vector3(0, 0, 1)), 0.0f, 0.2f);  // only drag slows it
  // The runner straight above: no horizontal way to it, nothing turns to NaN.
  bot->rb->useGravity = true;
  Frame(120);
  ASSERT_TRUE(bot->onFloor);
  const Vector3 facing = bot->transform()->forward();
  runner->rb->isKinematic = true;
  bot->rb->isKinematic = true;  // held where it stands, so the runner is exactly overhead
  runner->transform()->SetPosition(bot->transform()->position() + Vector3(0, 5, 0));
  Frame();
  EXPECT_EQ(bot->direction, Vector3(0));
  EXPECT_NEAR(glm::length(bot->transform()->forward() - facing), 0.0f, 1e-4f);
  EXPECT_FALSE(std::isnan(bot->rb->velocity.x));
}

TEST_F(RunnerFixture, BotWithNoRunnerStandsIdle) {
  Build(false);
  Bot* bot = AddBot(Vector3(0, 0, 3));
  Frame(60);
  EXPECT_EQ(bot->controller, nullptr);
  EXPECT_FALSE(bot->animator->GetBool("Run"));
  EXPECT_FALSE(std::isnan(bot->transform()->position().x));
  EXPECT_NEAR(bot->transform()->position().z, 3.0f, 1e-3f);
}

TEST_F(RunnerFixture, RunnerScenePlaysHeadlessAtSeveralFrameRates) {
  // The whole scene, dragged straight up the field for six seconds: the
  // runner takes the pickups on its path, the bots come and are knocked over.
  for (float fps : {30.0f, 60.0f, 120.0f}) {
    SCOPED_TRACE(fps);
    TearDown();
    SetUp();
    loop->sceneBuilder = BuildRunnerScene;
    loop->LoadScene();
    Frame(2, 1.0f / fps);
    Controller* c = Controller::controller;
    ASSERT_NE(c, nullptr);
    const Vector3 start = c->transform()->position();
    Input::PointerDown(Vector2(270, 300));
    Frame(1, 1.0f / fps);
    Input::PointerMove(Vector2(270, 500));
    Frame(static_cast<int>(6 * fps), 1.0f / fps);
    const Vector3 moved = c->transform()->position() - start;
    EXPECT_NEAR(moved.z, 6.0f * c->speed, 2.0f);
    EXPECT_NEAR(moved.x, 0.0f, 0.5f);
    EXPECT_GE(c->scale, 3.5f);  // the five pickups on the straight path
    int fallen = 0;
    for (Bot* b : scene->FindObjectsOfType<Bot>()) fallen += b->onFall ? 1 : 0;
    EXPECT_GE(fallen, 1);
  }
}

}  // namespace
