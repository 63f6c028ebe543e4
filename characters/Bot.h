#pragma once
// A chaser of the ground runner: it waits until the runner first comes
// within 10 units, then runs after it for good; an object tagged
// "Player Plane" entering its trigger volume knocks it over and away from
// the runner for 8 seconds. Off the ground it keeps running in place but is
// not steered. With no runner in the scene it stands idle.
#include <cstdint>

#include "engine/Component.h"
#include "engine/MathTypes.h"

class Animator;
class Controller;
class Rigidbody;
class Transform;

class Bot : public Component {
 public:
  bool onFall = false;             ///< knocked over
  Animator* animator = nullptr;    ///< "Run", "Fall"
  float speed = 2;
  Rigidbody* rb = nullptr;
  Vector3 direction{0};            ///< horizontal direction towards the runner
  Controller* controller = nullptr;  ///< the runner, taken at the first frame
  bool onStart = false;            ///< the runner has come within 10 units
  bool onFloor = true;             ///< the last ground ray hit
  uint32_t layerMask = 0;          ///< layers that count as ground
  Transform* rayPoint = nullptr;   ///< not read

  static constexpr float kStartDistance = 10.0f;
  static constexpr float kFallSeconds = 8.0f;

  /// Knocked over: away from the runner, 8 seconds down.
  Routine StartFall();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};
