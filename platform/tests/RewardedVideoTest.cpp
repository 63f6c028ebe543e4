// A rewarded video's answer reaches the object that asked only while that
// object still exists in the scene that is playing: a target or controller
// destroyed, or a scene replaced, in the seconds the video plays drops it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/LocalPublisherServices.h"
#include "platform/RewardedVideo.h"
#include "platform/Services.h"

namespace {

class RewardedVideoAnswer : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    MainThreadQueue::Clear();
    auto a = std::make_unique<LocalPublisherServices>();
    ads = a.get();
    Services::SetPublisher(std::move(a));
  }
  void TearDown() override {
    MainThreadQueue::Clear();
    Services::Reset();
  }
  // Watches the video to its end, closes it and lets the answer arrive.
  void WatchToTheEnd() {
    ads->Advance(ads->settings().videoSeconds);
    ads->TapClose();
    for (int i = 0; i < 5; ++i) {
      ++Time::frameCount;
      Time::unscaledDeltaTime = 1.0f / 60.0f;
      MainThreadQueue::RunDue();
    }
  }
  LocalPublisherServices* ads = nullptr;
};

TEST_F(RewardedVideoAnswer, ReachesOnlyAnOwnerThatIsStillThere) {
  enum class Meanwhile { Nothing, OwnerDestroyed, OtherSceneLoaded, NoOwner };
  struct Case {
    const char* name;
    Meanwhile meanwhile;
    bool delivered;
  };
  const Case cases[] = {
      {"owner still there", Meanwhile::Nothing, true},
      {"owner destroyed", Meanwhile::OwnerDestroyed, false},
      {"another scene playing", Meanwhile::OtherSceneLoaded, false},
      {"asked without an owner", Meanwhile::NoOwner, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    GameObject* owner = scene.CreateObject("Asking");
    std::optional<bool> answer;
    RewardedVideo::Show(c.meanwhile == Meanwhile::NoOwner ? nullptr : owner, [&](bool completed) { answer = completed; });
    std::unique_ptr<Scene> other;
    if (c.meanwhile == Meanwhile::OwnerDestroyed) scene.DestroyImmediate(owner);
    if (c.meanwhile == Meanwhile::OtherSceneLoaded) other = std::make_unique<Scene>();
    WatchToTheEnd();
    EXPECT_EQ(answer.has_value(), c.delivered);
    EXPECT_EQ(answer.value_or(false), c.delivered) << "a watched video answers completed";
  }
}

}  // namespace
