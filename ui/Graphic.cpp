/*
 * Registers the graphic with its rectangle while enabled; disabling clears the link if it is still
 * its own.
 */
#include "ui/Graphic.h"

#include "ui/RectTransform.h"

RectTransform* Graphic::rectTransform() {
  if (!rt_) rt_ = RectTransform::Require(gameObject());
  return rt_;
}

void Graphic::OnEnable() { rectTransform()->graphic_ = this; }

void Graphic::OnDisable() {
  if (rt_ && rt_->graphic_ == this) rt_->graphic_ = nullptr;
}
