#pragma once
// A side wall of the world that keeps level with the player: after every
// per-frame update it stands at its own x and the target's y and z, plus `offcet`.
#include "engine/Component.h"
#include "engine/MathTypes.h"

class GameObject;

class WorldWall : public Component {
 public:
  /// Added to the followed position, world units.
  Vector3 offcet{0, 0, 0};
  /// The followed object; nothing moves without it.
  GameObject* target = nullptr;

  /// Takes the x the wall was placed at.
  void Awake() override;
  void LateUpdate() override;

 private:
  // The x it was placed at: adding offcet.x to the current x each frame would
  // walk the wall sideways.
  float ownX_ = 0;
};
