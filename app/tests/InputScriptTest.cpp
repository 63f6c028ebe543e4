// A scripted input file plays at the same moments at any frame rate: its
// frames are 1/60 s steps of real time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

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
  const Case cases[] = {{60, 30, 60}, {30, 15, 30}, {120, 60, 120}, {40, 20, 40}, {50, 25, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    Input::Reset();
    int down = -1, up = -1;
    double clock = 0;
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
