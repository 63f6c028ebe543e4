#pragma once
// The slingshot's pouch: where the two bands meet it. Its first child is the
// part that shakes under full tension.
#include "engine/Component.h"

class Transform;

class Saddle : public Component {
 public:
  Transform* leftPoint = nullptr;   ///< where the left band meets the saddle
  Transform* rightPoint = nullptr;  ///< where the right band meets the saddle
};
