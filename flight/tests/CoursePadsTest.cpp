// The course's trampolines, boost hoops and teleport, in the game scene: each
// relaunches a flight that meets it, in the way of the cohort played.
#include "flight/ControllerFly.h"
#include "flight/PowerBarAnimation.h"
#include "flight/Teleport.h"
#include "game/tests/GameFlowFixture.h"
#include "physics/Rigidbody.h"

namespace {

class CoursePads : public GameFlowFixture {
 public:
  /// Level 4 in `cohort`, in flight after the take-off.
  void Fly(const char* cohort) {
    TearDown();
    publisherSettings = {};
    publisherSettings.cohortName = cohort;
    SetUp();
    SavedKeys::LevelIdText.Write(3);
    Load();
    StartRun();
    fly = wg().controller;
    ASSERT_TRUE(RunUntil([&] { return fly->onFly; }, 10));
    Seconds(0.2);
  }
  /// Sends the character at `velocity` from `from` and runs until its
  /// controls are taken away (a relaunch began) or a second passed.
  bool SendThrough(Vector3 from, Vector3 velocity) {
    fly->transform()->SetPosition(from);
    fly->rb->velocity = velocity;
    return RunUntil([&] { return !fly->onControll || fly->rb->velocity.y > 5.0f; }, 1.0);
  }
  Vector3 Centre(const char* name) {
    GameObject* o = scene->Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->transform.position() : Vector3(0);
  }
  float Force() const { return fly->powerBar->Stop(); }
  ControllerFly* fly = nullptr;
};

TEST_F(CoursePads, ATrampolineThrowsTheFlightUpAndOnAsTheCohortDoes) {
  struct Case {
    const char* cohort;
    float range;      // the z factor of the throw along the course marker
    bool keepsControl;  // the forward cohort throws along the heading and gives control back at once
  };
  for (const Case& c : {Case{"BASE", 1.0f, false}, Case{"AllSpeed", 1.6f, false}, Case{"BatutForward", 1.0f, true}}) {
    SCOPED_TRACE(c.cohort);
    Fly(c.cohort);
    const Vector3 pad = Centre("Trampoline 0");
    const bool taken = SendThrough(pad + Vector3(0, 6, -4), Vector3(0, -20, 10));
    const Vector3 f = fly->direction->forward();
    const float speed = fly->startSpeedSpline * Force() * 1.1f;
    ASSERT_TRUE(taken);
    EXPECT_EQ(fly->onControll, c.keepsControl);
    // Up the course marker's rise, whatever the cohort; on along it by the range.
    EXPECT_NEAR(fly->rb->velocity.y, f.y * speed, 2.0f);
    if (c.keepsControl) continue;
    EXPECT_NEAR(fly->rb->velocity.z, f.z * c.range * speed, 2.0f);
    EXPECT_TRUE(RunUntil([&] { return fly->onControll; }, 1.0)) << "control comes back";
  }
}

TEST_F(CoursePads, AHoopBoostsAndTheTeleportCarriesTheFlightOn) {
  Fly("BASE");
  const float speed = fly->startSpeedSpline * Force() * 1.1f;
  const Vector3 hoop = Centre("Boost Hoop 0");
  ASSERT_TRUE(SendThrough(hoop + Vector3(0, 0, -3), Vector3(0, 0, 30)));
  EXPECT_NEAR(fly->rb->velocity.y, 0.7f * speed, 2.0f);
  EXPECT_NEAR(fly->rb->velocity.z, speed, 2.0f);
  ASSERT_TRUE(RunUntil([&] { return fly->onControll; }, 1.0));

  GameObject* exit = nullptr;  // hidden until used, so looked up under the pads
  if (GameObject* pads = scene->Find("Course Pads"))
    for (Transform* t : pads->transform.children())
      if (t->gameObject()->name == "Teleport Exit") exit = t->gameObject();
  ASSERT_NE(exit, nullptr);
  EXPECT_FALSE(exit->activeSelf());
  const Vector3 out = exit->transform.position();
  ASSERT_TRUE(SendThrough(Centre("Teleport") + Vector3(0, 0, -3), Vector3(0, 0, 30)));
  EXPECT_TRUE(exit->activeSelf());
  EXPECT_LT(glm::distance(fly->transform()->position(), out), 6.0f) << "it came out at the exit";
  EXPECT_GT(fly->rb->velocity.y, 0.5f * speed) << "and was boosted on";
}

}  // namespace
