#pragma once
// Mirrors one text label into another every frame (a shadow or a second
// caption that must always say the same).
#include "engine/Component.h"

class Text;

class TextDuplicate : public Component {
 public:
  Text* a = nullptr;  ///< source
  Text* b = nullptr;  ///< mirror

  void Update() override;
};
