// The settings panel: the vibration switch and every haptic, the sound
// switch and every effect, the consent
// button, and the hidden cohort test gesture.
#include <gtest/gtest.h>

#include "game/RecordGhost.h"
#include "platform/RecordingAudio.h"
#include "settings/DeveloperHold.h"
#include "ui/ScrollRect.h"
#include "settings/tests/SettingsFixture.h"

namespace {

using PanelSettingsTest = SettingsFixture;

// The expected count of 6 in the tests below is the length of this list, so a new kind has to be
// added here and the counts raised with it.
const HapticKind kAllKinds[] = {HapticKind::LightImpact, HapticKind::MediumImpact, HapticKind::HeavyImpact,
                                HapticKind::SoftImpact,  HapticKind::Success,      HapticKind::Warning};

// Plays each kind once and returns everything recorded since the last Clear, not just these six.
// Callers that want an exact count clear the recorder first. The cast throws if another haptics
// facility is installed.
int FeltOfEveryKind() {
  for (HapticKind k : kAllKinds) Services::haptics().Play(k);
  return static_cast<int>(dynamic_cast<RecordingHaptics&>(Services::haptics()).played().size());
}

TEST_F(PanelSettingsTest, VibrationIsOnForANewPlayerAndOffForEveryHapticAfterARestart) {
  Load();
  EXPECT_TRUE(ps().GetEnableVibro());
  EXPECT_TRUE(ps().vibroImage->activeSelf());
  // Drops what was played while loading, so that exactly the six kinds are counted.
  haptics->Clear();
  EXPECT_EQ(FeltOfEveryKind(), 6);

  OpenSettings();
  // Opening the panel plays a light haptic, which must not be counted below.
  haptics->Clear();
  Tap(Find("Switch"));
  EXPECT_FALSE(ps().GetEnableVibro());
  EXPECT_EQ(SavedKeys::SVibro.Read(), 1);
  EXPECT_FALSE(ps().vibroImage->activeSelf());
  // Nothing was cleared after the tap, so 0 also means that the tap switching vibration off was
  // not felt itself.
  EXPECT_EQ(FeltOfEveryKind(), 0);

  // The next launch of the game: a fresh haptics facility, the same store.
  TearDown();
  auto fresh = std::make_unique<RecordingHaptics>();
  // The pointer is taken before the move, which hands ownership to Services and leaves "fresh"
  // empty.
  haptics = fresh.get();
  Services::SetHaptics(std::move(fresh));
  // The scene is dropped by hand and SetUp is not called, because the saved 1 has to carry over
  // into this launch.
  scene.reset();
  Load();
  EXPECT_FALSE(ps().vibroImage->activeSelf());
  EXPECT_EQ(FeltOfEveryKind(), 0);
  OpenSettings();  // the gear's own light tap is not felt either
  EXPECT_EQ(haptics->played().size(), 0u);

  Tap(Find("Switch"));
  EXPECT_TRUE(ps().GetEnableVibro());
  EXPECT_TRUE(ps().vibroImage->activeSelf());
  // Drops any haptic from the tap that switched vibration back on.
  haptics->Clear();
  EXPECT_EQ(FeltOfEveryKind(), 6);
}

// Counts the effects heard, plus one if the wind can be heard, so full sound gives
// kSoundEffectCount + 1. The wind is read by its loudness because it is set as a level and not
// played as an effect. Unlike the haptics helper, this one clears the recorder itself.
int HeardOfEveryEffect(RecordingAudio& audio) {
  audio.Clear();
  for (int e = 0; e < kSoundEffectCount; ++e) audio.Play(static_cast<SoundEffect>(e), 1, 1);
  audio.SetWind(1, 1);
  return static_cast<int>(audio.played().size()) + (audio.windLoudness() > 0 ? 1 : 0);
}

TEST_F(PanelSettingsTest, SoundIsOnForANewPlayerAndSilencesEverythingAfterARestart) {
  auto installed = std::make_unique<RecordingAudio>();
  // Services owns the facility after the move; this pointer is good only until another one is
  // installed.
  RecordingAudio* audio = installed.get();
  Services::SetAudio(std::move(installed));
  Load();
  EXPECT_TRUE(ps().GetEnableSound());
  EXPECT_TRUE(ps().soundImage->activeSelf());
  EXPECT_EQ(HeardOfEveryEffect(*audio), kSoundEffectCount + 1);

  OpenSettings();
  // The switch is reached from its indicator, whose parent it is, since looking up "Switch" by
  // name gives the vibration switch.
  GameObject* soundSwitch = ps().soundImage->transform.parent()->gameObject();
  Tap(soundSwitch);
  EXPECT_FALSE(ps().GetEnableSound());
  EXPECT_EQ(SavedKeys::SSound.Read(), 1);
  EXPECT_FALSE(ps().soundImage->activeSelf());
  EXPECT_TRUE(ps().GetEnableVibro()) << "the switches are each their own";
  EXPECT_EQ(HeardOfEveryEffect(*audio), 0);

  // The next launch: a fresh audio facility (on, as every start), the same store.
  TearDown();
  installed = std::make_unique<RecordingAudio>();
  // Has to point to the new recorder before the next call destroys the old one.
  audio = installed.get();
  Services::SetAudio(std::move(installed));
  scene.reset();
  Load();
  EXPECT_FALSE(ps().soundImage->activeSelf());
  EXPECT_EQ(HeardOfEveryEffect(*audio), 0);
  OpenSettings();  // the gear's tap is not heard either
  // The helper cleared the recorder before the panel was opened, so the gear's tap is covered by
  // this count.
  EXPECT_EQ(audio->played().size(), 0u);

  Tap(ps().soundImage->transform.parent()->gameObject());
  EXPECT_TRUE(ps().GetEnableSound());
  EXPECT_TRUE(ps().soundImage->activeSelf());
  EXPECT_EQ(HeardOfEveryEffect(*audio), kSoundEffectCount + 1);
}

TEST_F(PanelSettingsTest, TheRecordGhostSwitchIsSavedAndTakesOverFromTheOption) {
  Load();
  EXPECT_TRUE(ps().GetEnableGhost()) << "on for a new player";
  EXPECT_TRUE(ps().ghostImage->activeSelf());
  OpenSettings();
  GameObject* ghostSwitch = ps().ghostImage->transform.parent()->gameObject();
  Tap(ghostSwitch);
  EXPECT_EQ(SavedKeys::SGhost.Read(), 1);
  EXPECT_FALSE(ps().ghostImage->activeSelf());
  EXPECT_FALSE(RecordGhost::Enabled());
  // One expression checks both other switches, which must not move with this one.
  EXPECT_TRUE(ps().GetEnableSound() && ps().GetEnableVibro()) << "the switches are each their own";

  // Started with --ghost on: the switch shows what the session plays, and the
  // player's tap, not the option, decides from then on.
  RecordGhost::option = true;
  TearDown();
  scene.reset();
  Load();
  // The saved value is still 1, off, from the first half, so an indicator that is on can only come
  // from the option.
  EXPECT_TRUE(ps().ghostImage->activeSelf());
  EXPECT_TRUE(RecordGhost::Enabled());
  OpenSettings();
  Tap(ps().ghostImage->transform.parent()->gameObject());
  // The tap has to clear the option as well as save 1; an option still set to true would keep the
  // ghost on against the player's choice.
  EXPECT_FALSE(RecordGhost::option.has_value());
  EXPECT_FALSE(RecordGhost::Enabled());
  EXPECT_EQ(SavedKeys::SGhost.Read(), 1);
  // With the option gone, the second tap works on the saved value alone and turns 1 back to 0.
  Tap(ps().ghostImage->transform.parent()->gameObject());
  EXPECT_TRUE(RecordGhost::Enabled());
  EXPECT_EQ(SavedKeys::SGhost.Read(), 0);
  // The option is static and outlives the fixture, so it is emptied for the tests that follow.
  RecordGhost::option.reset();
}

TEST_F(PanelSettingsTest, OnAndroidNothingIsFeltWhateverTheSwitchSays) {
  // The flag is set while the scene is being built, because Awake reads it to switch the haptics
  // off; after Load it would come too late.
  Load([](Scene& s) {
    for (PanelSettings* p : s.FindObjectsOfType<PanelSettings>(true)) p->onAndroid = true;
  });
  EXPECT_GE(haptics->cancels(), 1);
  EXPECT_EQ(FeltOfEveryKind(), 0);
  OpenSettings();
  Tap(Find("Switch"));
  // The switch still saves and shows the player's choice here, though it has no effect on what is
  // felt.
  EXPECT_EQ(SavedKeys::SVibro.Read(), 1);
  EXPECT_FALSE(ps().vibroImage->activeSelf());
  Tap(Find("Switch"));
  EXPECT_EQ(SavedKeys::SVibro.Read(), 0);
  EXPECT_TRUE(ps().vibroImage->activeSelf());
  // The recorder is never cleared in this test, so 0 also covers the load, the gear and both
  // switch taps.
  EXPECT_EQ(FeltOfEveryKind(), 0);
}

TEST_F(PanelSettingsTest, ConsentButtonOnlyWhereTheRulesApply) {
  for (bool apply : {false, true}) {
    SCOPED_TRACE(apply ? "rules apply" : "no rules");
    TearDown();
    // The publisher's answer has to stand before Load, since the panel's Start decides by it
    // whether the button is shown.
    publisherSettings = {};
    publisherSettings.consentRulesApply = apply;
    SetUp();
    Load();
    OpenSettings();
    EXPECT_EQ(Shown(ps().gdprButton), apply);
    if (apply) {
      Tap(ps().gdprButton);
      EXPECT_EQ(ads->consentSettingsShown(), 1);
      EXPECT_TRUE(ads->consentScreenOpen());
      // Closes the consent screen and lets a frame pass before the settings panel's own close
      // button is tapped.
      ads->CloseConsentSettings();  // the player's answer on the publisher's screen
      Frame();
    }
    Tap(Find("Close"));
    EXPECT_FALSE(Shown(ps().panelSettings));
  }
}

// The gesture, held for a while at several frame rates: the test panel and
// the saved switches after the release.
TEST_F(PanelSettingsTest, DeveloperGestureTogglesTheCohortTestPanelAfterTheHoldTime) {
  struct Case {
    const char* name;
    double held;  // seconds
    bool devTools;
    bool expectOpen;
  };
  // The margins of 0.1 and 0.2 s are several frames long even at 30 frames a second, so rounding
  // to whole frames cannot carry a case across the limit. The third case passes the hold time
  // twice and so toggles twice, which leaves everything closed and saved as 0.
  const Case cases[] = {
      {"released just before the hold time", kDeveloperHoldSeconds - 0.1, true, false},
      {"held past the hold time", kDeveloperHoldSeconds + 0.2, true, true},
      {"held twice as long: opened, then closed", 2 * kDeveloperHoldSeconds + 0.2, true, false},
      {"without developer tools", 2 * kDeveloperHoldSeconds, false, false},
  };
  // The hold is measured in seconds, so the outcome must be the same at every frame rate.
  for (double dt : {1.0 / 60, 1.0 / 30, 1.0 / 120, 1.0 / 45}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at dt " + std::to_string(dt));
      TearDown();
      SetUp();
      // Comes after TearDown, which resets this flag to false, and before Load.
      ABTests::developerBuild = c.devTools;
      Load();
      OpenSettings();
      GameObject* spot = Find("Version");
      const Vector2 at = CentreOf(spot);
      Input::PointerDown(at);
      bool openedOnTheWay = false;
      // Rounds to the nearest whole number of frames: 0.5 s at 1/60 gives 30.
      for (int i = 0, n = static_cast<int>(c.held / dt + 0.5); i < n; ++i) {
        Frame(dt);
        // Looked at in every frame, because in the double hold the panel has closed again by the
        // end.
        openedOnTheWay |= Shown(ps().ABTEstPanel);
      }
      Input::PointerUp(at);
      Frame(dt);
      // Half as long again as the hold time, so a count still running without a finger would reach
      // the limit and toggle the panel.
      Hold(kDeveloperHoldSeconds * 1.5, dt);  // nothing runs on after the release
      EXPECT_EQ(Shown(ps().ABTEstPanel), c.expectOpen);
      // Both saved switches follow the panel, so opening and closing it brings them back to 0.
      EXPECT_EQ(SavedKeys::AbTestDev.Read(), c.expectOpen ? 1 : 0);
      EXPECT_EQ(SavedKeys::OnBetaAB.Read(), c.expectOpen ? 1 : 0);
      // Also true for the double hold, where the final state alone could not tell two toggles from
      // none.
      EXPECT_EQ(openedOnTheWay, c.devTools && c.held > kDeveloperHoldSeconds);
      EXPECT_FALSE(ps().onOpen);
      EXPECT_EQ(ps().timeOpenAbTest, 0.0f);
    }
  }
}

// A drag that the list takes over, or the panel closing under the finger,
// ends the gesture: the count never runs on with no finger on the spot.
TEST_F(PanelSettingsTest, DragOrHiddenPanelEndsTheGesture) {
  enum class End { DragToScroll, PanelHidden };
  for (End end : {End::DragToScroll, End::PanelHidden}) {
    SCOPED_TRACE(end == End::DragToScroll ? "drag" : "hidden");
    TearDown();
    SetUp();
    ABTests::developerBuild = true;
    Load();
    OpenSettings();
    const Vector2 at = CentreOf(Find("Version"));
    Input::PointerDown(at);
    Hold(0.5, 1.0 / 60);
    // Makes sure the gesture had really started; otherwise its ending below would prove nothing.
    ASSERT_TRUE(ps().onOpen);
    if (end == End::DragToScroll) {
      // Ten steps of 30 pixels take the finger 300 pixels from the spot, far enough for the list
      // to take the press over as a scroll.
      for (int i = 1; i <= 10; ++i) {
        Input::PointerMove(at + Vector2(0, 30.0f * i));
        Frame();
      }
    } else {
      // The finger stays down while the panel is hidden for one frame, so the gesture has to end
      // without a release.
      ps().panelSettings->SetActive(false);
      Frame();
      ps().panelSettings->SetActive(true);
    }
    EXPECT_FALSE(ps().onOpen);
    Hold(2 * kDeveloperHoldSeconds, 1.0 / 60);  // the finger still down (drag) or gone
    // Released where the pointer is now, since the drag has left the spot.
    Input::PointerUp(Input::mousePosition());
    Frame();
    EXPECT_FALSE(Shown(ps().ABTEstPanel));
    EXPECT_EQ(SavedKeys::OnBetaAB.Read(), 0);
  }
}

TEST_F(PanelSettingsTest, TestPanelShownAtStartBySavedSwitchOrTestMode) {
  struct Case {
    const char* name;
    bool devTools;
    int abTestDev, onBeta;
    bool expect;
  };
  // Either saved switch alone shows the panel. Without developer tools both are ignored, even when
  // both are 1.
  const Case cases[] = {
      {"nothing saved", true, 0, 0, false},
      {"panel left open", true, 1, 0, true},
      {"test mode", true, 0, 1, true},
      {"no developer tools: scene state", false, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ABTests::developerBuild = c.devTools;
    SavedKeys::AbTestDev.Write(c.abTestDev);
    SavedKeys::OnBetaAB.Write(c.onBeta);
    Load();
    // Reads the test panel's own flag, because the settings panel around it is not opened in this
    // test.
    EXPECT_EQ(ps().ABTEstPanel->activeSelf(), c.expect);
  }
}

TEST_F(PanelSettingsTest, ScrollViewOfTheListGetsTheGameFeel) {
  Load();
  OpenSettings();
  // The three values expected below are those ScrollSensitivity writes in Awake; change them
  // together.
  ScrollRect* scroll = Find("List")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_FLOAT_EQ(scroll->scrollSensitivity, 0.5f);
  EXPECT_FLOAT_EQ(scroll->elasticity, 0.05f);
  EXPECT_FLOAT_EQ(scroll->decelerationRate, 0.2f);
}

}  // namespace
