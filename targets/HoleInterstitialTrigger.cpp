/*
 * Takes the player through the video hole: Stay freezes the hole's visibility, switches the layer,
 * waits for rest and then asks for the video, whose callback finishes the level. loadVideoFinish
 * gates the whole of Stay and none of these methods clears it, so the video is requested once.
 */
#include "targets/HoleInterstitialTrigger.h"

#include "engine/GameObject.h"
#include "flight/ControllerFly.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "targets/HoleInterstitial.h"
#include "platform/RewardedVideo.h"
#include "targets/TargetRules.h"

void HoleInterstitialTrigger::Start() { controller = ControllerFly::controller; }

void HoleInterstitialTrigger::OnTriggerEnter(Collider& other) {
  if (!TargetRules::IsPlayer(other) || !holeInterstitial) return;
  StartRoutine(holeInterstitial->MaterialLight());
}

void HoleInterstitialTrigger::OnTriggerStay(Collider& other) {
  if (!TargetRules::IsPlayer(other) || !TargetRules::InGame() || loadVideoFinish || !holeInterstitial) return;
  holeInterstitial->onLoadVideoUpdate = false;
  GameObject* player = TargetRules::PlayerObject(other, controller);
  if (player->layer() == TargetRules::kPlayerLayer) player->SetLayerRecursively(TargetRules::kPlayerInHoleLayer);
  if (!TargetRules::PlayerAtRest(controller)) return;
  // Set before the request, so later Stay calls return at the top while the video is pending.
  loadVideoFinish = true;
  // Number and colour are copied into the callback, which then needs neither this trigger nor the
  // hole when it runs.
  const int x = holeInterstitial->numberHole;
  const Color colour = TargetRules::MidColor(holeInterstitial->holeMeshRenderer);
  RewardedVideo::Show(gameObject(), [x, colour](bool completed) {
    // A video that was not watched to the end still ends the run, as the
    // disc's video sector does, instead of leaving the player held in the hole.
    if (completed)
      TargetRules::Finish(x, colour);
    else
      TargetRules::Finish(1, Color::White());
  });
  if (controller && controller->rb) controller->rb->isKinematic = true;
}

void HoleInterstitialTrigger::OnTriggerExit(Collider& other) {
  if (!TargetRules::IsPlayer(other)) return;
  GameObject* player = TargetRules::PlayerObject(other, controller);
  if (player->layer() != TargetRules::kPlayerInHoleLayer) return;
  // A player who rolls out before coming to rest lets the hole follow video availability again.
  if (holeInterstitial) holeInterstitial->onLoadVideoUpdate = true;
  player->SetLayerRecursively(TargetRules::kPlayerLayer);
}
