// The launch power bar and its sweep, the sliding bar widget and the slingshot bands.
#include <gtest/gtest.h>

#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "flight/PowerBar.h"
#include "flight/PowerBarAnimation.h"
#include "flight/PowerBarSweep.h"
#include "flight/Saddle.h"
#include "flight/Slingshot.h"

namespace {

// Needs only a scene and a frame loop, not the whole flight. The loop keeps a reference to the
// scene, so the scene must stay declared before it.
class PowerBarTest : public ::testing::Test {
 protected:
  // Time is shared by the whole process, so without the reset a test would start from the clock
  // the last one left.
  void SetUp() override { Time::Reset(); }
  void Frame(int n = 1, double dt = 0.02) {
    for (int i = 0; i < n; ++i) loop.RunFrame(dt);
  }
  Scene scene;
  FrameLoop loop{scene};
};

TEST_F(PowerBarTest, SweepPingPongsAndStopFreezesTheForce) {
  GameObject* o = scene.CreateObject("Bar");
  auto* bar = o->AddComponent<PowerBarAnimation>();
  // The force is twice the time, which keeps the two apart in the checks: time 0.7 is force 1.4.
  bar->animationCurveForce = AnimationCurve::Linear(0, 0, 1, 2);
  auto* sweep = o->AddComponent<PowerBarSweep>();
  sweep->bar = bar;
  sweep->period = 1.0f;
  sweep->halfWidth = 2.0f;
  GameObject* needle = scene.CreateObject("Needle", &o->transform);
  sweep->needle = &needle->transform;
  bar->animationBar = sweep;

  Frame(25);  // half a pass
  EXPECT_NEAR(bar->time, 0.5f, 1e-4f);
  EXPECT_NEAR(needle->transform.localPosition.x, 0.0f, 1e-3f);
  // 65 frames of 0.02 make 1.3 passes, which folds back to 2 - 1.3 = 0.7. The needle then stands
  // at (2 x 0.7 - 1) x 2 = 0.8.
  Frame(40);  // past the far end and back to 0.7
  EXPECT_NEAR(bar->time, 0.7f, 1e-4f);
  EXPECT_NEAR(needle->transform.localPosition.x, 0.8f, 1e-3f);

  const float first = bar->Stop();
  Frame(10);
  // progress holds the force read from the curve, not the place on the bar. It stays the same
  // although ten more frames have run.
  EXPECT_NEAR(bar->progress, 1.4f, 1e-3f);
  EXPECT_FLOAT_EQ(bar->Stop(), first);  // frozen: the same force again
  EXPECT_NEAR(first, 1.4f, 1e-3f);
  bar->time = 0.5f;  // the first levels move the stop to the centre
  // Stop reads the curve again at the current time instead of returning a remembered force, so
  // moving the time to 0.5 changes the result to 1.0.
  EXPECT_FLOAT_EQ(bar->Stop(), 1.0f);
  Frame();
  // The needle still follows the bar's time after the stop, so a stop moved to the centre is also
  // shown there.
  EXPECT_NEAR(needle->transform.localPosition.x, 0.0f, 1e-5f);
}

TEST_F(PowerBarTest, SlidingBarTurnsBackAtTheEndAndMirrorsPastHalfway) {
  GameObject* o = scene.CreateObject("Slider");
  auto* bar = o->AddComponent<PowerBar>();
  bar->ProgressSpeedCurve = AnimationCurve::Linear(0, 0, 1, 1);
  bar->MovementTime = 1.0f;
  bar->CanMove = true;
  bar->Value = 1.0f;
  bar->_progress = 0.7f;
  Frame(1, 0.1);
  // Value 1 turns back at once: progress 0.6, past half, so Value = 1 - 0.6.
  EXPECT_FALSE(bar->_moveRight);
  EXPECT_NEAR(bar->_progress, 0.6f, 1e-5f);
  EXPECT_NEAR(bar->Value, 0.4f, 1e-5f);

  bar->CanMove = false;
  Frame(5, 0.1);
  EXPECT_NEAR(bar->_progress, 0.6f, 1e-5f);
  bar->ResetProgress();
  // The reset clears _progress but leaves Value at 0.4, which is why the curve below gives 10 +
  // 0.4 x 10 = 14 and not 10.
  EXPECT_FLOAT_EQ(bar->_progress, 0.0f);
  bar->valueProgress = AnimationCurve::Linear(0, 10, 1, 20);
  EXPECT_FLOAT_EQ(bar->GetValueCurve(), 14.0f);
}

class SlingshotTest : public PowerBarTest {
 protected:
  // Builds a fork 4 wide at the origin and a saddle 2 wide at the given z, both 4 high, with the
  // same number of band points on each side. Everything is linked before the first frame runs, so
  // call it once and then Frame().
  Slingshot* Make(int links, float saddleZ) {
    GameObject* base = scene.CreateObject("Sling");
    shot = base->AddComponent<Slingshot>();
    shot->baseTransform = &base->transform;
    shot->leftPoint = &scene.CreateObject("L", &base->transform)->transform;
    shot->leftPoint->SetLocalPosition(Vector3(-2, 4, 0));
    shot->rightPoint = &scene.CreateObject("R", &base->transform)->transform;
    shot->rightPoint->SetLocalPosition(Vector3(2, 4, 0));
    GameObject* s = scene.CreateObject("Saddle");
    s->transform.SetPosition(Vector3(0, 4, saddleZ));
    auto* saddle = s->AddComponent<Saddle>();
    // Made before SL and SR, so it is the saddle's first child. It is not assigned to any field of
    // the Saddle.
    shaker = scene.CreateObject("Pouch", &s->transform);
    saddle->leftPoint = &scene.CreateObject("SL", &s->transform)->transform;
    saddle->leftPoint->SetLocalPosition(Vector3(-1, 0, 0));
    saddle->rightPoint = &scene.CreateObject("SR", &s->transform)->transform;
    saddle->rightPoint->SetLocalPosition(Vector3(1, 0, 0));
    shot->saddle = saddle;
    for (int k = 0; k < links; ++k) {
      shot->elasticPointsLeft.push_back(&scene.CreateObject("BL")->transform);
      shot->elasticPointsRight.push_back(&scene.CreateObject("BR")->transform);
    }
    return shot;
  }
  Slingshot* shot = nullptr;
  GameObject* shaker = nullptr;
};

TEST_F(SlingshotTest, SaddleShakesFromFullTensionOn) {
  Make(2, -15.0f);
  Frame();
  EXPECT_FLOAT_EQ(shot->tension, 15.0f);
  const Vector3 off = shaker->transform.localPosition;
  EXPECT_NE(off, Vector3(0));
  EXPECT_LE(glm::abs(off.x), 0.1f);
  EXPECT_LE(glm::abs(off.y), 0.1f);
  EXPECT_LE(glm::abs(off.z), 0.1f);
  // With height counted, the distance would be over 15 and the shaking would go on. Only the 14.99
  // along the ground matters, and that is just below full tension.
  shot->saddle->transform()->SetPosition(Vector3(0, 9, -14.99f));  // height does not count
  Frame();
  // Below full tension the pouch returns to exactly zero and does not keep its last random-looking
  // offset.
  EXPECT_EQ(shaker->transform.localPosition, Vector3(0));
}

TEST_F(SlingshotTest, BandPointsRunFromTheForkToTheSaddleAndThin) {
  Make(4, -8.0f);
  Frame();
  const auto& L = shot->elasticPointsLeft;
  const Vector3 fork(-2, 4, 0), end(-1, 4, -8);
  EXPECT_EQ(L[0]->position(), fork);
  // With four points the second and third lie at 1/4 and 2/4 of the way, but the last is put on
  // the saddle itself and not at 3/4.
  EXPECT_NEAR(glm::distance(L[1]->position(), gmath::Lerp(fork, end, 0.25f)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(L[2]->position(), gmath::Lerp(fork, end, 0.5f)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(L[3]->position(), end), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(L[0]->localScale.x, 1.0f);
  // The width falls from 1 at the fork to 0.5 at the saddle: a quarter of the way along it is 1 -
  // 0.5 x 0.25 = 0.875.
  EXPECT_FLOAT_EQ(L[1]->localScale.x, 0.875f);
  EXPECT_FLOAT_EQ(L[3]->localScale.x, 0.5f);
  // Each point looks back at the one before it.
  const Vector3 toPrev = glm::normalize(L[0]->position() - L[1]->position());
  EXPECT_NEAR(glm::dot(L[1]->forward(), toPrev), 1.0f, 1e-4f);
}

// The only point is both first and last. The rule for the last point wins, so it takes the saddle
// end and the thin width, and no division by a zero length of band shows up in the result.
TEST_F(SlingshotTest, ASinglePointBandSitsAtTheSaddle) {
  Make(1, -8.0f);
  Frame();
  EXPECT_NEAR(glm::distance(shot->elasticPointsRight[0]->position(), Vector3(1, 4, -8)), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(shot->elasticPointsRight[0]->localScale.x, 0.5f);
}

}  // namespace
