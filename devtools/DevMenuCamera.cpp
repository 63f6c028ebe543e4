/*
 * Uses Follow::follow when no camera was assigned; UpdateOffset replaces the whole offset.
 */
#include "devtools/DevMenuCamera.h"

#include "flight/Follow.h"

void DevMenuCamera::OnEnable() {
  if (!cameraFollow) cameraFollow = Follow::follow;
}

void DevMenuCamera::UpdateOffset() {
  if (cameraFollow) cameraFollow->offcet = Vector3(posX, posY, posZ);
}
