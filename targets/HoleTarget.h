#pragma once
// A bull's-eye of three concentric rings. While the player is in its volume
// and within 4 units of the centre's height, the ring under the player is
// tracked (its flash plays whenever the ring changes); at rest in a ring the
// level passes with that ring's multiplier and colour.
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"

class ControllerFly;
class GameObject;
class MeshRenderer;

class HoleTarget : public Component {
 public:
  /// One ring.
  struct Zones {
    int x = 1;                            ///< the ring's multiplier
    MeshRenderer* meshRenderer = nullptr;   ///< the ring's surface; its "_MidColor" is the colour
    MeshRenderer* meshRenderer2 = nullptr;  ///< the ring's flash plane
  };

  AnimationCurve lightMaterial;            ///< flash alpha over t in [0, 1]
  ControllerFly* controllerFly = nullptr;  ///< taken from ControllerFly::controller at start
  GameObject* center = nullptr;            ///< the bull's-eye centre
  int id = -1;                             ///< ring under the player: 0 inner, 1 middle, 2 outer; -1 before any
  std::vector<Zones> zonesX;               ///< the rings, indexed by id

  /// Ring radii for a target of local x-scale 23; they grow with the scale.
  static constexpr float kInner = 1.9f, kMiddle = 14.5f, kOuter = 27.0f, kReferenceScale = 23.0f;
  /// Largest height difference between the player and the centre that counts.
  static constexpr float kHeightLimit = 4.0f;

  /// The ring for distance `d` from the centre at scale factor `s` (x-scale / 23), or -1 beyond the outer ring.
  static int RingAt(float d, float s);
  /// The flash of ring `id` on its flash plane.
  Routine MaterialLight(int id);

  void Start() override;
  void OnTriggerStay(Collider& other) override;
};
