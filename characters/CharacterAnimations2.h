#pragma once
// The ball character: the ball rolls by the distance it moves, turns to a
// fixed attitude while steered (or held `idle` by the bonus glide), and its
// trails burn while steered. Sits on the model; the bonus glide finds it
// among the flight controller's children and sets `blockRot` and `idle`.
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"

class ControllerFly;
class GameObject;
class MeshRenderer;
class SplineProjector;
class TrailRenderer;
class Transform;

class CharacterAnimations2 : public Component {
 public:
  ControllerFly* controller = nullptr;  ///< source of the flags
  float currentSpeed = 0;               ///< rolling factor
  float unitAngle = 0;                  ///< degrees of roll per unit moved (times currentSpeed)
  Transform* transformSphere = nullptr; ///< the ball that rolls
  SplineProjector* splineProjector = nullptr;  ///< the launch path follower
  float offcetY = 1;                    ///< its vertical offset on the path
  float magnitude = 0;                  ///< squared distance moved in the last frame
  Vector3 previousPosition{0};          ///< world position in the last frame
  std::vector<TrailRenderer*> trailRenderers;
  bool onEnableTrails = true;           ///< the trails are emitting
  MeshRenderer* ballMeshRenderer = nullptr;  ///< parts of the ball model
  GameObject* gameObjectOutline = nullptr;
  GameObject* golfBall = nullptr;
  bool blockRot = false;  ///< no rolling
  bool idle = false;      ///< hold the steered attitude unsteered too

  /// The path offset, trails off.
  void Start() override;
  void Update() override;
};
