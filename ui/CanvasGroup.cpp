/*
 * Links the group to its rectangle while enabled, clearing only its own link.
 */
#include "ui/CanvasGroup.h"

#include "ui/RectTransform.h"

void CanvasGroup::OnEnable() {
  rt_ = RectTransform::Require(gameObject());
  rt_->group_ = this;
}

void CanvasGroup::OnDisable() {
  if (rt_ && rt_->group_ == this) rt_->group_ = nullptr;
}
