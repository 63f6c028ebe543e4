/*
 * Moves a wall along with its target in y and z, holding x fixed.
 */
#include "world/WorldWall.h"

#include "engine/GameObject.h"

void WorldWall::Awake() { ownX_ = transform()->position().x; }

void WorldWall::LateUpdate() {
  if (!target) return;
  const Vector3 t = target->transform.position();
  transform()->SetPosition(Vector3(ownX_, t.y, t.z) + offcet);
}
