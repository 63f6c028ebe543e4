#pragma once
// The character without a fold-out (the glider): its trails burn while the
// player steers a glide, and the model eases between a tap pose (finger down
// in the air), an up pose (gliding unsteered), a landed pose and the jump pose
// (after "Jump1"). Sits on the model beside its animator.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"

class Animator;
class ControllerFly;
class TrailRenderer;

class CharacterAnimations3 : public Component {
 public:
  ControllerFly* controller = nullptr;   ///< source of the flags
  Animator* animator_character = nullptr;  ///< "Fly" and the triggers
  Vector3 standartEulerTap{0}, standartPosTap{0};  ///< tap pose
  Vector3 standartEulerUp{0}, standartPosUp{0};    ///< up pose
  Vector3 jumpEuler{0}, posJump{0};                ///< jump pose
  bool onStandartPos = true;  ///< the standing poses (false: the jump pose)
  bool onTap = false;         ///< the tap pose was applied last
  std::vector<TrailRenderer*> trailRenderers;
  bool onEnableTrails = true;  ///< the trails are emitting
  bool blockRot = false;       ///< no rotation easing (the tap pose excepted)

  /// The landed pose the model eases to on the floor.
  static constexpr Vector3 kFloorPos{0, -0.25f, 0};

  /// Fires trigger `name`; "Jump1" turns to the jump pose, any other name back.
  void TriggerAnimationPlay(const std::string& name);

  /// Trails off.
  void Start() override;
  void Update() override;
  void LateUpdate() override;
};
