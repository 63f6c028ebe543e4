#pragma once
// The character with a fold-out (a canopy it holds over its head): while the
// player steers a glide the fold-out grows open and the character flies;
// on the ground and when gliding unsteered it shrinks shut. The model eases
// towards its standing pose (or the jump pose after "Jump1"), and its hands
// hold the two hand targets by inverse kinematics.
//
// Sits on the model, beside the animator whose hands it pins (the animator
// asks it for the hand goals).
#include <string>

#include "engine/Component.h"
#include "engine/MathTypes.h"

class Animator;
class ControllerFly;
class Transform;

class CharacterAnimations : public Component {
 public:
  ControllerFly* controller = nullptr;  ///< source of the flags
  Transform* zontTransform = nullptr;   ///< the fold-out; local scale 0 (shut) .. 1 (open)
  Animator* animator_zont = nullptr;    ///< the fold-out's animator ("State")
  Animator* animator_character = nullptr;  ///< "Fly" and the triggers
  Vector3 standartEuler{0}, standartPos{0};  ///< standing pose (degrees, units)
  Vector3 jumpEuler{0}, posJump{0};          ///< jump pose
  Vector3 flyEuler{0}, flyPos{0};            ///< a flying pose (not used)
  bool onStandartPos = true;  ///< ease to the standing pose (false: the jump pose)
  bool openZont = false;      ///< the fold-out is open or opening
  Transform* leftArm = nullptr;   ///< hand targets
  Transform* rightArm = nullptr;
  Animator* anim = nullptr;  ///< the animator whose hands are pinned
  bool isActiveIK = true;
  float weightIK = 0;  ///< 1 once fully open, 0 from the start of closing

  /// Fires trigger `name`; "Jump1" turns to the jump pose, any other name back.
  void TriggerAnimationPlay(const std::string& name);
  /// Opens or closes the fold-out over a few frames.
  Routine StateZont(bool open);
  /// Both hand goals onto the hand targets.
  void UpdateIK();

  void Update() override;
  void LateUpdate() override;
  void OnAnimatorIK(int layer) override;
};
