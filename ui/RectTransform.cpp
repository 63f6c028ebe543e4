/*
 * Converts between a rectangle's corners, its stored fields and canvas space. rect() works from
 * the current fields, while the pointer conversions use the canvas, scale and rectangle cached by
 * the last layout pass.
 */
#include "ui/RectTransform.h"

#include "engine/GameObject.h"
#include "ui/Canvas.h"

void RectTransform::SetOffsetMin(Vector2 value) {
  // Moving the left edge by 20 with a centred pivot makes the size 20 less and shifts the pivot by
  // 10, which leaves the right edge in place.
  const Vector2 d = value - offsetMin();
  sizeDelta -= d;
  anchoredPosition += d * (Vector2(1, 1) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 d = value - offsetMax();
  sizeDelta += d;
  anchoredPosition += d * pivot;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

UiRect RectTransform::rect() const {
  Vector2 size;
  if (ownCanvas_) {
    size = ownCanvas_->size();
  } else {
    // The recursion ends at a canvas root or at an object whose parent has no RectTransform; there
    // sizeDelta is the size.
    const Transform* p = gameObject()->transform.parent();
    const RectTransform* prt = p ? Of(p->gameObject()) : nullptr;
    size = prt ? SizeIn(prt->rect().size()) : sizeDelta;
  }
  size = glm::max(size, Vector2(0, 0));
  return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Vector2 RectTransform::ScreenToCanvas(Vector2 pixels) const {
  return canvas_ ? pixels / canvas_->scaleFactor() : pixels;
}

Vector2 RectTransform::CanvasToLocal(Vector2 p) const {
  // The lower limit keeps the division finite for an object scaled to zero.
  const Vector2 s = glm::max(glm::abs(worldScale_), Vector2(1e-6f, 1e-6f));
  return (p - worldRect_.min()) / s;
}

RectTransform* RectTransform::Of(const GameObject* obj) {
  if (!obj) return nullptr;
  const auto& cs = obj->components();
  if (!cs.empty())
    if (auto* rt = dynamic_cast<RectTransform*>(cs.front().get())) return rt;
  return obj->GetComponent<RectTransform>();
}

RectTransform* RectTransform::Require(GameObject* obj) {
  if (RectTransform* rt = Of(obj)) return rt;
  return obj->AddComponent<RectTransform>();
}
