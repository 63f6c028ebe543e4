// The cohort chooser of the test panel and the switches that fit the scene
// to the cohort and the screen.
#include <gtest/gtest.h>

#include "settings/ABTESTButton.h"
#include "settings/ABTestEnable.h"
#include "settings/FixRectAbTest.h"
#include "settings/IphoneXFix.h"
#include "settings/SetPositionAbTest.h"
#include "settings/tests/SettingsFixture.h"
#include "tutorial/TutorialCollider.h"
#include "ui/UiFactory.h"

namespace {

using CohortTools = SettingsFixture;

// Goes through the live settings panel, so it works only once a scene is loaded.
ABTESTButton& Chooser() { return *PanelSettings::panelSetting->ABTEstPanel->GetComponent<ABTESTButton>(); }

// The chooser as a tester uses it: test mode on, the panel open.
void OpenChooser(CohortTools& t, int savedCohort) {
  // All four values have to be set before Load: the panel's Start reads the saved switches to
  // decide whether the test panel is shown.
  ABTests::developerBuild = true;
  SavedKeys::OnBetaAB.Write(1);
  SavedKeys::AbTestDev.Write(1);
  SavedKeys::IdCahortTest.Write(savedCohort);
  t.Load();
  t.OpenSettings();
  t.Frame();  // the chooser's first frame
}

TEST_F(CohortTools, ChooserStepsAndWrapsThroughTheCohorts) {
  struct Case {
    const char* name;
    int saved;
    const char* presses;  // b = back, n = next
    const char* shows;
  };
  // The cohort numbers run from 0 to 8. Back and next from 4 with "bnn" go 3, 4, 5, which is
  // JumpWithDirection. A saved -3 is first raised to 0, so one next gives 1, BatutForward; a saved
  // 42 is lowered to 8.
  const Case cases[] = {
      {"from the last cohort next wraps to BASE", 8, "n", "BASE"},
      {"from BASE back wraps to the last", 0, "b", "CollectValue"},
      {"steps forward", 1, "nn", "NewBiomesNewHoles"},
      {"back and forth", 4, "bnn", "JumpWithDirection"},
      {"a saved number past the list starts at the last", 42, "", "CollectValue"},
      {"a negative saved number starts at BASE", -3, "n", "BatutForward"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh fixture inside one test. Ending with SetUp leaves the fixture set up
    // for the TearDown that gtest calls after the body.
    TearDown();
    SetUp();
    OpenChooser(*this, c.saved);
    // The button is looked up again for each press, so no pointer is kept from one tap to the
    // next.
    for (const char* p = c.presses; *p; ++p) Tap(Find(*p == 'n' ? "Next" : "Back"));
    EXPECT_EQ(TextOf(Chooser().textCahort), c.shows);
    EXPECT_GE(Chooser().currentID, 0);
    EXPECT_LE(Chooser().currentID, 8);
  }
}

TEST_F(CohortTools, ApplyingRestartsInTheNewCohortOnlyWhenItChanged) {
  OpenChooser(*this, 2);
  ASSERT_EQ(ABTests::ABManager->cahort, Cahort::AllSpeed);
  // Reloads are compared with this count, so it does not matter how many came before.
  const int before = reloads;
  Tap(Find("Apply"));  // unchanged
  Frame();
  EXPECT_EQ(reloads, before);

  // Moves the choice from 2 to 3, so it now differs from the running cohort.
  Tap(Find("Next"));
  Tap(Find("Apply"));
  Frame();
  EXPECT_EQ(reloads, before + 1);
  EXPECT_EQ(SavedKeys::IdCahortTest.Read(), 3);
  EXPECT_EQ(ABTests::ABManager->cahort, Cahort::NewBiomesNewHoles);

  // Without developer tools applying saves nothing.
  ABTests::ABManager->onEnableDevMenu = false;
  // The reload started the scene anew, so the panel has to be opened once more through the gear.
  OpenSettings();
  // The choice has to differ from the saved 3 here. With it unchanged, Apply would do nothing even
  // with developer tools, and the check would prove nothing about the flag.
  Tap(Find("Next"));
  Tap(Find("Apply"));
  Frame();
  EXPECT_EQ(reloads, before + 1);
  EXPECT_EQ(SavedKeys::IdCahortTest.Read(), 3);
}

TEST_F(CohortTools, TallScreensGetMarginsFromTheirTrueRatio) {
  struct Case {
    int w, h;
    bool tall;
  };
  // The pairs sit close around a ratio of 2: 2160 / 1080 is exactly 2 and not tall, while 1081 /
  // 540 is about 2.002 and is. Whole-number division would give 2 for both, and for 2340 / 1080
  // too, so the ratio has to be taken in floating point.
  const Case cases[] = {{1080, 2160, false}, {1080, 2340, true}, {1080, 1920, false},
                        {1440, 3200, true},  {1536, 2048, false}, {540, 1081, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    EXPECT_EQ(IphoneXFix::IsTallScreen(c.w, c.h), c.tall);
    TearDown();
    SetUp();
    // The size is set after SetUp and before Load, so the scene is laid out for this screen from
    // its start.
    Screen::width = c.w;
    Screen::height = c.h;
    Load();
    ASSERT_TRUE(RunUntil([&] { return Shown(wg().panelMenu); }));  // after the first level's demonstration
    const RectTransform* menu = RectTransform::Of(wg().panelMenu);
    // Offsets count upwards, so a negative top offset and a positive bottom one both move an edge
    // inwards.
    EXPECT_EQ(menu->offsetMax().y < 0 && menu->offsetMin().y > 0, c.tall);
    // The margins are vertical only; the sides stay at the screen's edges.
    EXPECT_EQ(menu->offsetMax().x, 0.0f);
  }
}

// The per-cohort switches on objects of a small test rig in the game scene.
TEST_F(CohortTools, SwitchesFollowTheCohort) {
  struct Case {
    const char* cohort;
    bool simplified, margins;
  };
  // The two switches are separate: AllSpeed gets the margins but keeps the original object,
  // Simplified_Start gets both changes, and BASE gets neither.
  const Case cases[] = {{"BASE", false, false}, {"AllSpeed", false, true}, {"Simplified_Start", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cohort);
    TearDown();
    SetUp();
    SavedKeys::OnBetaAB.Write(1);
    // Has no value until CahortFromName fills it in; the assertion ends the test before an unknown
    // name could let it be used.
    Cahort k;
    ASSERT_TRUE(CahortFromName(c.cohort, k));
    SavedKeys::IdCahortTest.Write(static_cast<int>(k));
    GameObject *original = nullptr, *replacement = nullptr, *placed = nullptr, *spot = nullptr, *unmoved = nullptr;
    RectTransform* area = nullptr;
    Load([&](Scene& s) {
      GameObject* rig = s.CreateObject("Rig");
      original = s.CreateObject("Original", &rig->transform);
      // Both objects are children of the one that carries the component, so hiding either of them
      // leaves the component's own object active.
      replacement = s.CreateObject("Replacement", &rig->transform);
      auto* swap = rig->AddComponent<ABTestEnable>();
      swap->original = original;
      swap->abTest = replacement;

      spot = s.CreateObject("Spot");
      // Position, rotation and scale all differ from a new object's defaults, so a part that was
      // not copied shows up in the checks below.
      spot->transform.SetPosition(Vector3(3, 4, 5));
      spot->transform.SetEulerAngles(Vector3(0, 90, 0));
      spot->transform.SetLocalScale(Vector3(2, 2, 2));
      placed = s.CreateObject("Placed");
      // The list is filled after AddComponent returns. That is early enough because the component
      // reads it only in Start.
      placed->AddComponent<SetPositionAbTest>()->positions = {&spot->transform};
      unmoved = s.CreateObject("Unmoved");
      unmoved->transform.SetPosition(Vector3(7, 0, 0));
      // One object carries both cases that must do nothing, the empty list and the null first
      // entry. If either moved it, x would no longer be 7.
      unmoved->AddComponent<SetPositionAbTest>();  // no placement source
      unmoved->AddComponent<SetPositionAbTest>()->positions = {nullptr};

      Canvas* canvas = UiFactory::MakeCanvas(s, "Test Canvas");
      area = UiFactory::Box(&canvas->gameObject()->transform, "Area", {0.5f, 0.5f}, {0, 0});
      // Anchors the area to its parent's edges, so its offsets are the insets themselves and both
      // are 0 without margins.
      area->Stretch();
      auto* fix = area->gameObject()->AddComponent<FixRectAbTest>();
      fix->uiMargins = area;
      fix->marginTop = 120;
      fix->marginBottom = 60;
    });
    EXPECT_EQ(Shown(original), !c.simplified);
    EXPECT_EQ(Shown(replacement), c.simplified);
    // World position and rotation are compared with a tolerance for rounding; the local scale is
    // copied as it is and has to match exactly.
    EXPECT_NEAR(glm::distance(placed->transform.position(), Vector3(3, 4, 5)), 0.0f, 1e-4f);
    EXPECT_NEAR(placed->transform.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(placed->transform.localScale, Vector3(2, 2, 2));
    EXPECT_EQ(unmoved->transform.position(), Vector3(7, 0, 0));
    // The top margin of 120 turns into an upper offset of -120, and the bottom margin of 60 into a
    // lower offset of +60.
    EXPECT_EQ(area->offsetMax(), c.margins ? Vector2(0, -120) : Vector2(0, 0));
    EXPECT_EQ(area->offsetMin(), c.margins ? Vector2(0, 60) : Vector2(0, 0));
    // In the game scene: the tutorial prompts keep clear of the bottom outside BASE.
    const RectTransform* prompts =
        RectTransform::Of(wg().levelTutorial1->GetComponent<TutorialCollider>()->bgFade->transform.parent()->gameObject());
    EXPECT_EQ(prompts->offsetMin().y > 0, c.margins);
  }
}

}  // namespace
