#pragma once
// Developer key R: every listed hole draws a fresh random entry.
#include <vector>

#include "engine/Component.h"

class HoleNumber;

class Holes : public Component {
 public:
  bool onRandom = true;                  ///< kept for the scene; nothing reads it
  std::vector<HoleNumber*> holeNumbers;  ///< the holes the key re-draws

  void Update() override;
};
