// Canvas scaling and rectangle layout: anchors, offsets, scale, layout groups.
#include <cmath>

#include "ui/LayoutGroup.h"
#include "ui/tests/UiFixture.h"

namespace {

using LayoutFixture = UiFixture;

// Takes the expected rectangle as x, y, width and height, not as two corners. The tolerance
// absorbs float rounding from the canvas scale.
void ExpectRect(const UiRect& r, UiRect want, const char* what) {
  EXPECT_NEAR(r.x, want.x, 0.01f) << what;
  EXPECT_NEAR(r.y, want.y, 0.01f) << what;
  EXPECT_NEAR(r.width, want.width, 0.01f) << what;
  EXPECT_NEAR(r.height, want.height, 0.01f) << what;
}

// The same four rectangles are laid out once and then checked at several screen sizes.
// Expectations are written in terms of the canvas size S, so one formula covers each device.
TEST_F(LayoutFixture, CanvasKeepsCornersAndCentreOnPhonesAndTablets) {
  // Top-right wallet, top-left settings, centred panel, bottom-stretched bar.
  RectTransform* wallet = Box("Wallet", {1, 1}, {300, 100});
  wallet->pivot = {1, 1};
  // With the pivot at the top-right corner, this offset is the gap from the canvas corner to the
  // wallet's own corner. Its left edge is therefore at S.x - 20 - 300 and its bottom at S.y - 40 -
  // 100.
  wallet->anchoredPosition = {-20, -40};
  RectTransform* settings = Box("Settings", {0, 1}, {120, 120});
  settings->pivot = {0, 1};
  RectTransform* panel = Box("Panel", {0.5f, 0.5f}, {900, 1200});
  RectTransform* bar = Box("Bar", {0, 0}, {0, 0});
  bar->anchorMax = {1, 0};
  bar->pivot = {0.5f, 0};
  // Offsets are measured from the anchors, which span the full width at the bottom. The bar is
  // thus S.x - 60 wide and 250 - 50 = 200 high.
  bar->SetOffsetMin({30, 50});
  bar->SetOffsetMax({-30, 250});

  struct Case {
    int w, h;
    float scale;        // pixels per canvas unit
    Vector2 canvasSize; // canvas units
  };
  const Case cases[] = {
      {1080, 1920, 1.0f, {1080, 1920}},
      {1080, 2400, 1.0f, {1080, 2400}},       // tall phone: more height, same width
      {1536, 2048, 2048.0f / 1920, {1440, 1920}},  // tablet: more width, same height
      {540, 960, 0.5f, {1080, 1920}},
  };
  // The expected scale is the smaller of the two screen ratios. For 1536 x 2048 these are 1.422
  // and 1.067, so the height decides and the canvas is 1536 / 1.067 = 1440 wide.
  for (const Case& c : cases) {
    Screen::width = c.w;
    Screen::height = c.h;
    // The rectangles keep the previous case's numbers until a layout pass runs with the new screen
    // size.
    Canvas::ForceUpdateCanvases(scene.get());
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << at;
    const Vector2 S = c.canvasSize;
    EXPECT_NEAR(canvas->size().x, S.x, 0.01f) << at;
    EXPECT_NEAR(canvas->size().y, S.y, 0.01f) << at;
    ExpectRect(wallet->worldRect(), {S.x - 320, S.y - 140, 300, 100}, ("wallet " + at).c_str());
    ExpectRect(settings->worldRect(), {0, S.y - 120, 120, 120}, ("settings " + at).c_str());
    ExpectRect(panel->worldRect(), {S.x / 2 - 450, S.y / 2 - 600, 900, 1200}, ("panel " + at).c_str());
    ExpectRect(bar->worldRect(), {30, 50, S.x - 60, 200}, ("bar " + at).c_str());
    // The reference area always fits on screen.
    EXPECT_GE(S.x, 1080 - 0.01f);
    EXPECT_GE(S.y, 1920 - 0.01f);
  }
}

TEST_F(LayoutFixture, MatchWidthOrHeightBlendsTheTwoRatios) {
  canvas->scaleMode = Canvas::ScaleMode::MatchWidthOrHeight;
  Screen::width = 1080;
  Screen::height = 2400;
  const float sh = 2400.0f / 1920;
  // The width ratio is 1 and the height ratio 1.25. Halfway the expected blend is the geometric
  // mean, about 1.118, not the average 1.125.
  const struct { float match, scale; } cases[] = {{0, 1}, {1, sh}, {0.5f, std::sqrt(sh)}};
  for (const auto& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.match;
  }
}

TEST_F(LayoutFixture, OffsetsScaleAndFreshRectAgreeWithTheLayoutPass) {
  RectTransform* frame = Box("Frame", {0.5f, 0.5f}, {800, 400});
  frame->gameObject()->transform.SetLocalScale({0.5f, 0.5f, 1});
  RectTransform* inner = Box("Inner", {0, 0}, {0, 0}, {0, 0}, frame->transform());
  inner->anchorMax = {1, 1};
  inner->SetOffsetMin({10, 20});
  inner->SetOffsetMax({-30, -40});
  EXPECT_EQ(inner->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(inner->offsetMax(), Vector2(-30, -40));
  EXPECT_EQ(inner->rect().size(), Vector2(760, 340));
  Canvas::ForceUpdateCanvases(scene.get());
  // Frame: 400 x 200 on screen around (540, 960); inner insets halve too.
  ExpectRect(frame->worldRect(), {340, 860, 400, 200}, "scaled frame");
  ExpectRect(inner->worldRect(), {345, 870, 380, 170}, "inset child of a scaled frame");
  EXPECT_EQ(inner->worldScale(), Vector2(0.5f, 0.5f));
}

// Checks where a row puts its children, first at their own size and then stretched to share the
// width. Three shown cards stand beside one hidden card, which must not shift or narrow them.
TEST_F(LayoutFixture, HorizontalGroupPlacesShownChildrenWithPaddingSpacingAndAlignment) {
  RectTransform* row = Box("Row", {0.5f, 0}, {1000, 300});
  row->pivot = {0.5f, 0};
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // The padding leaves an inner width of 1000 - 30 = 970, the number used in the expectations
  // below.
  group->padding.left = group->padding.right = 15;
  group->spacing = 20;
  RectTransform* cards[4];
  for (int i = 0; i < 4; ++i) cards[i] = Box("Card", {0.5f, 0.5f}, {200, 200}, {0, 0}, row->transform());
  cards[3]->gameObject()->SetActive(false);  // hidden tiles take no room

  struct Case {
    TextAnchor align;
    float firstX, y;
  };
  // Row spans x 40..1040, y 0..300; three cards need 3*200 + 2*20 = 640.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 55, 100},
      {TextAnchor::MiddleCenter, 40 + 15 + (970 - 640) / 2.0f, 50},
      {TextAnchor::LowerRight, 1040 - 15 - 640, 0},
  };
  for (const Case& c : cases) {
    group->childAlignment = c.align;
    Canvas::ForceUpdateCanvases(scene.get());
    for (int i = 0; i < 3; ++i) {
      // Neighbours are 220 apart, the card width of 200 plus the spacing of 20. For the centred
      // case the spare 330 is split evenly, so the first card starts at 40 + 15 + 165 = 220.
      EXPECT_NEAR(cards[i]->worldRect().x, c.firstX + 220.0f * i, 0.01f) << static_cast<int>(c.align) << " card " << i;
      EXPECT_NEAR(cards[i]->worldRect().y, c.y, 0.01f) << static_cast<int>(c.align);
    }
  }

  // Controlled and expanded, the shown children share the inner width.
  group->childControlWidth = group->childForceExpandWidth = true;
  Canvas::ForceUpdateCanvases(scene.get());
  // Two gaps of 20 come off the inner width first, which leaves 930 or 310 for each card. The last
  // card then ends exactly at the right padding, 1025.
  EXPECT_NEAR(cards[0]->worldRect().width, (970 - 40) / 3.0f, 0.01f);
  EXPECT_NEAR(cards[2]->worldRect().xMax(), 1040 - 15, 0.01f);
}

}  // namespace

TEST(RoundedBoxReach, RunsToTheFlatSidesAndRoundsTheCorners) {
  struct Case {
    Vector2 half;
    float radius;
    float degrees;  // from straight up, clockwise
    float reach;
  };
  const float diagonal = std::sqrt(2.0f);
  const Case cases[] = {
      {{40, 40}, 40, 0, 40},           // a disc: the same reach every way
      {{40, 40}, 40, 45, 40},
      {{40, 40}, 40, 200, 40},
      {{40, 40}, 0, 45, 40 * diagonal},  // a square: out to its corner
      {{40, 40}, 0, 0, 40},
      {{100, 40}, 20, 90, 100},        // a rounded bar: a flat end
      {{100, 40}, 20, 0, 40},          // and a flat top
      {{40, 40}, 20, 45, 20 * diagonal + 20},  // a rounded corner, cut by its circle
      {{40, 40}, 90, 45, 40},          // a radius past half the side makes a disc
  };
  for (const Case& c : cases) {
    const float a = glm::radians(c.degrees);
    EXPECT_NEAR(RoundedBoxReach(c.half, c.radius, {std::sin(a), std::cos(a)}), c.reach, 0.01f)
        << c.half.x << "x" << c.half.y << " r " << c.radius << " at " << c.degrees;
  }
}
