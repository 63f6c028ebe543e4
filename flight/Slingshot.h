#pragma once
// The slingshot at the start: measures how far the saddle is drawn from the
// base, shakes the saddle at full tension and lays the two elastic bands as
// chains of points from the fork tips to the saddle, thinning towards it.
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"

class Saddle;
class Transform;

class Slingshot : public Component {
 public:
  /// Horizontal distance between the base and the saddle (world units).
  float tension = 0.0f;
  /// Tension at which the saddle starts to shake.
  float maxTention = 15.0f;
  /// Uniform scale of the band points at the fork end (x) and at the saddle end (y).
  Vector2 scaleLerp{1.0f, 0.5f};
  Transform* baseTransform = nullptr;
  Transform* leftPoint = nullptr;
  Transform* rightPoint = nullptr;
  Saddle* saddle = nullptr;
  /// Band points from fork (first) to saddle (last); both lists the same length, at least 1.
  std::vector<Transform*> elasticPointsLeft;
  std::vector<Transform*> elasticPointsRight;

  /// Tension and shake.
  void Update() override;
  /// The bands, after everything has moved.
  void LateUpdate() override;

 private:
  Vector3 randomOffcetMaxTention{0, 0, 0};
};
