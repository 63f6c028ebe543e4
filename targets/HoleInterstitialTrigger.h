#pragma once
// The trigger of the video hole. The player settling inside is held still
// (kinematic) while a rewarded video plays: completed, the level passes with
// the hole's number and colour; not completed, the run still ends, passed
// with 1 in white, so the player is never left stuck in the hole.
#include "engine/Component.h"

class ControllerFly;
class HoleInterstitial;

class HoleInterstitialTrigger : public Component {
 public:
  HoleInterstitial* holeInterstitial = nullptr;  ///< the video hole (set in the scene)
  ControllerFly* controller = nullptr;           ///< taken from ControllerFly::controller at start
  bool loadVideoFinish = false;                  ///< the video has been asked for

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};
