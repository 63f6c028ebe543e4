/*
 * Stateless helpers that answer questions about the player and the run from a collider, the flight
 * controller and WorldGeneration::instance. A missing controller, renderer or material gives a
 * plain fallback: false, white or the collider's own object. Finish depends on InGame twice over,
 * to let only a running flight through and to know that the instance it then uses exists.
 */
#include "targets/TargetRules.h"

#include "engine/GameObject.h"
#include "flight/ControllerFly.h"
#include "game/GameTypes.h"
#include "game/WorldGeneration.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"

namespace TargetRules {

bool IsPlayer(const Collider& other) { return other.tag() == "Player"; }

GameObject* PlayerObject(const Collider& other, const ControllerFly* controller) {
  GameObject* own = other.gameObject();
  // A collider anywhere below the controller resolves to the controller's object, so different
  // body parts yield the same one.
  if (controller && own->transform.IsChildOf(controller->transform())) return controller->gameObject();
  return own;
}

bool InGame() { return WorldGeneration::instance && WorldGeneration::instance->state == GameState::Game; }

bool PlayerAtRest(const ControllerFly* controller) {
  return controller && controller->rb && IsAtRest(controller->rb->velocity);
}

Color MidColor(const Material* material) {
  if (!material || !material->HasProperty("_MidColor")) return Color::White();
  return material->GetColor("_MidColor");
}

Color MidColor(const MeshRenderer* renderer) {
  if (!renderer) return Color::White();
  return MidColor(renderer->sharedMaterial().get());
}

void Finish(int x, const Color& color) {
  // Only a flight in progress finishes; a late video answer after the run has
  // ended another way changes nothing.
  if (!InGame()) return;
  WorldGeneration::instance->LevelPassed(x, color);
}

}  // namespace TargetRules
