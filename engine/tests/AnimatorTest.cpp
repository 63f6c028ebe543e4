// The animator of rigid-part rigs: two-bone reach, crossfades without pose
// jumps (also when cut short), the same pose at any frame rate, triggers used
// once, and the clip player.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/AnimationPlayer.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/TwoBoneIK.h"

namespace {

class AnimatorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Time::Reset();
    scene = std::make_unique<Scene>();
  }
  void TearDown() override {
    scene.reset();
    Time::Reset();
  }
  GameObject* Make(const char* name, GameObject* parent = nullptr, Vector3 at = Vector3(0)) {
    GameObject* o = scene->CreateObject(name, parent ? &parent->transform : nullptr);
    o->transform.SetLocalPosition(at);
    return o;
  }
  std::unique_ptr<Scene> scene;
};

// Two states on one joint: "Rest" holds RotX 0, "Up" holds RotX 90 and also
// sways in RotZ; "Fly" goes up, its absence comes back, "Hop" fires once.
std::shared_ptr<AnimatorController> TwoStates(float fade) {
  auto rest = std::make_shared<AnimationClip>("Rest", 1.0f, true);
  rest->Keys("Arm", ClipProperty::RotX, {{0, 0}, {1, 0}});
  auto up = std::make_shared<AnimationClip>("Up", 0.8f, true);
  up->Keys("Arm", ClipProperty::RotX, {{0, 90}, {0.8f, 90}});
  up->Cycle("Arm", ClipProperty::RotZ, 10.0f);
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Fly");
  c->AddTrigger("Hop");
  const int r = c->AddState("Rest", rest);
  const int u = c->AddState("Up", up);
  c->AddTransition(r, u, fade, {{"Fly", true}});
  c->AddTransition(u, r, fade, {{"Fly", false}});
  c->AddTransition(r, u, fade, {{"Hop", true}});
  return c;
}

float AngleX(const Transform& t) {
  const Vector3 f = t.localRotation * Vector3(0, 0, 1);
  return std::atan2(-f.y, f.z) * gmath::kRad2Deg;
}

TEST_F(AnimatorFixture, TwoBoneReachPutsTheHandOnTheGoal) {
  struct Case {
    Vector3 elbow, hand;  // bone layout (local to the joint above)
    Vector3 goal;         // from the shoulder
    bool reachable;
  };
  const Case cases[] = {
      {{0, -1, 0}, {0, -1, 0}, {0.8f, -1.2f, 0.3f}, true},     // straight limb, bent by the hint
      {{0, -1, 0.2f}, {0, -0.9f, -0.3f}, {1.1f, 0.4f, 0.2f}, true},
      {{0.5f, -0.4f, 0}, {0.3f, -0.8f, 0.1f}, {-0.4f, -0.3f, 0.9f}, true},
      {{0, -1.5f, 0}, {0, -0.5f, 0}, {0, -1.2f, 0}, true},     // short reach of a long upper arm
      {{0, -1, 0}, {0, -1, 0}, {3, 3, 0}, false},             // out of reach: points straight at it
  };
  for (const Case& c : cases) {
    GameObject* shoulder = Make("Shoulder", nullptr, Vector3(0.2f, 1.5f, 0));
    GameObject* elbow = Make("Elbow", shoulder, c.elbow);
    GameObject* hand = Make("Hand", elbow, c.hand);
    const float la = glm::length(c.elbow), lb = glm::length(c.hand);
    const Vector3 a = shoulder->transform.position(), goal = a + c.goal;
    SolveTwoBoneIK(shoulder->transform, elbow->transform, hand->transform, goal, 1.0f, Vector3(0, 0, -1));
    const Vector3 h = hand->transform.position();
    if (c.reachable) {
      EXPECT_LT(glm::length(h - goal), 1e-3f) << c.goal.x << "," << c.goal.y << "," << c.goal.z;
    } else {
      EXPECT_NEAR(glm::length(h - a), la + lb, 1e-2f);
      EXPECT_GT(glm::dot(glm::normalize(h - a), glm::normalize(goal - a)), 0.9999f);
    }
    // Rigid parts: the bones keep their lengths.
    EXPECT_NEAR(glm::length(elbow->transform.position() - a), la, 1e-4f);
    EXPECT_NEAR(glm::length(h - elbow->transform.position()), lb, 1e-4f);
    scene->DestroyImmediate(shoulder);
  }
}

TEST_F(AnimatorFixture, CrossfadeMovesTheJointWithoutJumps) {
  // A fade of 0.25 s from 0 to 90 degrees, cut short mid-way by the
  // parameter going back: no frame moves the joint by more than a smooth
  // fade's largest step (1.5 x 90 degrees x frame / fade time, plus the sway).
  GameObject* model = Make("Model");
  GameObject* arm = Make("Arm", model);
  auto* anim = model->AddComponent<Animator>();
  anim->controller = TwoStates(0.25f);
  const float dt = 1.0f / 60.0f;
  const float maxStep = 1.5f * 90.0f * dt / 0.25f + 2.0f;
  anim->Tick(dt);
  float last = AngleX(arm->transform);
  EXPECT_NEAR(last, 0.0f, 1e-4f);
  anim->SetBool("Fly", true);
  float largest = 0;
  for (int f = 0; f < 60; ++f) {
    if (f == 8) anim->SetBool("Fly", false);  // mid-fade: back to rest
    if (f == 12) anim->SetBool("Fly", true);  // and up again while fading down
    anim->Tick(dt);
    const float now = AngleX(arm->transform);
    largest = std::max(largest, std::fabs(now - last));
    last = now;
  }
  EXPECT_LE(largest, maxStep);
  EXPECT_NEAR(last, 90.0f, 0.5f);
  EXPECT_EQ(anim->currentStateName(), "Up");
  EXPECT_FALSE(anim->IsInTransition());
}

TEST_F(AnimatorFixture, PoseAtATimeIsTheSameAtAnyFrameRate) {
  auto controller = TwoStates(0.3f);
  auto PoseAfter = [&](const std::vector<float>& frames) {
    GameObject* model = Make("Model");
    GameObject* arm = Make("Arm", model);
    auto* anim = model->AddComponent<Animator>();
    anim->controller = controller;
    anim->SetBool("Fly", true);
    for (float dt : frames) anim->Tick(dt);
    const Quaternion q = arm->transform.localRotation;
    scene->DestroyImmediate(model);
    return q;
  };
  auto Even = [](float fps, float seconds) { return std::vector<float>(static_cast<size_t>(std::lround(fps * seconds)), 1.0f / fps); };
  std::vector<float> uneven;
  for (float sum = 0; sum < 1.1f - 1e-4f;) {
    const float dt = (uneven.size() % 3 == 0) ? 0.031f : (uneven.size() % 3 == 1 ? 0.007f : 0.012f);
    const float step = std::min(dt, 1.1f - sum);
    uneven.push_back(step);
    sum += step;
  }
  const Quaternion at60 = PoseAfter(Even(60, 1.1f));
  for (const auto& frames : {Even(30, 1.1f), Even(120, 1.1f), uneven}) {
    const Quaternion q = PoseAfter(frames);
    EXPECT_GT(std::fabs(glm::dot(q, at60)), 0.99999f);
  }
  // Mid-fade too: 0.15 s into the fade the pose is half-way at every rate.
  const Quaternion mid60 = PoseAfter(Even(60, 0.15f));
  EXPECT_GT(std::fabs(glm::dot(PoseAfter(Even(120, 0.15f)), mid60)), 0.99999f);
  EXPECT_GT(std::fabs(glm::dot(PoseAfter(Even(40, 0.15f)), mid60)), 0.9999f);
}

TEST_F(AnimatorFixture, TriggerFiresOnceAndUnknownNamesAreIgnored) {
  GameObject* model = Make("Model");
  Make("Arm", model);
  auto* anim = model->AddComponent<Animator>();
  anim->controller = TwoStates(0.0f);
  anim->SetBool("No Such", true);
  EXPECT_FALSE(anim->GetBool("No Such"));
  anim->SetTrigger("Hop");
  anim->Tick(0.02f);
  EXPECT_EQ(anim->currentStateName(), "Up");
  EXPECT_FALSE(anim->GetBool("Hop"));  // used up by the transition
  anim->Tick(0.02f);                    // "Fly" is false: back to rest
  EXPECT_EQ(anim->currentStateName(), "Rest");
  anim->Tick(0.02f);
  EXPECT_EQ(anim->currentStateName(), "Rest");
}

TEST_F(AnimatorFixture, IKHookPinsTheHandEveryFrameOnlyWhileAsked) {
  struct Pin : Component {
    Animator* anim = nullptr;
    Vector3 goal{0};
    bool on = true;
    void OnAnimatorIK(int) override {
      if (!on) return;
      anim->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
      anim->SetIKPosition(AvatarIKGoal::RightHand, goal);
    }
  };
  GameObject* model = Make("Model");
  GameObject* shoulder = Make("Shoulder", model, Vector3(0.5f, 1.5f, 0));
  GameObject* elbow = Make("Elbow", shoulder, Vector3(0, -0.6f, 0));
  GameObject* hand = Make("Hand", elbow, Vector3(0, -0.6f, 0));
  auto* anim = model->AddComponent<Animator>();
  anim->controller = TwoStates(0.1f);
  anim->SetIKChain(AvatarIKGoal::RightHand, &shoulder->transform, &elbow->transform, &hand->transform, Vector3(0, 0, -1));
  auto* pin = model->AddComponent<Pin>();
  pin->anim = anim;
  pin->goal = Vector3(1.0f, 1.2f, 0.6f);
  for (int f = 0; f < 5; ++f) {
    const Vector3& p = model->transform.localPosition;
    model->transform.SetLocalPosition(Vector3(0.05f * f, p.y, p.z));  // the model moves under the goal
    anim->Tick(1.0f / 60.0f);
    EXPECT_LT(glm::length(hand->transform.position() - pin->goal), 1e-3f);
  }
  pin->on = false;
  anim->Tick(1.0f / 60.0f);
  // Unpinned, the arm hangs in its rest pose again.
  EXPECT_NEAR(glm::length(hand->transform.position() - (model->transform.position() + Vector3(0.5f, 0.3f, 0))), 0.0f, 1e-4f);
}

TEST_F(AnimatorFixture, ClipPlayerPlaysByNameOnceAndKnowsLengths) {
  GameObject* block = Make("Block");
  auto push = std::make_shared<AnimationClip>("Push", 0.5f, false);
  push->Keys("Block", ClipProperty::PosZ, {{0, 0}, {0.25f, 1}, {0.5f, 0}});
  auto* player = block->AddComponent<AnimationPlayer>();
  player->clips = {push};
  EXPECT_FALSE(player->Play("Pull"));
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FLOAT_EQ(player->ClipLength("Push"), 0.5f);
  EXPECT_FLOAT_EQ(player->ClipLength("Pull"), 0.0f);
  ASSERT_TRUE(player->Play("Push"));
  float peak = 0;
  for (int f = 0; f < 40; ++f) {
    player->Tick(1.0f / 60.0f);
    peak = std::max(peak, block->transform.localPosition.z);
  }
  EXPECT_NEAR(peak, 1.0f, 0.01f);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_NEAR(block->transform.localPosition.z, 0.0f, 1e-4f);
}

}  // namespace
