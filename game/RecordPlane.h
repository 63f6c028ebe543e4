#pragma once
// The record marker: a plane standing across the course where the record
// flight ended. It follows the character sideways, lifts its label to the
// character's height within bounds, and appears once the character comes
// within 150 units during a run.
#include <cstdint>

#include "engine/Component.h"
#include "engine/MathTypes.h"

class ControllerFly;
class GameObject;
class Transform;

class RecordPlane : public Component {
 public:
  /// Not used by the logic.
  uint32_t layer = 0;
  /// Bounds of the label's height: x = lowest, y = highest (world units, local to the marker).
  Vector2 minAndMaxPosY{0, 100};
  /// The marker's label.
  Transform* text = nullptr;
  /// The flight controller; set at the first frame.
  ControllerFly* controller = nullptr;
  /// The visible plane: the marker's first child, found at the first frame.
  GameObject* plane = nullptr;
  /// A record position has been given.
  bool onEnableRecord = false;

  /// How close (world units) the character comes before the plane shows.
  static constexpr float kShowDistance = 150.0f;

  void Start() override;
  /// After every per-frame update: follow, appear, label height.
  void LateUpdate() override;
  /// Places the marker at (0, position.y, position.z).
  void SetRecord(Vector3 position);
};
