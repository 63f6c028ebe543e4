#include "game/RecordPlane.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "flight/ControllerFly.h"
#include "game/WorldGeneration.h"

void RecordPlane::Start() {
  if (ControllerFly::controller) controller = ControllerFly::controller;
  const auto& children = transform()->children();
  if (!children.empty()) plane = children.front()->gameObject();
}

void RecordPlane::SetRecord(Vector3 position) {
  onEnableRecord = true;
  transform()->SetPosition(Vector3(0, position.y, position.z));
}

void RecordPlane::LateUpdate() {
  const bool inGame = WorldGeneration::instance && WorldGeneration::instance->state == GameState::Game;
  // The label is a figure of the flight: under an end panel only the panel's show.
  if (text && text->gameObject()->activeSelf() != inGame) text->gameObject()->SetActive(inGame);
  if (!onEnableRecord && !inGame) return;
  if (!controller) return;
  // Placed by the character as drawn, so the marker slides along smoothly.
  const Vector3 character = controller->transform()->drawnPosition();
  const Vector3 own = transform()->position();
  if (plane && !plane->activeSelf() && inGame && glm::distance(character, own) < kShowDistance)
    plane->SetActive(true);  // stays shown for the rest of the scene load
  transform()->SetPosition(Vector3(character.x, own.y, own.z));
  if (text)
    text->SetLocalPosition(Vector3(0, std::clamp(character.y + 13.0f, minAndMaxPosY.x, minAndMaxPosY.y), -1.0f));
}
