// A session builds its first scene for the screen size it was asked for, so
// the screen class and the layout that hangs on it are right from the start.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Session.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flight/Follow.h"
#include "game/WorldGeneration.h"

TEST(Session, TheFirstSceneIsBuiltForTheScreenAskedFor) {
  Log::SetQuiet(true);
  struct Case {
    int width, height;
    Follow::StatePhone expected;
  };
  const Case cases[] = {{768, 1024, Follow::StatePhone::IPad},
                        {540, 960, Follow::StatePhone::IPhone},
                        {1080, 2400, Follow::StatePhone::IPhoneX}};
  const std::string folder = (std::filesystem::temp_directory_path() / "glidefall-session-test").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    std::filesystem::remove_all(folder);
    AppOptions o;
    o.headless = true;
    o.frames = 2;
    o.width = c.width;
    o.height = c.height;
    o.dataDir = folder;
    Session s;
    std::string error;
    int code = 0;
    ASSERT_TRUE(s.Init(o, error, code)) << error;
    EXPECT_EQ(RunHeadless(s), 0);
    ASSERT_NE(Follow::follow, nullptr);
    EXPECT_EQ(Follow::follow->statePhone, c.expected);
    const bool tablet = c.expected == Follow::StatePhone::IPad;
    WorldGeneration& wg = *WorldGeneration::instance;
    EXPECT_EQ(wg.TTSButtonIPad->activeSelf(), tablet);
    EXPECT_EQ(wg.TTSButtonStandart->activeSelf(), !tablet);
  }
  std::filesystem::remove_all(folder);
}
