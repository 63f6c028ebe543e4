// Scenery around the course: fog and sky with height, the backdrop and side
// walls that keep level with the player, and the camera's image effect.
#include <gtest/gtest.h>

#include <memory>

#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "render/Camera.h"
#include "render/FullScreenPass.h"
#include "render/RenderSettings.h"
#include "world/BackgroundTown.h"
#include "world/OnRenderMaterial.h"
#include "world/SkyPosiiton.h"
#include "world/WorldWall.h"

namespace {

using Sky = ::SkyPosiiton;

// Fog settings, time and log quietness are held in statics, so each test resets them before it
// builds its scene. The render settings are reset again afterwards so that a fog distance set here
// does not reach another suite.
class SceneryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Time::Reset();
    RenderSettings::Reset();
    scene = std::make_unique<Scene>();
    loop = std::make_unique<FrameLoop>(*scene);
  }
  void TearDown() override {
    // The loop was built on a reference to the scene, so it has to go first.
    loop.reset();
    scene.reset();
    RenderSettings::Reset();
    Log::SetQuiet(false);
  }
  void Frame() { loop->RunFrame(1.0 / 60.0); }

  std::unique_ptr<Scene> scene;
  std::unique_ptr<FrameLoop> loop;
};

// The suite shares its name with the component it tests, so inside this namespace the plain name
// means the fixture. The component is reached through the alias declared above.
class SkyPosiiton : public SceneryFixture {};

TEST_F(SkyPosiiton, FogEndAndSkyGradientFollowTheHeight) {
  Sky* sky = scene->CreateObject("Sky")->AddComponent<Sky>();
  sky->fogZone = Vector2(200, 600);
  sky->posSkyA = Vector2(0.52f, 0.70f);
  sky->posSkyB = Vector2(0.60f, 0.90f);
  sky->sky = MakeMaterial(ShaderKind::SkyGradient);
  struct Case {
    float y, fogEnd, skyX, skyY;
  };
  // The height is taken as a share of the top and clamped to 0..1, and that share blends both
  // pairs. For y = 250 it is 250 / 500 = 0.5, so the fog ends at 200 + 0.5 * 400 = 400 and the sky
  // x is 0.52 + 0.5 * 0.08 = 0.56.
  const Case cases[] = {
      {0, 200, 0.52f, 0.70f},
      {250, 400, 0.56f, 0.80f},  // halfway with the default top of 500
      {500, 600, 0.60f, 0.90f},
      {900, 600, 0.60f, 0.90f},  // above the top it stays
      {-40, 200, 0.52f, 0.70f},  // below the ground it stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    sky->transform()->SetPosition(Vector3(3, c.y, 120));
    Frame();
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, c.fogEnd);
    const Vector4 p = sky->sky->GetVector("_BgColorPosition");
    EXPECT_NEAR(p.x, c.skyX, 1e-6);
    EXPECT_NEAR(p.y, c.skyY, 1e-6);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(p.w, 0.0f);
  }
}

TEST_F(SkyPosiiton, ZeroTopHeightGivesNoNaNAndNoSkyIsFine) {
  Sky* sky = scene->CreateObject("Sky")->AddComponent<Sky>();
  sky->fogZone = Vector2(100, 300);
  // With an empty height range the share has no usable divisor. Anything above the ground then
  // counts as the top (300) and the ground itself as the bottom (100). A NaN would fail both
  // comparisons, as it equals nothing.
  sky->yPos = Vector2(0, 0);
  sky->transform()->SetPosition(Vector3(0, 10, 0));
  Frame();
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 300.0f);
  sky->transform()->SetPosition(Vector3(0, 0, 0));
  Frame();
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 100.0f);
}

class SceneryFollowers : public SceneryFixture {};

TEST_F(SceneryFollowers, BackdropAndWallKeepTheirPlaceWithoutDrifting) {
  GameObject* player = scene->CreateObject("Player");
  GameObject* town = scene->CreateObject("Town");
  town->transform.SetPosition(Vector3(40, -6, 0));
  auto* bg = town->AddComponent<BackgroundTown>();
  bg->target = player;
  bg->offcet = Vector3(1, 2, 500);
  GameObject* wall = scene->CreateObject("Wall");
  wall->transform.SetPosition(Vector3(-250, 0, 0));
  auto* ww = wall->AddComponent<WorldWall>();
  ww->target = player;
  ww->offcet = Vector3(-5, -100, 10);

  // Several frames are run because an offset added to the previous result would only show up over
  // time: the town's y would climb from -6 to 4 in five frames instead of staying at -4.
  for (int i = 0; i < 5; ++i) {
    player->transform.SetPosition(Vector3(7, 30.0f + i, 100.0f + 10 * i));
    Frame();
  }
  EXPECT_EQ(town->transform.position(), Vector3(7 + 1, -6 + 2, 140 + 500)) << "x, z of the target, its own height";
  EXPECT_EQ(wall->transform.position(), Vector3(-250 - 5, 34 - 100, 140 + 10)) << "its own x, y, z of the target";
}

TEST_F(SceneryFollowers, NothingMovesWithoutATarget) {
  GameObject* town = scene->CreateObject("Town");
  town->transform.SetPosition(Vector3(1, 2, 3));
  town->AddComponent<BackgroundTown>()->offcet = Vector3(0, 0, 50);
  GameObject* wall = scene->CreateObject("Wall");
  wall->AddComponent<WorldWall>()->offcet = Vector3(0, 0, 50);
  Frame();
  EXPECT_EQ(town->transform.position(), Vector3(1, 2, 3));
  EXPECT_EQ(wall->transform.position(), Vector3(0, 0, 0));
}

class OnRenderMaterial : public SceneryFixture {};

TEST_F(OnRenderMaterial, RunsItsMaterialAsTheCamerasImagePassWhileEnabled) {
  MaterialPtr effect = MakeMaterial(ShaderKind::FullScreen);
  Camera* camera = nullptr;
  ::OnRenderMaterial* fx = nullptr;
  {
    // The scope delays waking until it closes, so the material is already set when the effect
    // wakes.
    Scene::CreationScope scope(*scene);
    GameObject* obj = scene->CreateObject("Camera");
    camera = obj->AddComponent<Camera>();
    fx = obj->AddComponent<::OnRenderMaterial>();
    fx->EffectMaterial = effect;
  }
  Frame();
  ASSERT_NE(camera->fullScreenPass, nullptr);
  EXPECT_EQ(camera->fullScreenPass->material, effect);
  EXPECT_TRUE(camera->depthTexture);
  // No frame is run between the switches and the checks: the pass and the depth texture must
  // change within SetEnabled itself.
  fx->SetEnabled(false);
  EXPECT_EQ(camera->fullScreenPass, nullptr);
  EXPECT_FALSE(camera->depthTexture);
  fx->SetEnabled(true);
  EXPECT_EQ(camera->fullScreenPass->material, effect);
}

TEST_F(OnRenderMaterial, WithoutACameraItOnlyComplains) {
  GameObject* obj = scene->CreateObject("Not a camera");
  obj->AddComponent<::OnRenderMaterial>();
  Frame();
  // The effect must not create a pass of its own on an object that has no camera.
  EXPECT_EQ(obj->GetComponent<FullScreenPass>(), nullptr);
}

}  // namespace
