#pragma once
// The ground runner: the player drags a finger and the runner runs on the
// ground in the drag's direction (measured from where the finger went down,
// so a finger held still away from it keeps the runner going). Each object
// tagged "Plane" it meets widens its pushed block by 0.5 and disappears.
// Its hands hold the block while it runs and for a second after the finger
// lifts; lifting the finger also plays "Push". The single runner is
// `Controller::controller`.
#include "engine/Component.h"
#include "engine/MathTypes.h"

class AnimationPlayer;
class Animator;
class PlayerIK;
class Rigidbody;
class Transform;

class Controller : public Component {
 public:
  AnimationPlayer* animationPush = nullptr;  ///< holds the clip "Push"
  Transform* cubeTransform = nullptr;        ///< the pushed block
  float scale = 1;                           ///< the block's width (local x scale)
  Animator* animator = nullptr;              ///< "Run"
  float speed = 2;                           ///< units per second
  Rigidbody* rb = nullptr;
  PlayerIK* playerIK = nullptr;
  Vector3 mousePos{0};          ///< touch position this frame (pixels)
  Vector3 previousMousePos{0};  ///< where the finger went down
  Vector3 deltaMousePos{0};     ///< running direction on the ground: unit length or zero

  static inline Controller* controller = nullptr;

  /// Hand pinning off after one second of scaled time.
  Routine IKDeactive();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};
