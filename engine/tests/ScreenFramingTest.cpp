// The game's column in the window: portrait windows and upright tablets are
// the game's screen as they are; anything wider shows a centred portrait
// column with bars beside it.
#include <gtest/gtest.h>

#include "engine/Input.h"

namespace {

TEST(ScreenFraming, WindowsWiderThanAnUprightTabletShowACentredPortraitColumn) {
  struct Case {
    int windowW, windowH;
    int width, offsetX;
  };
  const Case cases[] = {
      {540, 960, 540, 0},      // a phone
      {1080, 2400, 1080, 0},   // a tall phone
      {768, 1024, 768, 0},     // an upright tablet: the widest shape shown whole
      {769, 1024, 768, 0},     // a hair wider: the column, the odd pixel left as a bar
      {1920, 1080, 810, 555},  // a desktop window
      {2400, 1080, 810, 795},  // a tall phone on its side
      {1024, 768, 576, 224},   // a tablet on its side
      {0, 0, 1, 0},            // a minimised window keeps a usable size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH);
    Screen::SetWindowSize(c.windowW, c.windowH);
    EXPECT_EQ(Screen::width, c.width);
    EXPECT_EQ(Screen::height, std::max(c.windowH, 1));
    EXPECT_EQ(Screen::offsetX, c.offsetX);
    EXPECT_EQ(Screen::windowWidth, std::max(c.windowW, 1));
    EXPECT_LE(Screen::offsetX + Screen::width, Screen::windowWidth);
  }
  Screen::SetWindowSize(540, 960);
}

}  // namespace
