#pragma once
// Swings a pointer's local x back and forth (the direction pointer of the
// direction launch): x = range * sin(2 pi t / period), in scaled time.
#include "engine/Component.h"

class Transform;

class PointerSweep : public Component {
 public:
  Transform* pointer = nullptr;
  float range = 100.0f;   ///< local units either side of 0
  float period = 1.6f;    ///< seconds for a full swing, > 0
  void Update() override;

 private:
  float phase_ = 0.0f;
};
