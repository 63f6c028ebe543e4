#pragma once
// A multiplier sector of the spinning disc. The player touching it brakes the
// disc; when the player is at rest and the disc turns at 2 degrees per second
// or less, the level passes with the sector's number and colour. A video
// sector first shows a rewarded video: completed, it pays its number; not
// completed, it finishes with 1 in white.
#include "engine/AnimationCurve.h"
#include "engine/Component.h"

class ControllerFly;
class GameObject;
class HoleCasino;
class MeshRenderer;
class TextLabel;

class XHoleCount : public Component {
 public:
  HoleCasino* holeCasino = nullptr;  ///< the disc (required)
  int number = 0;                    ///< the sector's multiplier
  bool onVideoX = false;             ///< finishing asks for a rewarded video first
  GameObject* videoUI = nullptr;     ///< video badge, shown exactly when onVideoX
  MeshRenderer* planeColor = nullptr;  ///< its "_MidColor" is the sector's colour
  TextLabel* meshPro = nullptr;      ///< "X<number>"
  AnimationCurve lightMaterialCurve;  ///< flash alpha curve
  MeshRenderer* planeLight = nullptr;  ///< the flash plane
  ControllerFly* controllerFly = nullptr;  ///< taken from ControllerFly::controller at start
  bool onFinish = false;             ///< finished, or waiting for its video; never checks again

  /// Largest disc turn rate at which a sector may finish, degrees per second.
  static constexpr float kSettledSpeed = 2.0f;

  /// The flash on planeLight.
  Routine MaterialLight();

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};
