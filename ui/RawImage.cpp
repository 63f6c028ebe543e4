/*
 * Fills the item's laid-out rectangle with the texture, or with a flat rounded box while there is
 * no texture name to draw from.
 */
#include "ui/RawImage.h"

#include <algorithm>

#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/UiDrawContext.h"

void RawImage::Draw(UiDrawContext& ctx, const UiItem& item) const {
  const UiRect& r = item.rect->drawRect();
  if (r.width <= 0 || r.height <= 0) return;
  ImVec2 tl, br;
  ctx.Corners(r, tl, br);
  if (!texture || !texture->textureName()) {
    const ImU32 col = UiDrawContext::Col(placeholderColor, item.tint);
    // Capped at half the shorter side, in points: a scaled radius of 30 on a 100 by 40 box becomes
    // 20.
    const float rounding = std::min(cornerRadius * ctx.k, std::min(br.x - tl.x, br.y - tl.y) * 0.5f);
    ctx.list->AddRectFilled(tl, br, col, rounding);
    return;
  }
  const ImU32 col = UiDrawContext::Col(color, item.tint);
  // Offscreen images keep their rows from the bottom: flip them upright.
  ctx.list->AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(texture->textureName())), tl, br, {0, 1},
                     {1, 0}, col);
}
