// One scripted run, launch to ground, played at several frame rates, with
// uneven frame times and on two screen widths: the flight lands as far and
// earns as much as at 60 fps, and the finger steers alike on every screen.
#include <random>

#include "flight/tests/FlightFixture.h"

namespace {

struct RunResult {
  float distance = 0;   // raw distance flown when the run ended
  float money = 0;      // flight money
  float heading = 0;    // rotationY at the end
  float sideways = 0;   // x of the character at the end
};

struct RunSetup {
  double fps = 60;
  bool jitter = false;       // frame times uneven, 0.5 to 1.5 frames
  int width = 1080;          // screen pixels
  double longFrameAt = -1;   // seconds after take-off of one 0.1 s frame (-1: none)
};

class FlightFrameRateTest : public FlightFixture {
 protected:
  // The game's own flight tuning, so the glide and its sink are those of play.
  void Tune() {
    fly->speedFly = 36.0f;
    fly->roFlight = 1.0f;
    fly->fallingSpeed = 0.9f;
    fly->turningFactor = 1.6f;
    fly->startSpeedSpline = 45.0f;
  }

  // Launch, then 0.5 s after the take-off press and hold; 1.5 s after it the
  // finger goes 200 reference pixels to the right, at 2.5 s back to the press
  // point; held until the run ends on the ground.
  RunResult Play(const RunSetup& r) {
    TearDown();
    SetUp();
    Screen::width = r.width;
    Screen::height = r.width * 16 / 9;
    Build();
    Tune();
    const double base = 1.0 / r.fps;
    frameSeconds = base;
    Frame();
    wg->state = GameState::Game;
    fly->StartJump();
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> spread(0.5, 1.5);
    const float px = static_cast<float>(r.width) / 1080.0f;  // screen pixels per reference pixel
    const Vector2 press(r.width * 0.5f, r.width * 0.8f);
    double clock = 0, takeOffAt = -1;
    bool pressed = false, moved = false, back = false, longDone = false;
    while (wg->state == GameState::Game && clock < 40) {
      if (fly->onFly && takeOffAt < 0) takeOffAt = clock;
      const double since = takeOffAt < 0 ? -1 : clock - takeOffAt;
      if (!pressed && since >= 0.5) {
        Input::PointerDown(press);
        pressed = true;
      }
      if (!moved && since >= 1.5) {
        Input::PointerMove(press + Vector2(200 * px, 0));
        moved = true;
      }
      if (!back && since >= 2.5) {
        Input::PointerMove(press);
        back = true;
      }
      frameSeconds = r.jitter ? base * spread(rng) : base;
      if (!longDone && r.longFrameAt >= 0 && since >= r.longFrameAt) {
        frameSeconds = 0.1;
        longDone = true;
      }
      Frame();
      clock += frameSeconds;
    }
    EXPECT_EQ(wg->state, GameState::Death) << "the run should end on the ground";
    return {fly->distanceFly, wg->countMoneyLocal, fly->rotationY, fly->transform()->position().x};
  }
};

TEST_F(FlightFrameRateTest, TheSameRunLandsAsFarAndEarnsAsMuchAtAnyFrameRate) {
  const RunResult at60 = Play({});
  ASSERT_GT(at60.distance, 100.0f) << "a glide, not a drop";
  ASSERT_GT(at60.money, 100.0f);
  const RunSetup cases[] = {
      {30}, {40}, {120}, {60, true}, {30, true}, {120, true},
  };
  for (const RunSetup& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps" << (c.jitter ? ", uneven frames" : ""));
    const RunResult r = Play(c);
    EXPECT_NEAR(r.distance / at60.distance, 1.0f, 0.05f) << r.distance << " against " << at60.distance;
    EXPECT_NEAR(r.money / at60.money, 1.0f, 0.05f) << r.money << " against " << at60.money;
    EXPECT_NEAR(r.heading, at60.heading, 2.0f);
  }
}

TEST_F(FlightFrameRateTest, OneLongFrameMidGlideBarelyChangesTheDistance) {
  const RunResult smooth = Play({});
  for (double at : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(at);
    const RunResult hitch = Play({60, false, 1080, at});
    EXPECT_NEAR(hitch.distance / smooth.distance, 1.0f, 0.02f) << hitch.distance << " against " << smooth.distance;
  }
}

TEST_F(FlightFrameRateTest, TheSameFingerPathSteersAlikeOnEveryScreenWidth) {
  const RunResult wide = Play({60, false, 1080});
  ASSERT_GT(wide.heading, 20.0f) << "the finger should have turned the flight";
  for (int width : {540, 768, 1440}) {
    SCOPED_TRACE(width);
    const RunResult r = Play({60, false, width});
    EXPECT_NEAR(r.heading, wide.heading, 0.01f);
    EXPECT_NEAR(r.sideways, wide.sideways, 0.01f);
    EXPECT_NEAR(r.distance, wide.distance, 0.01f);
  }
}

}  // namespace
