/*
 * Tracks whether a widget is held and turns that into a change of size. The pointer handlers only
 * set a flag, and Update then moves the rectangle's visualScale toward the matching target. Update
 * reads the cached rt_ without looking it up, so OnEnable, which fills it, has to run first.
 */
#include "ui/Selectable.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"

RectTransform* Selectable::rectTransform() {
  if (!rt_) rt_ = RectTransform::Require(gameObject());
  return rt_;
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &gameObject()->transform; t; t = t->parent()) {
    const RectTransform* r = RectTransform::Of(t->gameObject());
    if (r && r->canvasGroup() && !r->canvasGroup()->interactable) return false;
  }
  return true;
}

void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Selectable::Update() {
  RectTransform* r = rt_;
  if (!r) return;
  const float target = pressed_ ? pressedScale : 1.0f;
  if (r->visualScale == target) return;
  // Eases by real time, so the look stays quick in the game's slow motion.
  const float k = 1.0f - std::exp(-scaleSharpness * Time::unscaledDeltaTime);
  r->visualScale += (target - r->visualScale) * k;
  // Easing alone only creeps toward the target; landing exactly on it lets the equality test above
  // end the work.
  if (std::abs(r->visualScale - target) < 0.002f) r->visualScale = target;
}

void Selectable::OnEnable() { rectTransform()->selectable_ = this; }

void Selectable::OnDisable() {
  pressed_ = false;
  if (rt_) {
    rt_->visualScale = 1.0f;
    // Another widget may have registered on this rectangle since, so only the own entry is
    // cleared.
    if (rt_->selectable_ == this) rt_->selectable_ = nullptr;
  }
}
