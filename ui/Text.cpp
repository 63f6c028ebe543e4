// Text drawing: lines broken at the rectangle's width when wrapping, each
// line placed by the alignment, a dark rim drawn under the letters.
#include "ui/Text.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "ui/Canvas.h"
#include "ui/Outline.h"
#include "ui/RectTransform.h"
#include "ui/UiDrawContext.h"

namespace {

// End of the line starting at `s`: a newline, or the wrap point.
const char* LineEnd(ImFont* font, float size, const char* s, const char* end, float wrapWidth) {
  if (wrapWidth > 0) {
    const char* e = font->CalcWordWrapPositionA(size / font->FontSize, s, end, wrapWidth);
    if (e == s && s < end) ++e;  // a single glyph wider than the line still advances
    const char* nl = static_cast<const char*>(memchr(s, '\n', static_cast<size_t>(e - s)));
    return nl ? nl : e;
  }
  const char* nl = static_cast<const char*>(memchr(s, '\n', static_cast<size_t>(end - s)));
  return nl ? nl : end;
}

// Start of the next line: past the newline, or past the blanks at a wrap.
const char* NextLine(const char* e, const char* end) {
  if (e < end && *e == '\n') return e + 1;
  while (e < end && (*e == ' ' || *e == '\t')) ++e;
  return e;
}

}  // namespace

void Text::Draw(UiDrawContext& ctx, const UiItem& item) const {
  if (text.empty()) return;
  const float size = fontSize * ctx.k * std::max(0.0f, item.rect->drawScale().y);
  if (size < 1.0f) return;
  ImFont* font = UiDrawContext::FontFor(size);
  if (!font) return;
  ImVec2 tl, br;
  ctx.Corners(item.rect->drawRect(), tl, br);
  const float width = br.x - tl.x, height = br.y - tl.y;
  const float wrapWidth = wrap ? std::max(1.0f, width) : 0.0f;
  const float lineH = size * lineSpacing;
  const char* begin = text.data();
  const char* end = begin + text.size();

  int lines = 0;
  for (const char* s = begin; s < end;) {
    s = NextLine(LineEnd(font, size, s, end, wrapWidth), end);
    ++lines;
  }
  if (end > begin && end[-1] == '\n') ++lines;
  const Vector2 align = AnchorFraction(alignment);
  const float blockH = lineH * static_cast<float>(lines - 1) + size;
  float y = tl.y + (height - blockH) * (1.0f - align.y);

  const ImU32 col = UiDrawContext::Col(color, item.tint);
  float rim = 0;
  ImU32 rimCol = 0;
  if (const Outline* o = item.rect->outline(); o && o->isActiveAndEnabled()) {
    rim = o->effectDistance * ctx.k;
    rimCol = UiDrawContext::Col(o->effectColor, item.tint);
  } else if (outline) {
    rim = outlineWidth * ctx.k;
    rimCol = UiDrawContext::Col(outlineColor, item.tint);
  }
  static constexpr float kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};

  for (const char* s = begin; s < end;) {
    const char* e = LineEnd(font, size, s, end, wrapWidth);
    const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, s, e).x;
    const ImVec2 pos{tl.x + (width - w) * align.x, y};
    if (rim > 0)
      for (const auto& d : kDirs) ctx.list->AddText(font, size, {pos.x + d[0] * rim, pos.y + d[1] * rim}, rimCol, s, e);
    ctx.list->AddText(font, size, pos, col, s, e);
    y += lineH;
    s = NextLine(e, end);
  }
}
