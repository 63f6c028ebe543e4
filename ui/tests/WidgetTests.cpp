// Sliders, toggles, drop-downs, scroll views and the snapping page list,
// driven by scripted pointer gestures.
#include <vector>

#include "ui/ColorPicker.h"
#include "ui/Dropdown.h"
#include "ui/PageSnapList.h"
#include "ui/RectMask.h"
#include "ui/ScrollRect.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui/tests/UiFixture.h"

namespace {

using Widgets = UiFixture;

TEST_F(Widgets, SliderFollowsTheDragAndClampsAtItsEnds) {
  // Track 800 wide at x 140..940; values 10..50.
  RectTransform* track = Box("Track", {0.5f, 0.5f}, {800, 60});
  track->gameObject()->AddComponent<Image>();
  Slider* s = track->gameObject()->AddComponent<Slider>();
  s->minValue = 10;
  s->maxValue = 50;
  RectTransform* fill = Box("Fill", {0, 0}, {0, 0}, {0, 0}, track->transform());
  // The fill has no size of its own, so its extent comes from its anchors: the full track height,
  // and a width that follows anchorMax.x as the value changes.
  fill->anchorMax = {0, 1};
  s->fillRect = fill;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  // Pointer x maps linearly onto the value range: at x 340, (340 - 140) / 800 is 0.25, and 10 +
  // 0.25 * 40 gives 20; at x 740 it is 0.75, which gives 40.
  Down({340, 960});  // a quarter along: the press alone sets it
  EXPECT_NEAR(s->value(), 20, 1e-3f);
  Move({740, 970});
  EXPECT_NEAR(s->value(), 40, 1e-3f);
  EXPECT_NEAR(fill->anchorMax.x, 0.75f, 1e-5f);
  Move({1060, 960});  // past the right end
  EXPECT_EQ(s->value(), 50);
  Up({1060, 960});
  // One event each for the press and the two moves; the release at the same spot changes no value,
  // so it raises none.
  EXPECT_EQ(seen.size(), 3u);

  s->wholeNumbers = true;
  s->SetValue(23.6f);
  EXPECT_EQ(s->value(), 24);
  s->interactable = false;
  // x 140 is the left end, which would give 10 on a live slider, so an unchanged 24 shows that the
  // press was ignored.
  Tap({140, 960});
  EXPECT_EQ(s->value(), 24) << "a disabled slider does not move";
}

TEST_F(Widgets, ToggleFlipsOnClickAndShowsItsMark) {
  RectTransform* box = Box("Vibration", {0.5f, 0.5f}, {200, 100});
  box->gameObject()->AddComponent<Image>();
  Toggle* t = box->gameObject()->AddComponent<Toggle>();
  RectTransform* mark = Box("Mark", {0.5f, 0.5f}, {80, 80}, {0, 0}, box->transform());
  t->graphic = mark->gameObject()->AddComponent<Image>();
  t->SetIsOnWithoutNotify(true);
  int changes = 0;
  t->onValueChanged.AddListener([&](bool) { ++changes; });
  // The mark covers the middle of the box, so this tap lands on the child and has to reach the
  // toggle on its parent.
  Tap({540, 960});
  EXPECT_FALSE(t->isOn());
  EXPECT_FALSE(t->graphic->enabled());
  Tap({540, 960});
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(t->graphic->enabled());
  EXPECT_EQ(changes, 2);
}

TEST_F(Widgets, DropdownOpensChoosesAndClosesOnATapOutside) {
  RectTransform* box = Box("Cohort", {0.5f, 0.5f}, {600, 100});
  box->gameObject()->AddComponent<Image>();
  Dropdown* d = box->gameObject()->AddComponent<Dropdown>();
  d->captionText = Box("Caption", {0.5f, 0.5f}, {600, 100}, {0, 0}, box->transform())->gameObject()->AddComponent<Text>();
  d->AddOptions({"BASE", "BatutForward", "AllSpeed"});
  // -1 is no option index, so a missing event cannot pass for a choice.
  int chosen = -1;
  d->onValueChanged.AddListener([&](int v) { chosen = v; });
  // Nothing has been chosen and no frame has run since the options were added, yet the caption
  // must already show option 0.
  EXPECT_EQ(d->captionText->text, "BASE");

  Tap({540, 960});
  ASSERT_TRUE(d->isExpanded());
  // Options lie below the box, one item height each: the third at y 910 - 2.5 * 96.
  Tap({540, 910 - 2.5f * d->itemHeight});
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(d->captionText->text, "AllSpeed");
  // After a choice the list gets one more frame before it must count as closed; the tap outside
  // further down is checked without an extra frame.
  Frame();
  EXPECT_FALSE(d->isExpanded());

  Tap({540, 960});
  ASSERT_TRUE(d->isExpanded());
  // The box spans 240..840 by 910..1010 and the options hang beneath it, so this point hits
  // neither; closing this way must leave the value at 2.
  Tap({100, 1800});
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(d->value(), 2);
}

// A vertical scroll view 600 x 800 at (240..840, 560..1360) whose content
// is 2000 tall, with a button on it.
class ScrollFixture : public UiFixture {
 protected:
  void SetUp() override {
    // The base set-up makes the scene and the canvas that Box parents to, so it has to run first.
    UiFixture::SetUp();
    view = Box("View", {0.5f, 0.5f}, {600, 800});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    content = Box("Content", {0, 1}, {0, 2000}, {0, 0}, view->transform());
    // Stretched across the view's top edge with its pivot at the top, the content takes the view's
    // width, and anchoredPosition.y reads directly as the distance scrolled: 0 at the top end,
    // 2000 - 800 = 1200 at the bottom end.
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    scroll->content = content;
    // Button 400 x 150 at the content's top: y 1110..1260 before scrolling.
    button = MakeButton("Item", {0.5f, 1}, {400, 150}, {0, -175}, &clicks, content->transform());
  }
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollFixture, TapOnAButtonInsideClicksItAndADragScrollsInstead) {
  Tap({540, 1180});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(content->anchoredPosition.y, 0);

  // Dragging up by 300 from the button moves the content up by 300 and cancels the click.
  Down({540, 1180});
  for (int i = 1; i <= 6; ++i) Move({540, 1180 + 50.0f * i});
  EXPECT_NEAR(content->anchoredPosition.y, 300, 0.5f);
  EXPECT_FALSE(button->isPressed());
  Up({540, 1480});
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(scroll->velocity.y, 0) << "the release keeps the content gliding";
  // 300 frames of 1/60 s give the glide five seconds to die out; the velocity must then be exactly
  // 0, not merely small.
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_EQ(scroll->velocity.y, 0);
  EXPECT_GT(content->anchoredPosition.y, 300);
  EXPECT_LE(content->anchoredPosition.y, 1200 + 0.5f) << "the glide ends inside the content";

  // A small wobble under the threshold is still a tap.
  const float y = content->anchoredPosition.y;
  RectTransform* brt = button->rectTransform();
  Canvas::ForceUpdateCanvases(scene.get());
  const Vector2 at = brt->worldRect().center();
  if (view->worldRect().Contains(at)) {
    Down(at);
    Move(at + Vector2(0, 10));
    Up(at + Vector2(0, 10));
    EXPECT_EQ(clicks, 2);
    EXPECT_NEAR(content->anchoredPosition.y, y, 0.01f);
  }
}

TEST_F(ScrollFixture, OverscrollSpringsBackAndTheMaskHidesScrolledOutItems) {
  // The press at y 1000 lies below the button, whose lower edge is at 1110, so this gesture does
  // not touch the click count.
  Swipe({540, 1000}, {540, 700}, 5);  // pull down past the top end
  EXPECT_LT(content->anchoredPosition.y, 0);
  EXPECT_GT(content->anchoredPosition.y, -300) << "past the end the view gives less than the finger";
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);

  // Scrolled 800 up, the button sits above the view: a tap there misses it.
  content->anchoredPosition.y = 800;
  // 800 lies inside the scroll range of 0..1200, so this frame has no overscroll to pull back.
  Frame();
  Canvas::ForceUpdateCanvases(scene.get());
  ASSERT_GT(button->rectTransform()->worldRect().y, view->worldRect().yMax());
  Tap(button->rectTransform()->worldRect().center());
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

// Three pages in a 1000-wide view; pages hold a button each.
class PageFixture : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RectTransform* view = Box("Pages", {0.5f, 0.5f}, {1000, 1200});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    // The content and pages get no size or position here; the tests expect the list to set the
    // pages 1000 apart, one view width, so that page p shows at a content x of -1000 * p.
    scroll->content = Box("Content", {0, 0}, {0, 0}, {0, 0}, view->transform());
    for (int i = 0; i < 3; ++i) {
      RectTransform* page = Box("Page", {0, 0}, {0, 0}, {0, 0}, scroll->content->transform());
      // The buttons keep pointers into clicks, and the listener below keeps this; TearDown
      // destroys the scene while the fixture's members still exist.
      MakeButton("Skin", {0.5f, 0.5f}, {300, 300}, {0, 0}, &clicks[i], page->transform());
    }
    list = view->gameObject()->AddComponent<PageSnapList>();
    list->scrollRect = scroll;
    list->onPageChanged.AddListener([this](int p) { changes.push_back(p); });
    Frame();
  }
  void Settle() {
    // 90 frames are 1.5 seconds, the time a page turn has to come to rest.
    for (int i = 0; i < 90; ++i) Frame();
  }
  ScrollRect* scroll = nullptr;
  PageSnapList* list = nullptr;
  int clicks[3] = {0, 0, 0};
  std::vector<int> changes;
};

TEST_F(PageFixture, SwipesTurnOnePageAndShortDragsSnapBack) {
  EXPECT_EQ(list->pageCount(), 3);
  struct Step {
    const char* name;
    float fromX, toX;
    int frames;
    int target;
  };
  // The swipes run in sequence, each from the page the last one left. The flick of 120 left takes
  // the content from -1000 only to about -1120, still nearest to page 1, so its speed has to turn
  // the page. The slow drag of 800 right goes from -2000 to about -1200, where position alone
  // picks page 1.
  const Step steps[] = {
      {"slow long drag left", 900, 300, 30, 1},
      {"short slow drag snaps back", 500, 560, 30, 1},
      {"quick flick left", 600, 480, 2, 2},
      {"left past the last page stays there", 900, 100, 10, 2},
      {"drag right most of a page lands on the nearest", 150, 950, 30, 1},
      {"quick flick right", 500, 600, 2, 0},
  };
  for (const Step& s : steps) {
    Swipe({s.fromX, 960}, {s.toX, 960}, s.frames);
    EXPECT_EQ(list->targetPage(), s.target) << s.name;
    Settle();
    EXPECT_FALSE(list->moving()) << s.name;
    EXPECT_NEAR(scroll->content->anchoredPosition.x, -1000.0f * s.target, 0.01f) << s.name;
  }
  // Six swipes give four events: the snap back and the push past the last page end on the page
  // they began on, so they report nothing.
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1, 0}));
  // The swipes from x 500, 600 and 500 begin inside the 390..690 span of the button on the page
  // shown.
  EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 0) << "swipes that start on a button do not click it";
}

TEST_F(PageFixture, GoToPageGlidesOrJumpsAndTapsReachThePageShown) {
  list->GoToPage(2);
  EXPECT_EQ(list->targetPage(), 2);
  Settle();
  EXPECT_NEAR(scroll->content->anchoredPosition.x, -2000, 0.01f);
  Tap({540, 960});
  EXPECT_EQ(clicks[2], 1);

  list->GoToPage(9, false);  // clamped to the last page; already there: no event
  list->GoToPage(0, false);
  // Checked before any frame runs: without a glide the content must already be in place.
  EXPECT_EQ(scroll->content->anchoredPosition.x, 0);
  Frame();
  Tap({540, 960});
  EXPECT_EQ(clicks[0], 1);
  EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

TEST_F(Widgets, ColorPickerSetsHueFromTheStripAndSaturationValueFromTheSquare) {
  RectTransform* r = Box("Picker", {0.5f, 0.5f}, {500, 500});  // x 290..790, y 710..1210
  ColorPicker* p = r->gameObject()->AddComponent<ColorPicker>();
  Color last{};
  p->onValueChanged.AddListener([&](Color c) { last = c; });
  // y 720 is 10 above the picker's lower edge, so the hue strip is expected along the bottom; x
  // alone sets the hue.
  Tap({290 + 500.0f / 3, 720});  // hue strip at a third: green
  EXPECT_NEAR(p->hue, 1.0f / 3, 1e-3f);
  Tap({790, 1210});  // top-right of the square: full saturation and value
  // The square must keep the hue the strip set, so full saturation and value at hue 1/3 come out
  // as pure green.
  EXPECT_NEAR(last.r, 0, 1e-3f);
  EXPECT_NEAR(last.g, 1, 1e-3f);
  EXPECT_NEAR(last.b, 0, 1e-3f);
  p->SetColor({1, 0.5f, 0, 1});
  // Red is the largest channel and blue the smallest, so the hue is (0.5 - 0) / (1 - 0) = 0.5 of a
  // 60 degree sector, or 30 degrees.
  EXPECT_NEAR(p->hue, 30.0f / 360, 1e-4f);
  const Color back = p->pickedColor();
  EXPECT_NEAR(back.g, 0.5f, 1e-4f);
}

}  // namespace
