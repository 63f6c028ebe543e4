#pragma once
// The video hole: shown only while a rewarded video can be played (until the
// player first settles into its trigger); it pays its number once the player
// has watched the video to the end.
#include "engine/AnimationCurve.h"
#include "engine/Component.h"

class GameObject;
class MeshRenderer;
class TextLabel;

class HoleInterstitial : public Component {
 public:
  int numberHole = 0;                    ///< the multiplier, "X<numberHole>"
  MeshRenderer* lightObject = nullptr;   ///< the flash plane
  AnimationCurve lightMaterialCurve;     ///< flash alpha curve
  TextLabel* numberLabel = nullptr;      ///< the hole's label
  MeshRenderer* holeMeshRenderer = nullptr;  ///< its "_MidColor" is the hole's colour
  GameObject* childParent = nullptr;     ///< the hole's body: child 0, taken at start
  GameObject* childParentUI = nullptr;   ///< the hole's labels: child 1, taken at start
  bool onLoadVideoUpdate = true;         ///< follow the availability of rewarded videos
  /// Beyond the declared fields: field ground over the hole's cut, shown
  /// exactly while the hole's body is hidden, so that with no video the spot
  /// looks and behaves like the field around it (optional).
  GameObject* groundCover = nullptr;

  /// Label text "X<numberHole>".
  void LoadHole();
  /// The flash on lightObject.
  Routine MaterialLight();

  void Start() override;
  void Update() override;

 private:
  /// The ground cover shows while the body is hidden.
  void FollowBody();
};
