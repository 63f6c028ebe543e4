#pragma once
// Plays an AnimatorController on the rig of rigid parts below its object.
//
// Each frame (in LateUpdate, after the game has set the parameters in Update):
//   1. at most one transition fires; a crossfade blends from the pose the rig
//      had (the old state keeps playing; a fade cut short is frozen where it
//      stood) to the new state over the transition's time, so no pose pops;
//   2. the clips are sampled and written to the joints from their rest poses;
//   3. the inverse-kinematics pass: the IK goals are cleared, every enabled
//      component on this object gets OnAnimatorIK(0) to set them, and each
//      goal with a weight above 0 bends its two-bone chain.
// Time is scaled game time, so a clip plays the same at any frame rate.
// Joints are found once, on the first frame; the animator's own object is
// left to the components that pose the model as a whole.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Component.h"
#include "engine/RigPose.h"

enum class AvatarIKGoal : uint8_t { LeftHand = 0, RightHand = 1, LeftFoot = 2, RightFoot = 3 };

class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;
  /// Playback rate of every state.
  float speed = 1.0f;

  /// A two-bone chain for an IK goal: shoulder, elbow and hand joints below
  /// this object, and the direction the elbow bends out to (in this object's frame).
  void SetIKChain(AvatarIKGoal goal, Transform* upper, Transform* lower, Transform* end, Vector3 bendHint);

  // Parameters. Unknown names are ignored (and read as false).
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // Goals, set from OnAnimatorIK.
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKPosition(AvatarIKGoal goal, const Vector3& worldPosition);
  float GetIKPositionWeight(AvatarIKGoal goal) const { return goals_[Index(goal)].weight; }
  Vector3 GetIKPosition(AvatarIKGoal goal) const { return goals_[Index(goal)].position; }

  /// Jumps to a state at once (no fade); false if there is no such state.
  bool Play(const std::string& state);
  /// Fades to a state over `seconds`; false if there is no such state.
  bool CrossFade(const std::string& state, float seconds);
  /// Name of the state playing (the one faded to during a fade), or "".
  const std::string& currentStateName() const;
  bool IsInTransition() const { return fading_; }
  /// Seconds the current state has played (times its speed).
  float currentStateTime() const { return time_; }

  /// One frame of `dt` scaled seconds (LateUpdate calls it with the frame time).
  void Tick(float dt);
  void LateUpdate() override;

 private:
  struct Goal {
    float weight = 0;
    Vector3 position{0};
  };
  struct Chain {
    Transform* upper = nullptr;
    Transform* lower = nullptr;
    Transform* end = nullptr;
    Vector3 bendHint{0, 0, -1};
  };
  static size_t Index(AvatarIKGoal g) { return static_cast<size_t>(g); }
  void BindIfNeeded();
  void StartFade(int to, float seconds);
  void FireTransitions();
  bool Holds(const AnimatorController::Transition& t) const;
  float NormalizedTime(int state, float time) const;
  void RunIK();

  std::vector<bool> values_;
  int current_ = -1;
  float time_ = 0;
  // Crossfade: from the previous state still playing, or from a frozen pose.
  bool fading_ = false;
  bool fromFrozen_ = false;
  int previous_ = -1;
  float previousTime_ = 0;
  float fadeElapsed_ = 0, fadeDuration_ = 0;
  RigPose rig_;
  const AnimatorController* boundTo_ = nullptr;
  std::vector<JointOffset> pose_, from_, output_;
  std::array<Goal, 4> goals_{};
  std::array<Chain, 4> chains_{};
};
