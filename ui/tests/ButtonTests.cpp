// Pressing and clicking buttons through the event system's own hit-testing.
#include "ui/CanvasGroup.h"
#include "ui/Text.h"
#include "ui/tests/UiFixture.h"

namespace {

using ButtonFixture = UiFixture;

// Probes the hit area from both sides of its edges: the corner tap lies 2 units inside, the near
// misses 5 units outside.
TEST_F(ButtonFixture, TapInsideClicksOnceAndTapsOutsideOrOnTheBorderOfOtherRegionsDoNot) {
  int clicks = 0;
  // 300 x 120 centred at (540, 960): x 390..690, y 900..1020.
  MakeButton("Play", {0.5f, 0.5f}, {300, 120}, {0, 0}, &clicks);
  struct Case {
    const char* name;
    Vector2 at;
    int clicks;
  };
  const Case cases[] = {
      {"centre", {540, 960}, 1},
      {"near lower-left corner", {392, 902}, 1},
      {"just left of it", {385, 960}, 0},
      {"just above it", {540, 1025}, 0},
      {"far away", {100, 100}, 0},
  };
  for (const Case& c : cases) {
    // Reset for each row, so a row's expected count stands alone.
    clicks = 0;
    Tap(c.at);
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
}

// Covers both ways to disable a button, its own flag and a group above it. Back is larger than
// Front and shares its centre, so a tap that fell through would be counted there.
TEST_F(ButtonFixture, NotInteractableButtonsIgnoreTapsAndBlockWhatIsBehind) {
  int front = 0, back = 0;
  MakeButton("Back", {0.5f, 0.5f}, {600, 600}, {0, 0}, &back);
  Button* b = MakeButton("Front", {0.5f, 0.5f}, {300, 120}, {0, 0}, &front);
  b->interactable = false;
  Tap({540, 960});
  EXPECT_EQ(front, 0);
  EXPECT_EQ(back, 0) << "a disabled button still takes the tap, so nothing behind it fires";

  b->interactable = true;
  // The group sits on the canvas object, which IsInteractable reaches by walking up from the
  // button. The button's own flag is true again by now, so only the group can stop this tap.
  CanvasGroup* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({540, 960});
  EXPECT_EQ(front, 0) << "a group above that is not interactable disables the button";
  group->interactable = true;
  Tap({540, 960});
  // Exactly 1 also shows that the two refused taps were not kept and delivered later.
  EXPECT_EQ(front, 1);
}

TEST_F(ButtonFixture, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
  int a = 0, b = 0;
  MakeButton("A", {0.5f, 0.5f}, {200, 200}, {-300, 0}, &a);
  MakeButton("B", {0.5f, 0.5f}, {200, 200}, {300, 0}, &b);
  // A spans x 140..340 and B 740..940, so the press lands at the middle of A and the release at
  // the middle of B.
  Down({240, 960});
  Up({840, 960});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  // Sliding off and back onto the same button before releasing still clicks.
  Down({240, 960});
  Move({840, 960});
  Move({250, 960});
  // 250 is still inside A. The release point decides, not the path taken in between.
  Up({250, 960});
  EXPECT_EQ(a, 1);
}

// Each tap lands where two candidates overlap, or just outside the smaller one, and the counters
// tell which of them took it.
TEST_F(ButtonFixture, TopmostOfOverlappingGraphicsTakesTheTap) {
  int first = 0, second = 0, parent = 0, child = 0, low = 0, high = 0;
  MakeButton("First", {0.25f, 0.75f}, {300, 300}, {0, 0}, &first);
  MakeButton("Second", {0.25f, 0.75f}, {300, 300}, {50, 0}, &second);  // later sibling: over First
  Button* p = MakeButton("Parent", {0.75f, 0.75f}, {300, 300}, {0, 0}, &parent);
  MakeButton("Child", {0.5f, 0.5f}, {100, 100}, {0, 0}, &child, p->transform());

  // A second canvas with a higher sort order covers the first one's lower half.
  Canvas* top = scene->CreateObject("Top")->AddComponent<Canvas>();
  // Low is created after the higher canvas, so creation order alone cannot explain why High wins.
  MakeButton("Low", {0.5f, 0.25f}, {300, 300}, {0, 0}, &low);
  top->sortOrder = 5;
  Box("HighBox", {0.5f, 0.25f}, {300, 300}, {0, 0}, &top->gameObject()->transform);
  MakeButton("High", {0.5f, 0.25f}, {300, 300}, {0, 0}, &high, &top->gameObject()->transform);

  // First spans x 120..420 and Second 170..470, so x = 280 lies in both.
  Tap({270 + 10, 1440});
  Tap({810, 1440});
  // Child spans x 760..860 and Parent 660..960, so x = 930 hits the parent alone.
  Tap({810 + 120, 1440});
  Tap({540, 480});
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1) << "the later sibling is drawn on top and hit first";
  EXPECT_EQ(child, 1) << "a child is hit before its parent";
  EXPECT_EQ(parent, 1) << "outside the child the parent is hit";
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 1) << "the canvas with the higher sort order is hit first";

  // Moving First to the end of its siblings puts it on top.
  first = second = 0;
  // The same point is tapped again, so only the sibling order differs from the first round.
  scene->Find("First")->transform.SetAsLastSibling();
  Tap({280, 1440});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(ButtonFixture, LabelsPassTapsToTheirButtonAndHiddenButtonsAreNotHit) {
  int clicks = 0;
  Button* b = MakeButton("Claim", {0.5f, 0.5f}, {400, 160}, {0, 0}, &clicks);
  GameObject* label = scene->CreateObject("Label", b->transform());
  // The label covers the whole button, so a label that took taps would get this one.
  label->AddComponent<RectTransform>()->Stretch();
  label->AddComponent<Text>()->text = "CLAIM";
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(EventSystem::IsPointerOverUI());

  b->gameObject()->SetActive(false);
  Tap({540, 960});
  // The counter is not reset, so 1 means the hidden button added nothing.
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

// The handlers add 1, 10 and 100, so the sum tells which of them ran. The first one asks for a
// clear, which stops the loop before the second; the handler added meanwhile joins the list and is
// dropped with the others when the run ends.
TEST_F(ButtonFixture, HandlersMayClearTheListOrDestroyTheButtonWhileClicked) {
  int calls = 0;
  Button* b = MakeButton("Once", {0.5f, 0.5f}, {300, 300}, {0, 0}, nullptr);
  b->onClick.AddListener([&] {
    ++calls;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&] { calls += 100; });
  });
  b->onClick.AddListener([&] { calls += 10; });  // cleared by the first handler: never runs
  Tap({540, 960});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(b->onClick.listenerCount(), 0u) << "the clear ran at the end, after the add";

  int destroyedClicks = 0;
  // Gone lies over Once at the same place and takes the first tap. After its destruction the
  // second tap can only reach Once, whose list is already empty.
  Button* d = MakeButton("Gone", {0.5f, 0.5f}, {300, 300}, {0, 0}, &destroyedClicks);
  d->onClick.AddListener([&] { scene->Destroy(d->gameObject()); });
  Tap({540, 960});
  Tap({540, 960});
  EXPECT_EQ(destroyedClicks, 1);
}

TEST_F(ButtonFixture, PressedButtonShrinksWhileHeldAndSpringsBack) {
  Button* b = MakeButton("Squash", {0.5f, 0.5f}, {300, 300}, {0, 0}, nullptr);
  RectTransform* rt = b->rectTransform();
  Down({540, 960});
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_NEAR(rt->visualScale, b->pressedScale, 1e-3f);
  // drawRect comes from the layout pass, so it needs a fresh one to show the shrunken size, 300 *
  // 0.92 = 276.
  Canvas::ForceUpdateCanvases(scene.get());
  EXPECT_NEAR(rt->drawRect().width, 300 * b->pressedScale, 0.5f);
  EXPECT_EQ(rt->worldRect().width, 300) << "taps keep hitting the full rectangle";
  Up({540, 960});
  for (int i = 0; i < 20; ++i) Frame();
  // Exact equality holds because Update snaps to the target within 0.002. From a gap of 0.08 at
  // sharpness 30 that takes about 0.12 s.
  EXPECT_EQ(rt->visualScale, 1.0f);
}

}  // namespace
