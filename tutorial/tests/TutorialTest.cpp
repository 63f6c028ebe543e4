// The tutorial prompts of the first two levels, through the real game scene:
// prompts by trigger, the finger against each prompt, the time ramps at
// several frame rates, the end of the prompts with the run, the power-bar
// demonstration, and a new player's first flight through the course.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/AnimationPlayer.h"
#include "flight/ControllerFly.h"
#include "game/tests/GameFlowFixture.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "targets/HoleNumber.h"
#include "tutorial/TutorialCollider.h"
#include "tutorial/TutorialTrigger.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"

namespace {

class Tutorial : public GameFlowFixture {
 public:
  TutorialCollider& tc() { return *wg().levelTutorial1->GetComponent<TutorialCollider>(); }
  ControllerFly& fly() { return *ControllerFly::controller; }

  /// Level 0 in play with the character held still high in the air, so the
  /// prompt controller can be driven by hand; the course's own gates are off.
  void HoldInTheAir() {
    Load([](Scene& s) {
      for (TutorialTrigger* t : s.FindObjectsOfType<TutorialTrigger>(true)) t->gameObject()->SetActive(false);
    });
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return fly().onFly && !fly().onJump; }, 10));
    fly().rb->isKinematic = true;
    fly().rb->velocity = Vector3(0);
    fly().transform()->SetPosition(Vector3(0, 60, 40));
    Frame();
    ASSERT_FALSE(fly().onFloor);
    ASSERT_EQ(wg().state, GameState::Game);
  }
  /// Real seconds of frames `dt` long (a repeating pattern of lengths when uneven).
  void Play(double seconds, const std::vector<double>& dts) {
    for (double t = 0; t < seconds - 1e-9;)
      for (double dt : dts) {
        if (t >= seconds - 1e-9) break;
        Frame(dt);
        t += dt;
      }
  }
  void Press() {
    Input::PointerDown({540, 900});
    Frame();
  }
  void Lift() {
    Input::PointerUp({540, 900});
    Frame();
  }
  bool Faded() { return tc().bgFade->activeSelf(); }
};

const std::vector<std::vector<double>> kFrameRates = {
    {1.0 / 60}, {1.0 / 30}, {1.0 / 120}, {1.0 / 60, 1.0 / 20, 1.0 / 90}};

TEST_F(Tutorial, TriggerIdsSelectPromptsAndRampTheTime) {
  struct Case {
    int id;
    bool control;
    int idTap;
    bool tap, up, fade;
    float scale, step;  // after the ramp
  };
  const Case cases[] = {
      {0, true, 0, true, false, true, 0.1f, 0.005f},  {1, false, 1, false, true, true, 0.1f, 0.005f},
      {2, true, 2, false, false, false, 0.9f, 0.02f}, {3, false, 3, false, false, false, 0.9f, 0.02f},
      {4, true, -1, false, false, false, 1.0f, 0.02f}, {-1, false, -1, false, false, false, 1.0f, 0.02f},
  };
  for (const auto& dts : kFrameRates) {
    for (const Case& c : cases) {
      SCOPED_TRACE("id " + std::to_string(c.id) + " first frame " + std::to_string(dts[0]));
      TearDown();
      SetUp();
      HoldInTheAir();
      tc().SetIDTrigger(c.id, c.control);
      EXPECT_EQ(fly().onControll, c.control);
      Play(0.5, dts);
      EXPECT_EQ(tc().idTap, c.idTap);
      EXPECT_EQ(tc().tapPanel->activeSelf(), c.tap);
      EXPECT_EQ(tc().upPanel->activeSelf(), c.up);
      EXPECT_EQ(Faded(), c.fade);
      EXPECT_FLOAT_EQ(Time::timeScale, c.scale);
      EXPECT_FLOAT_EQ(Time::fixedDeltaTime, c.step);
      EXPECT_FALSE(tc().ramping());
      if (c.idTap == 2) {
        fly().onControll = !c.control;  // something else takes control away
        Frame();
        EXPECT_EQ(fly().onControll, c.control);
      }
    }
  }
}

// The slow ramp follows real time the same way at every frame rate.
TEST_F(Tutorial, SlowRampTakesAThirdOfARealSecondAtAnyFrameRate) {
  for (const auto& dts : kFrameRates) {
    SCOPED_TRACE(dts[0]);
    TearDown();
    SetUp();
    HoldInTheAir();
    tc().SetIDTrigger(0, true);
    double t = 0;
    float biggestStep = 0;
    while (t < 0.5) {
      for (double dt : dts) {
        Frame(dt);
        t += dt;
        biggestStep = std::max(biggestStep, static_cast<float>(dt));
        // Linear in real time from 1 to 0.1 over 1/3 s, sampled once a frame.
        const float expected = 1.0f + (0.1f - 1.0f) * static_cast<float>(std::min(1.0, 3.0 * t));
        EXPECT_NEAR(Time::timeScale, expected, 0.9f * 3.0f * biggestStep + 1e-4f) << "at " << t;
      }
    }
    EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
  }
}

TEST_F(Tutorial, TheFingerAgainstEachPrompt) {
  HoldInTheAir();
  // A touch already down when the hold prompt appears does not count.
  Press();
  tc().SetIDTrigger(0, true);
  Play(0.5, {1.0 / 60});
  EXPECT_TRUE(Faded());
  EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
  Lift();
  Play(0.5, {1.0 / 60});
  EXPECT_TRUE(Faded());
  EXPECT_TRUE(tc().tapPanel->activeSelf());
  // A fresh touch runs the game; lifting stops it again.
  Press();
  EXPECT_FALSE(Faded());
  EXPECT_FALSE(tc().tapPanel->activeSelf());
  Play(0.5, {1.0 / 60});
  EXPECT_FLOAT_EQ(Time::timeScale, 0.9f);
  EXPECT_TRUE(fly().onMovement);  // the press glides: the trigger gave control
  Lift();
  EXPECT_TRUE(Faded());
  EXPECT_TRUE(tc().tapPanel->activeSelf());

  // The release prompt: stopped while the finger is down, running while it is up.
  Press();
  tc().SetIDTrigger(1, true);
  Play(0.5, {1.0 / 60});
  EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
  EXPECT_TRUE(tc().upPanel->activeSelf());
  Lift();
  EXPECT_FALSE(tc().upPanel->activeSelf());
  Play(0.5, {1.0 / 60});
  EXPECT_FLOAT_EQ(Time::timeScale, 0.9f);
  Press();
  EXPECT_TRUE(tc().upPanel->activeSelf());
  EXPECT_TRUE(Faded());
  Lift();
}

TEST_F(Tutorial, ASecondTriggerReplacesTheRampAtOnce) {
  HoldInTheAir();
  tc().SetIDTrigger(0, true);
  Play(0.1, {1.0 / 60});
  const float midway = Time::timeScale;
  ASSERT_LT(midway, 1.0f);
  ASSERT_GT(midway, 0.1f);
  tc().SetIDTrigger(3, true);
  float last = Time::timeScale;
  for (int i = 0; i < 30; ++i) {
    Frame();
    EXPECT_GE(Time::timeScale, last - 1e-6f) << "the slow ramp still writes";
    last = Time::timeScale;
  }
  EXPECT_FLOAT_EQ(Time::timeScale, 0.9f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
}

// However the run leaves the air, nothing of the prompts stays behind.
TEST_F(Tutorial, PromptsEndWithTheRun) {
  enum class End { Ground, Passed, Lost };
  for (End end : {End::Ground, End::Passed, End::Lost}) {
    SCOPED_TRACE(static_cast<int>(end));
    TearDown();
    SetUp();
    HoldInTheAir();
    tc().SetIDTrigger(1, true);
    Frame();
    ASSERT_TRUE(tc().ramping());
    if (end == End::Ground) {
      fly().transform()->SetPosition(Vector3(0, 0.8f, 40));  // just above the start meadow
    } else if (end == End::Passed) {
      wg().LevelPassed(5, Color(1, 0, 0, 1));
    } else {
      wg().GameOver();
    }
    Frame();
    Frame();
    EXPECT_FALSE(Faded());
    EXPECT_FALSE(tc().tapPanel->activeSelf());
    EXPECT_FALSE(tc().upPanel->activeSelf());
    EXPECT_FALSE(tc().ramping());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
    Play(0.5, {1.0 / 60});
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);  // no ramp writes later
    // A touch now is not a prompt's answer.
    Press();
    Lift();
    EXPECT_FALSE(Faded());
  }
}

TEST_F(Tutorial, PromptsNeverCatchATap) {
  HoldInTheAir();
  tc().SetIDTrigger(0, true);
  Frame();
  Canvas::ForceUpdateCanvases(scene.get());
  for (Vector2 at : {Vector2(540, 960), Vector2(540, 700), Vector2(100, 1800)})
    EXPECT_EQ(EventSystem::current->Raycast(at), nullptr) << at.x << "," << at.y;
}

TEST_F(Tutorial, OnlyThePlayerTripsATrigger) {
  struct Case {
    const char* tag;
    bool trips;
  };
  const Case cases[] = {{"Player", true}, {"Untagged", false}, {"Plane", false}, {"Trampoline", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    TearDown();
    SetUp();
    HoldInTheAir();
    GameObject* other = scene->CreateObject("Visitor");
    other->tag = c.tag;
    auto* box = other->AddComponent<BoxCollider>();
    TutorialTrigger* trigger = nullptr;
    for (TutorialTrigger* t : scene->FindObjectsOfType<TutorialTrigger>(true))
      if (t->id == 0 && t->tutorialCollider == &tc()) trigger = t;
    ASSERT_NE(trigger, nullptr);
    trigger->OnTriggerEnter(*box);
    EXPECT_EQ(tc().idTap, c.trips ? 0 : -1);
    EXPECT_EQ(Faded(), c.trips);
  }
}

TEST_F(Tutorial, DemonstrationKeepsTheStartAwayUntilItHasPlayed) {
  for (const auto& dts : kFrameRates) {
    SCOPED_TRACE(dts[0]);
    TearDown();
    SetUp();
    Load();
    AnimationPlayer* clip = wg().animationSliderBar;
    ASSERT_NE(clip, nullptr);
    const float length = clip->ClipLength("PowerBarTutorial");
    ASSERT_GT(length, 0.5f);
    EXPECT_TRUE(Shown(wg().sliderBarImage->gameObject()));
    // Taps all through the demonstration start nothing.
    const Vector2 tts(540, 500);  // where the tap-to-start button takes taps
    bool played = false;
    double t = Time::timeSinceLevelLoad;
    while (t < 1.0 + length - 0.1) {
      for (double dt : dts) {
        if (t >= 1.0 + length - 0.1) break;
        Input::PointerDown(tts);
        Frame(dt);
        Input::PointerUp(tts);
        Frame(dt);
        t = Time::timeSinceLevelLoad;
        played |= clip->IsPlaying("PowerBarTutorial");
        EXPECT_FALSE(Shown(wg().panelMenu)) << "at " << t;
        EXPECT_EQ(wg().state, GameState::Menu);
      }
    }
    EXPECT_TRUE(played);
    ASSERT_TRUE(RunUntil([&] { return Shown(wg().panelMenu); }, 1.0));
    EXPECT_LE(Time::timeSinceLevelLoad, 1.0 + length + 0.1);
    StartRun();
    EXPECT_FALSE(Shown(clip->gameObject()));
  }
}

TEST_F(Tutorial, OtherLevelsShowTheNormalCourse) {
  struct Case {
    int level;
    bool first, second, normal, demo;
  };
  const Case cases[] = {{0, true, false, false, true}, {1, false, true, false, false}, {2, false, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    SavedKeys::LevelIdText.Write(c.level);
    Load();
    EXPECT_EQ(Shown(wg().levelTutorial1), c.first);
    EXPECT_EQ(Shown(wg().levelTutorial2), c.second);
    EXPECT_EQ(Shown(wg().myLevels), c.normal);
    EXPECT_EQ(Shown(wg().sliderBarImage->gameObject()), c.demo);
    // Only a shown course takes the steering at the first frame.
    EXPECT_EQ(fly().onControll, c.normal);
  }
}

// A new player's first flight, as the prompts ask: hold at the hold prompt,
// glide, let go at the release prompt; the run ends in a hole.
TEST_F(Tutorial, FollowingThePromptsLandsInAHole) {
  for (int level : {0, 1}) {
    for (const auto& dts : {std::vector<double>{1.0 / 60}, std::vector<double>{1.0 / 30}}) {
      SCOPED_TRACE("level " + std::to_string(level) + " dt " + std::to_string(dts[0]));
      TearDown();
      SetUp();
      SavedKeys::LevelIdText.Write(level);
      Load();
      TutorialCollider& course = *(level == 0 ? wg().levelTutorial1 : wg().levelTutorial2)->GetComponent<TutorialCollider>();
      StartRun();
      // The hold prompt comes just after take-off, with the world slowed.
      ASSERT_TRUE(RunUntil([&] { return course.tapPanel->activeSelf(); }, 10));
      EXPECT_FALSE(fly().onJump);
      Play(0.4, dts);  // a moment to read the prompt
      EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
      Input::PointerDown({540, 900});
      bool released = false;
      for (int i = 0; i < 4000 && wg().state == GameState::Game; ++i) {
        Frame(dts[0]);
        if (!released && course.upPanel->activeSelf()) {
          Play(0.1, dts);  // and one to react
          Input::PointerUp({540, 900});
          released = true;
        }
      }
      EXPECT_TRUE(released);
      EXPECT_EQ(wg().state, GameState::Passed);
      EXPECT_GE(wg().localX, 2);
    }
  }
}

}  // namespace
