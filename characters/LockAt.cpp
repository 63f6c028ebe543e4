#include "characters/LockAt.h"

#include "engine/Transform.h"
#include "render/Camera.h"

void LockAt::LateUpdate() {
  if (!Camera::main) return;
  // LookAt keeps the facing when the target is on the object.
  transform()->LookAt(Camera::main->transform()->position());
}
