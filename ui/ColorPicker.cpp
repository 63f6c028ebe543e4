/*
 * Keeps a colour as hue, saturation, value and alpha, converting to and from RGB where colours
 * enter or leave. A press starts a drag at once: OnBeginDrag decides between strip and square,
 * then Follow turns each pointer position into new components and notifies listeners. Draw uses
 * the same strip and gap proportions as Follow, so the two must change together or the markers
 * drift from the pointer.
 */
#include "ui/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/UiDrawContext.h"

Color ColorPicker::FromHsv(float h, float s, float v, float a) {
  h = h - std::floor(h);
  const float x = h * 6;
  // The remainder guards against rounding: a tiny negative hue can wrap to exactly 1, making x 6,
  // which must select sector 0. For hue 1/12 at full saturation and value, x is 0.5 and t is 0.5,
  // giving (1, 0.5, 0).
  const int i = static_cast<int>(x) % 6;
  const float f = x - std::floor(x);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, a};
    case 1: return {q, v, p, a};
    case 2: return {p, v, t, a};
    case 3: return {p, q, v, a};
    case 4: return {t, p, v, a};
    default: return {v, p, q, a};
  }
}

Vector3 ColorPicker::ToHsv(Color c) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  const float d = mx - mn;
  float h = 0;
  if (d > 1e-6f) {
    // Adding 6 before the remainder keeps reds that lean to blue positive: (1, 0, 0.5) gives -0.5,
    // then 5.5, so hue 0.917.
    if (mx == c.r) h = std::fmod((c.g - c.b) / d + 6, 6.0f);
    else if (mx == c.g) h = (c.b - c.r) / d + 2;
    else h = (c.r - c.g) / d + 4;
    h /= 6;
  }
  return {h, mx > 1e-6f ? d / mx : 0.0f, mx};
}

Color ColorPicker::pickedColor() const { return FromHsv(hue, saturation, value, alpha); }

void ColorPicker::SetColor(Color c, bool notify) {
  const Vector3 hsv = ToHsv(c);
  hue = hsv.x, saturation = hsv.y, value = hsv.z, alpha = c.a;
  if (notify) onValueChanged.Invoke(pickedColor());
}

void ColorPicker::OnBeginDrag(const PointerEvent& e) {
  RectTransform* r = rectTransform();
  const Vector2 local = r->CanvasToLocal(r->ScreenToCanvas(e.pressPosition));
  const float h = r->worldRect().height / std::max(1e-6f, std::abs(r->worldScale().y));
  // Decided once from the press position, so a drag that strays into the other part keeps changing
  // the one it began in.
  draggingHue_ = local.y < h * hueStripShare;
  Follow(e);
}

void ColorPicker::Follow(const PointerEvent& e) {
  RectTransform* r = rectTransform();
  const Vector2 size = r->worldRect().size() / glm::max(glm::abs(r->worldScale()), Vector2(1e-6f, 1e-6f));
  if (size.x <= 0 || size.y <= 0) return;
  const Vector2 local = r->CanvasToLocal(r->ScreenToCanvas(e.position));
  const float strip = size.y * hueStripShare, gap = strip * 0.4f;
  if (draggingHue_) {
    hue = std::clamp(local.x / size.x, 0.0f, 1.0f);
  } else {
    saturation = std::clamp(local.x / size.x, 0.0f, 1.0f);
    // With height 500 and share 0.16 the strip is 80 and the gap 32, so y 306 gives 194 / 388 =
    // 0.5; a press in the gap clamps to 0.
    value = std::clamp((local.y - strip - gap) / std::max(1.0f, size.y - strip - gap), 0.0f, 1.0f);
  }
  onValueChanged.Invoke(pickedColor());
}

void ColorPicker::Draw(UiDrawContext& ctx, const UiItem& item) const {
  const UiRect& r = item.rect->drawRect();
  const float strip = r.height * hueStripShare, gap = strip * 0.4f;
  ImDrawList* dl = ctx.list;
  const Color tint = item.tint;
  auto col = [&](Color c) { return UiDrawContext::Col(c, tint); };

  // Saturation/value square: white to the pure hue across, then black rising from the bottom.
  ImVec2 tl, br;
  ctx.Corners({r.x, r.y + strip + gap, r.width, r.height - strip - gap}, tl, br);
  const ImU32 pure = col(FromHsv(hue, 1, 1));
  dl->AddRectFilledMultiColor(tl, br, col(Color::White()), pure, pure, col(Color::White()));
  dl->AddRectFilledMultiColor(tl, br, col({0, 0, 0, 0}), col({0, 0, 0, 0}), col(Color::Black()), col(Color::Black()));
  const ImVec2 mark{tl.x + (br.x - tl.x) * saturation, br.y - (br.y - tl.y) * value};
  const float markR = std::max(4.0f, strip * 0.3f * ctx.k);
  dl->AddCircle(mark, markR, col(Color::White()), 20, 3);
  dl->AddCircle(mark, markR + 2, col({0, 0, 0, 0.6f}), 20, 1.5f);

  // Hue strip in six blended segments.
  ImVec2 htl, hbr;
  ctx.Corners({r.x, r.y, r.width, strip}, htl, hbr);
  for (int i = 0; i < 6; ++i) {
    const float x0 = htl.x + (hbr.x - htl.x) * static_cast<float>(i) / 6;
    const float x1 = htl.x + (hbr.x - htl.x) * static_cast<float>(i + 1) / 6;
    // The last segment ends at hue 1, which FromHsv wraps back to red.
    const ImU32 a = col(FromHsv(static_cast<float>(i) / 6, 1, 1)), b = col(FromHsv(static_cast<float>(i + 1) / 6, 1, 1));
    dl->AddRectFilledMultiColor({x0, htl.y}, {x1, hbr.y}, a, b, b, a);
  }
  const float hx = htl.x + (hbr.x - htl.x) * hue;
  dl->AddRect({hx - 4, htl.y - 3}, {hx + 4, hbr.y + 3}, col(Color::White()), 2, 0, 3);
}
