#include "targets/HoleTarget.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "flight/ControllerFly.h"
#include "physics/Collider.h"
#include "targets/LightFlash.h"
#include "targets/TargetRules.h"

// A boundary belongs to the inner of its two rings: at s = 1, 14.5 is ring 1 and 14.6 is ring 2.
// An x-scale of 46 gives s = 2 and radii of 3.8, 29 and 54.
int HoleTarget::RingAt(float d, float s) {
  if (d > kMiddle * s && d <= kOuter * s) return 2;
  if (d > kInner * s && d <= kMiddle * s) return 1;
  if (d >= 0 && d <= kInner * s) return 0;
  return -1;
}

Routine HoleTarget::MaterialLight(int ring) {
  if (ring < 0 || ring >= static_cast<int>(zonesX.size())) return Routine();
  return LightFlash(zonesX[static_cast<size_t>(ring)].meshRenderer2, &lightMaterial);
}

void HoleTarget::Start() {
  controllerFly = ControllerFly::controller;
  // Three decoration children sit on the target's surface; lift them off it a
  // touch so they never flicker against it.
  Transform* t = transform();
  for (int i : {10, 11, 13}) {
    if (i >= t->childCount()) continue;
    Transform* c = t->GetChild(i);
    c->SetLocalPosition(c->localPosition + c->localRotation * Vector3(0, 0, 0.005f));
  }
}

void HoleTarget::OnTriggerStay(Collider& other) {
  if (!TargetRules::IsPlayer(other) || !controllerFly || !center) return;
  GameObject* player = controllerFly->gameObject();
  if (TargetRules::PlayerObject(other, controllerFly) != player) return;
  const Vector3 c = center->transform.position(), p = player->transform.position();
  // Across the ground: a character resting on the drawn inner disc has its
  // centre above the ring floor, and still rests on the inner ring.
  const float d = glm::distance(Vector2(c.x, c.z), Vector2(p.x, p.z));
  const float h = std::abs(c.y - p.y);
  if (!(h < kHeightLimit)) return;
  const float s = transform()->localScale.x / kReferenceScale;
  const int ring = RingAt(d, s);
  if (ring >= 0) {
    if (ring != id) {
      // An interrupted flash stays where it was; the new ring flashes from the start.
      StopAllRoutines();
      StartRoutine(MaterialLight(ring));
    }
    id = ring;
  }
  Log::Error("HoleTarget distance {} ring {}", d, id);
  if (!TargetRules::InGame() || !TargetRules::PlayerAtRest(controllerFly)) return;
  if (id < 0 || id >= static_cast<int>(zonesX.size())) return;
  const Zones& z = zonesX[static_cast<size_t>(id)];
  TargetRules::Finish(z.x, TargetRules::MidColor(z.meshRenderer));
}
