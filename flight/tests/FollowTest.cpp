// The camera rig: screen classes and the targets of each phase of the run.
#include <cmath>
#include <random>

#include "engine/Input.h"
#include "flight/Follow.h"
#include "flight/tests/FlightFixture.h"
#include "render/Camera.h"

namespace {

struct ScreenCase {
  int width, height;
  Follow::StatePhone expected;
};

TEST(Follow, ScreenClassByHeightOverWidth) {
  const ScreenCase cases[] = {
      {1080, 2400, Follow::StatePhone::IPhoneX}, {1080, 1920, Follow::StatePhone::IPhone},
      {1536, 2048, Follow::StatePhone::IPad},    {1000, 2100, Follow::StatePhone::IPhone},
      {1000, 1350, Follow::StatePhone::IPhone},  {1000, 1349, Follow::StatePhone::IPad},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    Screen::width = c.width;
    Screen::height = c.height;
    Scene scene;
    auto* f = scene.CreateObject("Rig")->AddComponent<Follow>();
    EXPECT_EQ(f->statePhone, c.expected);
    EXPECT_FLOAT_EQ(f->currentScreenRatio, static_cast<float>(c.height) / c.width);
    EXPECT_EQ(Follow::follow, f);
  }
  Screen::width = 540;
  Screen::height = 960;
}

class FollowTest : public FlightFixture {
 protected:
  void BuildRig() {
    Build();
    GameObject* rigObj = scene->CreateObject("Rig");
    rig = rigObj->AddComponent<Follow>();
    rig->target = fly;
    rig->offcet = Vector3(0, 5, 0);
    rig->fovCameraOffcet = 2.0f;
    rig->offcetGameMainCamera = Vector3(0, 0, -20);
    GameObject* camObj = scene->CreateObject("Camera", &rigObj->transform);
    cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 60.0f;
    rig->mainCamera = cam;
  }
  float Pitch() const { return gmath::DeltaAngle(0.0f, rig->transform()->eulerAngles().x); }
  float Yaw() const { return gmath::DeltaAngle(0.0f, rig->transform()->eulerAngles().y); }
  Follow* rig = nullptr;
  Camera* cam = nullptr;
};

TEST_F(FollowTest, PhaseTargetsForMenuPathFlightAndPassed) {
  BuildRig();
  Frame();
  EXPECT_FLOAT_EQ(rig->startFovValue(), 60.0f);
  // Menu: the rig sits on the character; only the camera's local position eases.
  Frame(300);
  EXPECT_NEAR(glm::distance(rig->transform()->position(), fly->transform()->position() + Vector3(0, 5, 0)), 0, 1e-3f);
  EXPECT_NEAR(cam->transform()->localPosition.z, -18.0f, 1e-3f);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);

  // On the launch path: start FOV + offset, level rig, game offset.
  wg->state = GameState::Game;
  fly->onJump = true;
  Frame(300);
  EXPECT_NEAR(cam->fieldOfView, 62.0f, 1e-3f);
  EXPECT_NEAR(cam->transform()->localPosition.z, -20.0f, 1e-3f);
  EXPECT_NEAR(Pitch(), 0.0f, 1e-3f);

  // Flying (and still so while the run is lost): wide FOV, pitched up, following the heading.
  fly->onJump = false;
  fly->onFly = true;
  projector->ClearTarget();  // the path lets go at the take-off
  fly->rotationY = 40.0f;
  wg->state = GameState::Death;
  Frame(1500);
  EXPECT_NEAR(cam->fieldOfView, 97.0f, 1e-2f);
  EXPECT_NEAR(Pitch(), -15.0f, 1e-2f);
  EXPECT_NEAR(Yaw(), 40.0f, 1e-2f);

  // Passed: wider still, pulled back, pitched down.
  wg->state = GameState::Passed;
  Frame(3000);
  EXPECT_NEAR(cam->fieldOfView, 102.0f, 1e-2f);
  EXPECT_NEAR(cam->transform()->localPosition.z, -27.0f, 1e-2f);
  EXPECT_NEAR(Pitch(), 10.0f, 1e-2f);
}

TEST_F(FollowTest, TheCameraEasesAlikeAtAnyFrameRate) {
  // Half a second into the flight: the field of view and the pitch have come
  // as far at 30, 120 and uneven frames as at 60 fps, where a frame eases by
  // the tuned 0.01.
  struct Result {
    float fov, pitch, yaw;
  };
  auto play = [&](double fps, bool uneven) {
    TearDown();
    SetUp();
    frameSeconds = 1.0 / fps;
    BuildRig();
    Frame();
    wg->state = GameState::Game;
    fly->onFly = true;
    projector->ClearTarget();
    fly->rotationY = 40.0f;
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> spread(0.5, 1.5);
    for (double t = 0; t < 0.5 - 1e-9;) {
      frameSeconds = std::min(uneven ? spread(rng) / fps : 1.0 / fps, 0.5 - t);
      Frame();
      t += frameSeconds;
    }
    return Result{cam->fieldOfView, Pitch(), Yaw()};
  };
  const Result at60 = play(60, false);
  EXPECT_NEAR(at60.fov, 60.0f + (97.0f - 60.0f) * (1.0f - std::pow(0.99f, 30.0f)), 0.05f);
  for (const auto& [fps, uneven] : {std::pair{30.0, false}, std::pair{120.0, false}, std::pair{60.0, true}}) {
    SCOPED_TRACE(testing::Message() << fps << (uneven ? " fps, uneven" : " fps"));
    const Result r = play(fps, uneven);
    EXPECT_NEAR(r.fov, at60.fov, 0.05f);
    EXPECT_NEAR(r.pitch, at60.pitch, 0.05f);
    EXPECT_NEAR(r.yaw, at60.yaw, 0.5f);
  }
}

TEST_F(FollowTest, NothingMovesWhileFollowingIsOffAndTheRigStaysWithoutPositionFollow) {
  BuildRig();
  Frame();
  wg->state = GameState::Game;
  fly->onFly = true;
  rig->onFollowPos = false;
  const Vector3 at = rig->transform()->position();
  fly->transform()->SetPosition(Vector3(0, 50, 300));
  Frame(20);
  EXPECT_EQ(rig->transform()->position(), at);
  EXPECT_LT(Pitch(), 0.0f);  // still turns and zooms

  rig->onFollow = false;
  const Quaternion r = rig->transform()->rotation();
  const float fov = cam->fieldOfView;
  Frame(20);
  EXPECT_EQ(rig->transform()->rotation(), r);
  EXPECT_FLOAT_EQ(cam->fieldOfView, fov);
}

}  // namespace
