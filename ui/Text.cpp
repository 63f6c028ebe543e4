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

// Walks the lines of `t` laid in the box `tl`..`br` (y down) at `size`:
// `line(x, y, width, s, e)` for each, with the left and top of its letters.
template <class LineFn>
void ForEachLine(const Text& t, ImFont* font, float size, ImVec2 tl, ImVec2 br, LineFn&& line) {
  const float width = br.x - tl.x, height = br.y - tl.y;
  const float wrapWidth = t.wrap ? std::max(1.0f, width) : 0.0f;
  const float lineH = size * t.lineSpacing;
  const char* begin = t.text.data();
  const char* end = begin + t.text.size();

  int lines = 0;
  for (const char* s = begin; s < end;) {
    s = NextLine(LineEnd(font, size, s, end, wrapWidth), end);
    ++lines;
  }
  if (end > begin && end[-1] == '\n') ++lines;
  const Vector2 align = AnchorFraction(t.alignment);
  const float blockH = lineH * static_cast<float>(lines - 1) + size;
  float y = tl.y + (height - blockH) * (1.0f - align.y);
  for (const char* s = begin; s < end;) {
    const char* e = LineEnd(font, size, s, end, wrapWidth);
    const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, s, e).x;
    line(tl.x + (width - w) * align.x, y, w, s, e);
    y += lineH;
    s = NextLine(e, end);
  }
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

  ForEachLine(*this, font, size, tl, br, [&](float x, float y, float, const char* s, const char* e) {
    if (rim > 0)
      for (const auto& d : kDirs) ctx.list->AddText(font, size, {x + d[0] * rim, y + d[1] * rim}, rimCol, s, e);
    ctx.list->AddText(font, size, {x, y}, col, s, e);
  });
}

bool Text::LetterRect(UiRect& out) const {
  if (text.empty() || !ImGui::GetCurrentContext() || !ImGui::GetIO().Fonts->IsBuilt()) return false;
  RectTransform* rt = const_cast<Text*>(this)->rectTransform();
  if (!rt) return false;
  const float size = fontSize * std::max(0.0f, rt->drawScale().y);
  ImFont* font = UiDrawContext::FontFor(size);
  if (!font || size <= 0.0f) return false;
  // Canvas units with y flipped: the layout runs as the drawing does at one point per unit.
  const UiRect& r = rt->drawRect();
  const ImVec2 tl{r.x, -r.yMax()}, br{r.xMax(), -r.y};
  float left = FLT_MAX, right = -FLT_MAX, top = FLT_MAX, bottom = -FLT_MAX;
  ForEachLine(*this, font, size, tl, br, [&](float x, float y, float w, const char* s, const char* e) {
    if (s == e) return;
    left = std::min(left, x);
    right = std::max(right, x + w);
    top = std::min(top, y);
    bottom = std::max(bottom, y + size);
  });
  if (left > right) return false;
  out = UiRect{left, -bottom, right - left, bottom - top};
  return true;
}
