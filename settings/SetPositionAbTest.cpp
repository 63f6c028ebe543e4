/*
 * Copies the first listed transform's placement onto this object, once, in Start. The size is
 * copied as local scale, so differently scaled parents still give different sizes.
 */
#include "settings/SetPositionAbTest.h"

#include "engine/Transform.h"

void SetPositionAbTest::Start() {
  if (positions.empty() || !positions.front()) return;
  const Transform& from = *positions.front();
  transform()->SetPosition(from.position());
  transform()->SetRotation(from.rotation());
  transform()->SetLocalScale(from.localScale);
}
