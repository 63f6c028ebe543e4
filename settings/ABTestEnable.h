#pragma once
// Swaps a standard object for its replacement in cohort Simplified_Start;
// every other cohort shows the standard one.
#include "engine/Component.h"

class GameObject;

class ABTestEnable : public Component {
 public:
  GameObject* original = nullptr;
  GameObject* abTest = nullptr;

  void Start() override;
};
