/*
 * Registers a clipping mask on its object's RectTransform while it is enabled.
 */
#include "ui/RectMask.h"

#include "ui/RectTransform.h"

void RectMask::OnEnable() {
  rt_ = RectTransform::Require(gameObject());
  rt_->mask_ = this;
}

void RectMask::OnDisable() {
  if (rt_ && rt_->mask_ == this) rt_->mask_ = nullptr;
}
