#pragma once
// A distant backdrop that keeps its place in view: every frame it stands at
// the target's x and z, at its own height, plus `offcet`.
#include "engine/Component.h"
#include "engine/MathTypes.h"

class GameObject;

class BackgroundTown : public Component {
 public:
  /// Added to the followed position, world units.
  Vector3 offcet{0, 0, 0};
  /// The followed object; nothing moves without it.
  GameObject* target = nullptr;

  /// Takes the height the backdrop was placed at.
  void Awake() override;
  void Update() override;

 private:
  // The height it was placed at: adding offcet.y to the current height each
  // frame would make the backdrop climb away.
  float ownY_ = 0;
};
