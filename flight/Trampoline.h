#pragma once
// A trampoline on the course: the flying character that enters its trigger
// volume is thrown up and forward again.
#include "engine/Component.h"

class Trampoline : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};
