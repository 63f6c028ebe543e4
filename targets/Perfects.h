#pragma once
// The pop-up that rates a launch: one caption per grade (0 weak .. 3 best),
// shown by the launch sequences through Perfects::perfect.
#include <vector>

#include "engine/Component.h"

class GameObject;

class Perfects : public Component {
 public:
  /// The single live pop-up of the scene (set at creation, cleared when it goes).
  static inline Perfects* perfect = nullptr;

  GameObject* anim = nullptr;  ///< shown again on every pop-up so its animation restarts
  GameObject* rot = nullptr;   ///< kept for the scene; nothing reads it
  std::vector<GameObject*> perfects;  ///< one caption per grade, index = grade

  /// Shows the caption of grade `ID` (0..3) alone and restarts the pop-up's
  /// animation. An ID outside the list only hides the captions.
  void OpenPerfect(int ID);

  void Awake() override;
  void OnDestroy() override;
};
