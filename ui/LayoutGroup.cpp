/*
 * Measures the shown children in one pass and writes their places in a second. While enabled, the
 * group is registered on its object's RectTransform, and Arrange works from the size it is handed
 * for that object. Both passes must skip the same children, or the count and the positions
 * disagree.
 */
#include "ui/LayoutGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "ui/RectTransform.h"

void LayoutGroup::OnEnable() {
  rt_ = RectTransform::Require(gameObject());
  rt_->layout_ = this;
}

void LayoutGroup::OnDisable() {
  // Another group may have registered since, so only this group's own entry is cleared.
  if (rt_ && rt_->layout_ == this) rt_->layout_ = nullptr;
}

void LayoutGroup::Arrange(Vector2 size) {
  // Work along the main axis (a) and the cross axis (c) so one routine serves rows and columns.
  const int a = horizontal_ ? 0 : 1, c = 1 - a;
  const Vector2 align = AnchorFraction(childAlignment);
  const Vector2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  const Vector2 start{padding.left, padding.bottom};
  const bool controlMain = horizontal_ ? childControlWidth : childControlHeight;
  const bool controlCross = horizontal_ ? childControlHeight : childControlWidth;
  const bool expandMain = horizontal_ ? childForceExpandWidth : childForceExpandHeight;
  const bool expandCross = horizontal_ ? childForceExpandHeight : childForceExpandWidth;

  const auto& children = gameObject()->transform.children();
  int n = 0;
  float used = 0;
  for (Transform* t : children) {
    if (!t->gameObject()->activeSelf()) continue;
    if (RectTransform* r = RectTransform::Of(t->gameObject())) {
      ++n;
      used += r->sizeDelta[a];
    }
  }
  if (n == 0) return;
  const float gaps = spacing * static_cast<float>(n - 1);
  const float free = inner[a] - gaps;
  // With an inner width of 320, three children and spacing 10, 300 is free and each slot is 100
  // wide; a centred child that keeps its width of 60 starts 20 into its slot.
  const float shared = free / static_cast<float>(n);
  // Without expansion the block of children sits in the inner room by the alignment.
  const float total = (controlMain && expandMain) ? free + gaps : (expandMain ? free + gaps : used + gaps);
  // Rows run left to right; columns run top to bottom.
  float cursor = horizontal_ ? start[a] + (inner[a] - total) * align[a]
                             : start[a] + inner[a] - (inner[a] - total) * (1 - align[a]);

  for (Transform* t : children) {
    if (!t->gameObject()->activeSelf()) continue;
    RectTransform* r = RectTransform::Of(t->gameObject());
    if (!r) continue;
    Vector2 s = r->sizeDelta;
    float slot = s[a];
    if (controlMain && expandMain) s[a] = slot = shared;
    else if (expandMain) slot = shared;
    if (controlCross && expandCross) s[c] = inner[c];
    s = glm::max(s, Vector2(0, 0));

    Vector2 lowerLeft;
    const float offsetInSlot = (slot - s[a]) * (horizontal_ ? align[a] : 1 - align[a]);
    if (horizontal_) {
      lowerLeft[a] = cursor + offsetInSlot;
      cursor += slot + spacing;
    } else {
      // In a column the cursor is the slot's top edge, so the child's height comes off to reach
      // its lower edge.
      lowerLeft[a] = cursor - offsetInSlot - s[a];
      cursor -= slot + spacing;
    }
    lowerLeft[c] = start[c] + (inner[c] - s[c]) * align[c];

    r->anchorMin = r->anchorMax = {0, 0};
    if (controlMain || controlCross) r->sizeDelta = s;
    // anchoredPosition places the pivot, not the corner, hence the pivot's share of the size.
    r->anchoredPosition = lowerLeft + s * r->pivot;
  }
}
