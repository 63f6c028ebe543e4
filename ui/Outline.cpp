/*
 * Registers an outline on its object's RectTransform while it is enabled.
 */
#include "ui/Outline.h"

#include "ui/RectTransform.h"

void Outline::OnEnable() {
  rt_ = RectTransform::Require(gameObject());
  rt_->outline_ = this;
}

void Outline::OnDisable() {
  if (rt_ && rt_->outline_ == this) rt_->outline_ = nullptr;
}
