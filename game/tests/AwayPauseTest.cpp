// The game waits while the player is away: mid-flight it stops under the
// "tap to resume" screen until a tap after coming back, at any frame rate; a
// finger held when the game went away, and the tap that resumes, never steer.
// In the menu only the sound stops.
#include "engine/AppFocus.h"
#include "flight/ControllerFly.h"
#include "game/AwayPause.h"
#include "game/tests/GameFlowFixture.h"
#include "physics/Rigidbody.h"

namespace {

class AwayPauseTest : public GameFlowFixture {
 public:
  void SetUp() override {
    GameFlowFixture::SetUp();
    AppFocus::Reset();
    SavedKeys::LevelIdText.Write(4);  // past the tutorial levels, which slow time themselves
  }
  void TearDown() override {
    GameFlowFixture::TearDown();
    AppFocus::Reset();
  }

  ControllerFly& fly() { return *ControllerFly::controller; }
  GameObject* overlay() { return scene->FindObjectOfType<AwayPause>(true)->overlay; }

  /// Into the glide: started, off the launch path and flying for a moment.
  void Glide() {
    Load();
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return fly().onFly && !fly().onJump; }, 15)) << "never took off";
    Seconds(0.3);
    ASSERT_EQ(wg().state, GameState::Game);
  }
  void Frames(int n, double fps) {
    for (int i = 0; i < n; ++i) Frame(1.0 / fps);
  }
  Vector3 Position() { return fly().transform()->position(); }
  void Press(Vector2 at) {
    Input::PointerDown(at);
    Frame();
  }
};

TEST_F(AwayPauseTest, AFlightWaitsForTheTapAfterComingBackAtAnyFrameRate) {
  for (double fps : {30.0, 60.0, 120.0}) {
    SCOPED_TRACE(fps);
    TearDown();
    SetUp();
    Glide();
    const float speedBefore = fly().rb->sqrSpeed();
    AppFocus::Leave();
    Frame(1.0 / fps);  // the frame that notices
    EXPECT_EQ(wg().state, GameState::Pause);
    EXPECT_TRUE(Shown(overlay()));
    const Vector3 at = Position();
    const float money = wg().countMoneyLocal;
    Frames(static_cast<int>(fps * 2), fps);
    AppFocus::Return();
    Frames(static_cast<int>(fps), fps);  // back in front, no tap yet
    EXPECT_EQ(wg().state, GameState::Pause);
    EXPECT_EQ(Position(), at);
    EXPECT_EQ(wg().countMoneyLocal, money);

    const Vector2 centre(Screen::width * 0.5f, Screen::height * 0.5f);
    Press(centre);
    EXPECT_EQ(wg().state, GameState::Game);
    EXPECT_FALSE(Shown(overlay()));
    EXPECT_EQ(Time::timeScale, wg().currentTimeScale);
    Input::PointerUp(centre);
    Frames(static_cast<int>(fps * 0.3), fps);
    EXPECT_NE(Position(), at) << "the flight goes on";
    EXPECT_NEAR(fly().rb->sqrSpeed(), speedBefore, speedBefore * 0.5f + 1.0f) << "with the speed it had";
  }
}

TEST_F(AwayPauseTest, NeitherTheFingerHeldWhenLeavingNorTheResumeTapSteers) {
  Glide();
  const Vector2 centre(Screen::width * 0.5f, Screen::height * 0.5f);
  Press(centre);
  Seconds(0.2);
  ASSERT_TRUE(Input::GetMouseButton(0));
  AppFocus::Leave();
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the finger held when the game went away";
  AppFocus::Return();
  Frame();
  // The tap that resumes, then held and dragged far to the side: no turn.
  Press(centre);
  ASSERT_EQ(wg().state, GameState::Game);
  const float heading = fly().rotationY;
  for (int i = 0; i < 30; ++i) {
    Input::PointerMove(centre + Vector2(Screen::width * 0.4f, 0));
    Frame();
  }
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(fly().rotationY, heading);
  // Its lift goes unseen too; the next press steers again.
  Input::PointerUp(centre);
  Frame();
  Press(centre);
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(AwayPauseTest, TheMenuDoesNotWait) {
  Load();
  Seconds(1);
  AppFocus::Leave();
  const double before = Time::timeSinceLevelLoad;
  Seconds(1);
  EXPECT_EQ(wg().state, GameState::Menu);
  EXPECT_FALSE(Shown(overlay()));
  EXPECT_GT(Time::timeSinceLevelLoad, before + 0.9);
  // Coming back and starting a run plays as ever.
  AppFocus::Return();
  StartRun();
}

}  // namespace
