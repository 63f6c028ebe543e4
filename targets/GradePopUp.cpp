/*
 * Plays the pop-up as one routine, started by OnEnable, that ends by deactivating its own object,
 * so the next activation runs it afresh.
 */
#include "targets/GradePopUp.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void GradePopUp::OnEnable() {
  StopAllRoutines();
  StartRoutine(Pop());
}

Routine GradePopUp::Pop() {
  Transform* t = transform();
  float e = 0;
  while (e < growSeconds) {
    const float k = std::min(1.0f, e / growSeconds);
    // Up to the overshoot in the first 60 %, then back to 1.
    const float s = k < 0.6f ? gmath::Lerp(0.4f, overshoot, k / 0.6f) : gmath::Lerp(overshoot, 1.0f, (k - 0.6f) / 0.4f);
    t->SetLocalScale(Vector3(s, s, 1));
    co_await NextFrame();
    e += Time::deltaTime;
  }
  // The loop stops short of k = 1, so the exact rest scale is set here.
  t->SetLocalScale(Vector3(1, 1, 1));
  co_await WaitForSeconds(holdSeconds);
  gameObject()->SetActive(false);
}
