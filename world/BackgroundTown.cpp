/*
 * Moves a backdrop with its target, computing each position afresh from the height recorded in
 * Awake.
 */
#include "world/BackgroundTown.h"

#include "engine/GameObject.h"

void BackgroundTown::Awake() { ownY_ = transform()->position().y; }

void BackgroundTown::Update() {
  if (!target) return;
  const Vector3 t = target->transform.position();
  transform()->SetPosition(Vector3(t.x, ownY_, t.z) + offcet);
}
