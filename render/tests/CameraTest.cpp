// Camera projection and picking, headless (Screen sizes only).
#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "render/Camera.h"
#include "render/TextLabel.h"

namespace {

// Each test gets its own scene with one camera of fov 90 on an 800 x 600 screen. The screen size
// is shared by the whole program, so TearDown sets it to 540 x 960 for whatever runs next.
class CameraFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Time::Reset();
    Screen::width = 800;
    Screen::height = 600;
    obj = scene.CreateObject("Camera");
    cam = obj->AddComponent<Camera>();
    cam->fieldOfView = 90.0f;
  }
  void TearDown() override {
    Screen::width = 540;
    Screen::height = 960;
  }
  Scene scene;
  GameObject* obj = nullptr;
  Camera* cam = nullptr;
};

struct ProjectionCase {
  const char* what;
  Vector3 camPos;
  Vector3 camEuler;
  Vector3 world;
  // Depth is signed: a point behind the camera can land on the same pixel as one in front, and
  // only a negative z tells them apart.
  Vector3 expected;  // pixels from the bottom-left, depth
};

// The lower left case, traced: at depth 5 the half height is 5 units, or 300 px, so -2.5 units is
// -150 px from the centre (400, 300), giving (250, 150).
TEST_F(CameraFixture, WorldToScreenPointAtKnownFieldOfView) {
  // fov 90 on 800 x 600: tan(45) = 1, so at depth 10 the top edge is y = 10
  // and the right edge x = 10 * 4/3 (half way there is x = 600).
  const ProjectionCase cases[] = {
      {"centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {400, 300, 10}},
      {"top edge", {0, 0, 0}, {0, 0, 0}, {0, 10, 10}, {400, 600, 10}},
      {"right is +x", {0, 0, 0}, {0, 0, 0}, {20.0f / 3.0f, 0, 10}, {600, 300, 10}},
      {"lower left", {0, 0, 0}, {0, 0, 0}, {-2.5f, -2.5f, 5}, {250, 150, 5}},
      {"moved camera", {3, 2, -4}, {0, 0, 0}, {3, 2, 6}, {400, 300, 10}},
      // Yaw 90 turns forward to +x and right to -z.
      {"turned right", {0, 0, 0}, {0, 90, 0}, {10, 0, -20.0f / 3.0f}, {600, 300, 10}},
      {"behind", {0, 0, 0}, {0, 0, 0}, {0, 0, -5}, {400, 300, -5}},
  };
  // Position and rotation are both set for each case, so none depends on the one before it.
  for (const ProjectionCase& c : cases) {
    obj->transform.SetPosition(c.camPos);
    obj->transform.SetEulerAngles(c.camEuler);
    const Vector3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.expected.x, 0.05f) << c.what;
    EXPECT_NEAR(s.y, c.expected.y, 0.05f) << c.what;
    EXPECT_NEAR(s.z, c.expected.z, 1e-4f) << c.what;
  }
}

// Goes from pixel to ray and back to the pixel. The tilted, turned and moved camera with a
// portrait screen brings out errors in rotation or aspect that a straight view could hide.
TEST_F(CameraFixture, ScreenPointToRayRoundTrips) {
  obj->transform.SetPosition(Vector3(5, 12, -20));
  obj->transform.SetEulerAngles(Vector3(25, -30, 0));
  cam->fieldOfView = 65.0f;
  Screen::width = 540;
  Screen::height = 960;
  for (const Vector2 px : {Vector2(270, 480), Vector2(0, 0), Vector2(539, 959), Vector2(123.5f, 800)}) {
    const Ray r = cam->ScreenPointToRay(px);
    EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
    // The ray starts on the near plane, in front of the camera.
    EXPECT_NEAR(cam->WorldToScreenPoint(r.origin).z, cam->nearClipPlane, 1e-4f);
    // Every point along the ray must fall on the same pixel, whatever its distance.
    for (float d : {1.0f, 50.0f, 400.0f}) {
      const Vector3 s = cam->WorldToScreenPoint(r.GetPoint(d));
      EXPECT_NEAR(s.x, px.x, 0.05f);
      EXPECT_NEAR(s.y, px.y, 0.05f);
      EXPECT_GT(s.z, 0.0f);
    }
  }
  // The centre pixel looks straight ahead.
  const Ray centre = cam->ScreenPointToRay(Vector2(270, 480));
  EXPECT_NEAR(glm::dot(centre.direction, obj->transform.forward()), 1.0f, 1e-5f);
}

// The object's uneven scale must stay out of the view: at depth 10 the half width is 13.33 units,
// so x = 6.67 is still half way to the right edge, at 600.
TEST_F(CameraFixture, ScaledCameraObjectDoesNotDistortTheImage) {
  obj->transform.SetLocalScale(Vector3(3, 0.5f, 2));
  const Vector3 s = cam->WorldToScreenPoint(Vector3(20.0f / 3.0f, 0, 10));
  EXPECT_NEAR(s.x, 600.0f, 0.05f);
  EXPECT_NEAR(s.z, 10.0f, 1e-4f);
}

// A second camera does not displace the main one. Hiding the main camera passes the role to the
// one still active, and hiding both leaves null, so users of Camera::main must allow for that.
TEST_F(CameraFixture, MainIsHandedOnWhenTheFirstCameraIsHidden) {
  EXPECT_EQ(Camera::main, cam);
  GameObject* other = scene.CreateObject("Second");
  Camera* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main, cam);
  obj->SetActive(false);
  EXPECT_EQ(Camera::main, second);
  other->SetActive(false);
  EXPECT_EQ(Camera::main, nullptr);
  obj->SetActive(true);
  EXPECT_EQ(Camera::main, cam);
}

TEST_F(CameraFixture, LabelShrinksWithDistanceAndHidesBehindTheCamera) {
  GameObject* l = scene.CreateObject("Label");
  TextLabel* label = l->AddComponent<TextLabel>();
  label->text = "X5";
  label->fontSize = 2.0f;
  Vector3 c;
  float px = 0;
  l->transform.SetPosition(Vector3(0, 0, 10));
  ASSERT_TRUE(label->ScreenPlacement(*cam, c, px));
  // 2 units at depth 10 with fov 90 on a 600 px high image: 2 / 20 of it.
  EXPECT_NEAR(px, 60.0f, 1e-3f);
  EXPECT_NEAR(c.x, 400.0f, 0.05f);
  l->transform.SetPosition(Vector3(0, 0, 20));
  ASSERT_TRUE(label->ScreenPlacement(*cam, c, px));
  EXPECT_NEAR(px, 30.0f, 1e-3f);
  l->transform.SetPosition(Vector3(0, 0, -10));
  EXPECT_FALSE(label->ScreenPlacement(*cam, c, px));
  // Back in plain view, so the empty text is the only reason left for a refusal.
  l->transform.SetPosition(Vector3(0, 0, 10));
  label->text.clear();
  EXPECT_FALSE(label->ScreenPlacement(*cam, c, px));
}

}  // namespace
