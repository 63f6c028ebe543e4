#pragma once
// Places its object where the first of `positions` is (world position, world
// rotation, local scale), in every cohort. An empty list, or an empty first
// entry, leaves the object where it is.
#include <vector>

#include "engine/Component.h"

class Transform;

class SetPositionAbTest : public Component {
 public:
  std::vector<Transform*> positions;

  void Start() override;
};
