#pragma once
// A coin of the bonus flight: pays 1 to the flight money once, to the first
// player collider that touches it, and goes.
#include "engine/Component.h"
#include "engine/GameObject.h"

class Coin : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  bool collected() const { return static_cast<bool>(target); }

 private:
  ObjectHandle target;
};
