// A scripted input file plays at the same moments at any frame rate: its
// frames are 1/60 s steps of real time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/InputScript.h"
#include "engine/Input.h"

TEST(InputScript, EventsFallInTheFrameThatCoversTheirTime) {
  const auto path = std::filesystem::temp_directory_path() / ("glidefall-input-script-test-" + std::to_string(::getpid()) + ".txt");
  {
    std::ofstream out(path);
    out << "# press at half a second, release at one second\n30 down 10 20\n60 up 10 20\n";
  }
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Load(path.string(), error)) << error;
  std::filesystem::remove(path);
  struct Case {
    double fps;
    int downFrame, upFrame;  // 0-based frames where the press and the release land
  };
  // An event written for script frame n is due at n / 60 seconds, so it lands in frame n / 60 *
  // fps. The press at 30 is due at 0.5 s, which at 40 fps is frame 20. Each of these times sits on
  // a frame boundary, and the frame that starts there must take it, not the one that ends there.
  const Case cases[] = {{60, 30, 60}, {30, 15, 30}, {120, 60, 120}, {40, 20, 40}, {50, 25, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    Input::Reset();
    // An event that never lands leaves -1, which matches no expected frame.
    int down = -1, up = -1;
    double clock = 0;
    // The limit of 200 leaves room for the latest expected release, frame 120.
    for (int f = 0; f < 200 && up < 0; ++f) {
      script.Apply(clock, clock + 1.0 / c.fps);
      clock += 1.0 / c.fps;
      Input::BeginFrame();
      if (Input::GetMouseButtonDown(0)) down = f;
      if (Input::GetMouseButtonUp(0)) up = f;
    }
    EXPECT_EQ(down, c.downFrame);
    EXPECT_EQ(up, c.upFrame);
  }
  Input::Reset();
}

TEST(InputScript, KeyLinesPressTheirKeyForOneFrame) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.LoadText("10 key C\n10 key m\n20 key 5\n30 key Space\n", "keys", error)) << error;
  struct Case {
    int frame;
    KeyCode key;
  };
  // Kept in script order, because the presses seen are compared with this list by index; C and M
  // share frame 10.
  const Case cases[] = {{10, KeyCode::C}, {10, KeyCode::M}, {20, KeyCode::Alpha5}, {30, KeyCode::Space}};
  Input::Reset();
  double clock = 0;
  std::vector<std::pair<int, KeyCode>> seen;
  for (int f = 0; f < 40; ++f) {
    script.Apply(clock, clock + 1.0 / 60);
    clock += 1.0 / 60;
    Input::BeginFrame();
    for (const Case& c : cases) {
      if (Input::GetKeyDown(c.key)) seen.emplace_back(f, c.key);
      EXPECT_FALSE(Input::GetKey(c.key)) << "a scripted key is let go in the frame it went down";
    }
  }
  // A key reported down in two frames would make the sizes differ, and the check also keeps the
  // index below within cases.
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, cases[i].frame);
    EXPECT_EQ(seen[i].second, cases[i].key);
  }
  Input::Reset();
}

TEST(InputScript, BadLinesNameTheirFileAndLine) {
  const char* bad[] = {"5 key", "5 key CC", "5 key ?", "5 key C extra", "-1 key C", "5 press C", "5 down 1",
                       "5 down 1 2 3"};
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.LoadText(std::string("# first\n") + line + "\n", "s.txt", error));
    EXPECT_NE(error.find("s.txt:2:"), std::string::npos) << error;
  }
}
