/*
 * Compares the world's state every frame; without a WorldGeneration instance the target is hidden.
 */
#include "game/StateVisibility.h"

#include "engine/GameObject.h"
#include "game/WorldGeneration.h"

void StateVisibility::Update() {
  if (!target) return;
  const bool want = WorldGeneration::instance && WorldGeneration::instance->state == state;
  if (target->activeSelf() != want) target->SetActive(want);
}
