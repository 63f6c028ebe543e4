#pragma once
// The game camera rig: follows the flight controller's character and eases
// the camera's field of view, its local position and the rig's orientation
// towards targets that depend on the phase of the run (menu, launch path,
// flight, level passed). Also classifies the screen for layout decisions.
#include "engine/Component.h"
#include "engine/MathTypes.h"

class Camera;
class ControllerFly;
class Transform;

class Follow : public Component {
 public:
  /// Screen class by height / width.
  enum class StatePhone : int {
    IPhone = 0,   ///< 1.35 .. 2.1 inclusive
    IPhoneX = 1,  ///< above 2.1
    IPad = 2,     ///< below 1.35
    Other = 3,    ///< before creation only
  };

  /// Added to every field-of-view target (degrees).
  float fovCameraOffcet = 0.0f;
  /// Camera local position targets in the menu and outside it.
  Vector3 offcetMenuMainCamera{0, 0, -18};
  Vector3 offcetGameMainCamera{0, 0, -18};
  /// Added to the z of the local position targets.
  float offcetPosZCamera = 0.0f;
  /// Offset of the rig from the character.
  Vector3 offcet{0, 0, 0};
  /// The camera, a child of the rig.
  Camera* mainCamera = nullptr;
  /// Kept for the scene; nothing reads it.
  Transform* rotationTransform = nullptr;
  /// The followed flight controller.
  ControllerFly* target = nullptr;
  /// The camera logic runs only while set.
  bool onFollow = true;
  /// The rig follows the character's position while set; a hole's finish clears it.
  bool onFollowPos = true;
  StatePhone statePhone = StatePhone::Other;
  /// Screen height / width at creation.
  float currentScreenRatio = 0.0f;

  /// The live camera rig, or null.
  static inline Follow* follow = nullptr;

  /// The screen class of a height / width ratio.
  static StatePhone Classify(float ratio);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  float startFovValue() const { return startFov; }

 private:
  void UpdateStylePhone();
  float rotationX = 0.0f;
  float rotationY = 0.0f;
  float rotationZ = 0.0f;
  float startFov = 65.0f;
};
