#pragma once
// A strip with a fixed multiplier: at rest on it, the level passes with its
// number and colour.
#include "engine/AnimationCurve.h"
#include "engine/Component.h"

class ControllerFly;
class MeshRenderer;

class TriggerHoleLine : public Component {
 public:
  int number = 1;                      ///< the multiplier
  MeshRenderer* planeColor = nullptr;  ///< its "_MidColor" is the strip's colour
  AnimationCurve lightMaterialCurve;   ///< flash alpha curve
  MeshRenderer* planeLight = nullptr;  ///< the flash plane
  ControllerFly* controllerFly = nullptr;  ///< taken from ControllerFly::controller at start

  /// The flash on planeLight.
  Routine MaterialLight();

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
};
