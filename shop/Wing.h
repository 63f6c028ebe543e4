#pragma once
// A pair of wings worn by the character: opened step by step while the player
// steers in flight (scaling out, trails and effect on) and closed otherwise.
#include <vector>

#include "engine/Component.h"

class GameObject;
class Transform;
class TrailRenderer;

class Wing : public Component {
 public:
  /// The wing has a particle effect, shown while open.
  bool onParticle = false;
  GameObject* particle = nullptr;
  bool onEnableParticle = false;
  /// The wing opens and closes by scaling `scaleTransform`.
  bool onScale = true;
  /// Only the x axis of the scale opens and closes; otherwise x and z do.
  bool oneXScale = true;
  /// Opening and closing rates, per second of scaled time.
  float speedOpen = 8.0f;
  float speedClose = 8.0f;
  Transform* scaleTransform = nullptr;
  /// The wing has trail emitters, emitting while open.
  bool onTrail = true;
  std::vector<TrailRenderer*> trailObject;
  bool onEnableTrails = false;

  /// Trails off and effect hidden before the first frame.
  void Start() override;
  /// One opening step (call once per frame while the wings should be open).
  void OpenWing();
  /// One gradual closing step (`deltaTime` true) or closed at once (false).
  void CloseWing(bool deltaTime);
};
