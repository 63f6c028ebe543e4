// Image drawing: rounded faces with a lower edge, pictures, fill amounts,
// and the procedural icons.
#include "ui/Image.h"

#include <algorithm>
#include <cmath>

#include "ui/Canvas.h"
#include "ui/Outline.h"
#include "ui/RectTransform.h"
#include "ui/UiDrawContext.h"

namespace {

// Paints an Image into an ImGui draw list, working in pixels with y pointing down. Image::Draw
// takes the rectangle and tint from the layout pass, lays any outline down first, limits a partial
// fill with a clip rectangle or a radial fan, then picks one body: sweep, picture, icon, raised
// face or flat face. Icons go on to DrawUiIcon, which fits unit-square shapes into the same
// rectangle. Later shapes cover earlier ones, so the order of the draw calls is part of the look.
constexpr float kPi = 3.14159265f;

// Clockwise sweep from the top, as a fan of triangles reaching the edge of
// the rounded face (a round clock fills as a disc).
void DrawRadial(ImDrawList* dl, ImVec2 tl, ImVec2 br, float rounding, float amount, ImU32 col) {
  const ImVec2 c{(tl.x + br.x) * 0.5f, (tl.y + br.y) * 0.5f};
  const Vector2 half{(br.x - tl.x) * 0.5f, (br.y - tl.y) * 0.5f};
  // Angle 0 points up because y grows downwards, and growing angles turn clockwise: a = kPi / 2
  // gives (1, 0), the right-hand side.
  auto edge = [&](float a) {
    const Vector2 dir{std::sin(a), -std::cos(a)};
    const float t = RoundedBoxReach(half, rounding, dir);
    return ImVec2(c.x + dir.x * t, c.y + dir.y * t);
  };
  // Keeps steps near 5.6 degrees whatever the amount: 0.25 gives 16 segments over 90 degrees.
  // Slivers still get two.
  const int segments = std::max(2, static_cast<int>(std::ceil(64 * amount)));
  const float end = 2 * kPi * amount;
  ImVec2 prev = edge(0);
  for (int i = 1; i <= segments; ++i) {
    const ImVec2 next = edge(end * static_cast<float>(i) / static_cast<float>(segments));
    // Separate triangles from the centre, since a sweep past half a turn is not convex and could
    // not be one convex polygon.
    dl->AddTriangleFilled(c, prev, next, col);
    prev = next;
  }
}

// Scales red, green and blue only; alpha stays, so a faded icon's dark parts fade with it.
ImU32 Shade(ImU32 col, float f) {
  ImVec4 v = ImGui::ColorConvertU32ToFloat4(col);
  v.x *= f, v.y *= f, v.z *= f;
  return ImGui::ColorConvertFloat4ToU32(v);
}

ImU32 Lighten(ImU32 col, float f) {
  ImVec4 v = ImGui::ColorConvertU32ToFloat4(col);
  v.x += (1 - v.x) * f, v.y += (1 - v.y) * f, v.z += (1 - v.z) * f;
  return ImGui::ColorConvertFloat4ToU32(v);
}

}  // namespace

// The fallback darkens green most and blue least, so a white face gets an edge of (0.62, 0.58,
// 0.66). It keeps the face's alpha, so both fade together.
Color Image::EffectiveEdgeColor() const {
  if (edgeColor.a > 0) return edgeColor;
  return {color.r * 0.62f, color.g * 0.58f, color.b * 0.66f, color.a};
}

void Image::Draw(UiDrawContext& ctx, const UiItem& item) const {
  const UiRect& r = item.rect->drawRect();
  if (r.width <= 0 || r.height <= 0) return;
  ImDrawList* dl = ctx.list;
  ImVec2 tl, br;
  ctx.Corners(r, tl, br);
  // Canvas units become pixels through `ctx.k`, then the radius is capped at half the shorter
  // side: radius 40 at k = 0.5 is 20 px, but a box 30 px high gets 15.
  const float rounding = std::min(cornerRadius * ctx.k, std::min(br.x - tl.x, br.y - tl.y) * 0.5f);
  const ImU32 col = UiDrawContext::Col(color, item.tint);

  // The outline is a larger box under the body, so an opaque face leaves just a rim of width `d`.
  // Icons are left out because a box would not follow their shape. It comes before the fill
  // handling, so it surrounds the full rectangle even when the fill is partial or 0.
  if (const Outline* o = item.rect->outline(); o && o->isActiveAndEnabled() && icon == UiIcon::None) {
    const float d = o->effectDistance * ctx.k;
    dl->AddRectFilled({tl.x - d, tl.y - d}, {br.x + d, br.y + d}, UiDrawContext::Col(o->effectColor, item.tint),
                      rounding > 0 ? rounding + d : 0);
  }

  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  bool clipped = false;
  // Straight fills clip the finished drawing instead of shrinking it, so corners and pictures keep
  // their full-size shape. For a 200 px wide box, 0.25 shows the left 50 px, or the right 50 px
  // when reversed.
  if (amount < 1 && fillMethod != FillMethod::Radial360) {
    ImVec2 a = tl, b = br;
    if (fillMethod == FillMethod::Horizontal) {
      const float w = (br.x - tl.x) * amount;
      if (fillReversed) a.x = br.x - w; else b.x = tl.x + w;
    } else {
      const float h = (br.y - tl.y) * amount;
      // With y down, a fill from the bottom moves the top of the clip and a reversed one moves its
      // bottom.
      if (fillReversed) b.y = tl.y + h; else a.y = br.y - h;
    }
    // `true` intersects with the clip already in force, so the fill cannot draw outside an
    // enclosing mask.
    dl->PushClipRect(a, b, true);
    clipped = true;
  }

  // The order of these branches sets precedence: a texture wins over an icon, and an icon over the
  // raised edge. The sweep is a single flat colour without the lower edge.
  if (amount < 1 && fillMethod == FillMethod::Radial360 && icon == UiIcon::None && !texture) {
    DrawRadial(dl, tl, br, rounding, amount, col);
  } else if (texture) {
    dl->AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(texture)), tl, br, {0, 0}, {1, 1}, col,
                        rounding);
  } else if (icon != UiIcon::None) {
    DrawUiIcon(ctx, static_cast<int>(icon), r, col);
  } else if (edgeDepth > 0) {
    // The cap leaves the face at least half the height. The edge fills the whole box first and the
    // shorter face covers it, leaving the edge visible along the bottom.
    const float depth = std::min(edgeDepth * ctx.k, (br.y - tl.y) * 0.5f);
    dl->AddRectFilled(tl, br, UiDrawContext::Col(EffectiveEdgeColor(), item.tint), rounding);
    dl->AddRectFilled(tl, {br.x, br.y - depth}, col, rounding);
    // A soft highlight along the top of the face gives the button its volume.
    const float hl = std::clamp((br.y - tl.y - depth) * 0.12f, 1.0f, 12.0f * ctx.k);
    dl->AddRectFilled({tl.x + rounding * 0.6f, tl.y + hl * 0.5f}, {br.x - rounding * 0.6f, tl.y + hl * 1.5f},
                      UiDrawContext::Col({1, 1, 1, 0.18f * color.a}, item.tint), hl * 0.5f);
  } else {
    dl->AddRectFilled(tl, br, col, rounding);
  }
  // Must balance the push above; the early returns all come before it.
  if (clipped) dl->PopClipRect();
}

// Icons are laid out in a unit square (x right, y down), centred in the
// rectangle at its shorter side.
void DrawUiIcon(UiDrawContext& ctx, int icon, const UiRect& r, ImU32 col) {
  ImDrawList* dl = ctx.list;
  ImVec2 tl, br;
  ctx.Corners(r, tl, br);
  const float s = std::min(br.x - tl.x, br.y - tl.y);
  // Centres the square: a 200 x 100 px rectangle gives s = 100 and an origin 50 px in from the
  // left.
  const ImVec2 o{(tl.x + br.x - s) * 0.5f, (tl.y + br.y - s) * 0.5f};
  auto P = [&](float x, float y) { return ImVec2(o.x + x * s, o.y + y * s); };
  // Strokes scale with the icon but stay at least 1.5 px wide, so small icons remain readable.
  const float line = std::max(1.5f, s * 0.12f);
  const ImU32 dark = Shade(col, 0.55f);
  const ImU32 light = ImGui::GetColorU32(ImVec4(1, 1, 1, ImGui::ColorConvertU32ToFloat4(col).w * 0.55f));

  switch (static_cast<UiIcon>(icon)) {
    case UiIcon::None:
      break;
    case UiIcon::Gem: {
      const ImVec2 outer[] = {P(0.5f, 0.9f), P(0.08f, 0.38f), P(0.28f, 0.12f), P(0.72f, 0.12f), P(0.92f, 0.38f)};
      dl->AddConvexPolyFilled(outer, 5, col);
      const ImVec2 band[] = {P(0.08f, 0.38f), P(0.28f, 0.12f), P(0.72f, 0.12f), P(0.92f, 0.38f)};
      dl->AddConvexPolyFilled(band, 4, Lighten(col, 0.3f));
      dl->AddTriangleFilled(P(0.28f, 0.12f), P(0.5f, 0.38f), P(0.08f, 0.38f), light);
      dl->AddTriangleFilled(P(0.5f, 0.9f), P(0.5f, 0.38f), P(0.92f, 0.38f), dark);
      break;
    }
    case UiIcon::Video:
      dl->AddRectFilled(P(0.06f, 0.26f), P(0.66f, 0.74f), col, s * 0.08f);
      dl->AddTriangleFilled(P(0.62f, 0.5f), P(0.94f, 0.26f), P(0.94f, 0.74f), col);
      dl->AddTriangleFilled(P(0.28f, 0.38f), P(0.46f, 0.5f), P(0.28f, 0.62f), dark);
      break;
    case UiIcon::Lock:
      // With y down, kPi to 2 * kPi runs over the top. The two lines carry the ends down to 0.5,
      // past the body's top at 0.48, so no gap shows.
      dl->PathArcTo(P(0.5f, 0.42f), s * 0.2f, kPi, 2 * kPi, 16);
      dl->PathStroke(col, 0, line);
      dl->AddLine(P(0.3f, 0.42f), P(0.3f, 0.5f), col, line);
      dl->AddLine(P(0.7f, 0.42f), P(0.7f, 0.5f), col, line);
      dl->AddRectFilled(P(0.18f, 0.48f), P(0.82f, 0.92f), col, s * 0.08f);
      dl->AddCircleFilled(P(0.5f, 0.66f), s * 0.07f, dark);
      dl->AddRectFilled(P(0.47f, 0.68f), P(0.53f, 0.8f), dark);
      break;
    case UiIcon::Gear:
      for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        const float ca = std::cos(a), sa = std::sin(a), w = 0.1f;
        // Each tooth spans radius 0.3 to 0.46. Its root corners lie about 0.316 out, so the 0.33
        // disc drawn next hides them.
        const ImVec2 q[] = {P(0.5f + ca * 0.3f - sa * w, 0.5f + sa * 0.3f + ca * w),
                            P(0.5f + ca * 0.46f - sa * w, 0.5f + sa * 0.46f + ca * w),
                            P(0.5f + ca * 0.46f + sa * w, 0.5f + sa * 0.46f - ca * w),
                            P(0.5f + ca * 0.3f + sa * w, 0.5f + sa * 0.3f - ca * w)};
        dl->AddConvexPolyFilled(q, 4, col);
      }
      dl->AddCircleFilled(P(0.5f, 0.5f), s * 0.33f, col, 24);
      dl->AddCircleFilled(P(0.5f, 0.5f), s * 0.13f, dark, 16);
      break;
    case UiIcon::Check: {
      const ImVec2 pts[] = {P(0.16f, 0.52f), P(0.4f, 0.76f), P(0.86f, 0.26f)};
      dl->AddPolyline(pts, 3, col, 0, line * 1.3f);
      break;
    }
    case UiIcon::Close:
      dl->AddLine(P(0.2f, 0.2f), P(0.8f, 0.8f), col, line * 1.3f);
      dl->AddLine(P(0.8f, 0.2f), P(0.2f, 0.8f), col, line * 1.3f);
      break;
    case UiIcon::ArrowLeft:
    case UiIcon::ArrowRight: {
      const bool right = static_cast<UiIcon>(icon) == UiIcon::ArrowRight;
      // The two directions mirror each other about x = 0.5.
      const float x0 = right ? 0.34f : 0.66f, x1 = right ? 0.68f : 0.32f;
      const ImVec2 pts[] = {P(x0, 0.16f), P(x1, 0.5f), P(x0, 0.84f)};
      dl->AddPolyline(pts, 3, col, 0, line * 1.4f);
      break;
    }
    case UiIcon::Star: {
      ImVec2 outer[5], inner[5];
      for (int i = 0; i < 5; ++i) {
        const float a = -kPi / 2 + static_cast<float>(i) * 2 * kPi / 5;
        // Each notch sits 36 degrees past its tip. The centre at y = 0.54 evens the margins, as
        // the lower tips reach down less far than the top one reaches up.
        const float b = a + kPi / 5;
        outer[i] = P(0.5f + 0.46f * std::cos(a), 0.54f + 0.46f * std::sin(a));
        inner[i] = P(0.5f + 0.19f * std::cos(b), 0.54f + 0.19f * std::sin(b));
      }
      dl->AddConvexPolyFilled(inner, 5, col);
      // A star is not convex, so it is an inner pentagon plus five tips. Tip i stands between
      // notches i - 1 and i; adding 4 modulo 5 wraps tip 0 to notch 4.
      for (int i = 0; i < 5; ++i) dl->AddTriangleFilled(inner[(i + 4) % 5], outer[i], inner[i], col);
      break;
    }
    case UiIcon::Play:
      dl->AddTriangleFilled(P(0.24f, 0.14f), P(0.86f, 0.5f), P(0.24f, 0.86f), col);
      break;
    case UiIcon::Pause:
      dl->AddRectFilled(P(0.22f, 0.16f), P(0.42f, 0.84f), col, s * 0.04f);
      dl->AddRectFilled(P(0.58f, 0.16f), P(0.78f, 0.84f), col, s * 0.04f);
      break;
    case UiIcon::Hand:
      dl->AddRectFilled(P(0.38f, 0.06f), P(0.56f, 0.56f), col, s * 0.09f);
      dl->AddRectFilled(P(0.26f, 0.42f), P(0.8f, 0.94f), col, s * 0.16f);
      break;
    case UiIcon::Cart: {
      const ImVec2 basket[] = {P(0.1f, 0.22f), P(0.9f, 0.22f), P(0.78f, 0.62f), P(0.22f, 0.62f)};
      dl->AddConvexPolyFilled(basket, 4, col);
      dl->AddCircleFilled(P(0.32f, 0.8f), s * 0.1f, col, 16);
      dl->AddCircleFilled(P(0.7f, 0.8f), s * 0.1f, col, 16);
      break;
    }
    case UiIcon::Vibration:
      dl->AddRectFilled(P(0.32f, 0.1f), P(0.68f, 0.9f), col, s * 0.08f);
      dl->AddRectFilled(P(0.38f, 0.18f), P(0.62f, 0.76f), dark, s * 0.03f);
      for (float side : {-1.0f, 1.0f}) {
        const float x = 0.5f + side * 0.3f, x2 = 0.5f + side * 0.42f;
        dl->AddLine(P(x, 0.3f), P(x, 0.7f), col, line * 0.6f);
        dl->AddLine(P(x2, 0.38f), P(x2, 0.62f), col, line * 0.6f);
      }
      break;
    case UiIcon::Sound: {
      // A speaker with two sound waves.
      dl->AddRectFilled(P(0.1f, 0.38f), P(0.28f, 0.62f), col, s * 0.03f);
      const ImVec2 cone[] = {P(0.24f, 0.38f), P(0.52f, 0.14f), P(0.52f, 0.86f), P(0.24f, 0.62f)};
      dl->AddConvexPolyFilled(cone, 4, col);
      // This `r` is a radius in icon units and hides the rectangle parameter; `P` and `s` are
      // already computed, so they are unaffected.
      for (float r : {0.18f, 0.32f}) {
        dl->PathArcTo(P(0.54f, 0.5f), s * r, -kPi * 0.3f, kPi * 0.3f, 12);
        dl->PathStroke(col, 0, line * 0.7f);
      }
      break;
    }
    case UiIcon::Launch: {
      // A thick arrow rising to the upper right: the launch.
      const ImVec2 head[] = {P(0.88f, 0.12f), P(0.82f, 0.56f), P(0.44f, 0.18f)};
      dl->AddTriangleFilled(head[0], head[1], head[2], col);
      // The shaft starts just inside the head, so the two join without a gap.
      dl->AddLine(P(0.66f, 0.34f), P(0.16f, 0.84f), col, line * 1.6f);
      break;
    }
    case UiIcon::Wing: {
      // A spread wing of three feathers over a rising stroke: lift.
      for (int i = 0; i < 3; ++i) {
        const float k = static_cast<float>(i) * 0.17f;
        const ImVec2 feather[] = {P(0.14f, 0.7f), P(0.5f + k, 0.18f + k * 0.6f), P(0.62f + k, 0.3f + k * 0.7f),
                                  P(0.3f, 0.78f)};
        // The feathers overlap near their shared root; the middle one's full colour sets it apart
        // from its darker neighbours.
        dl->AddConvexPolyFilled(feather, 4, i == 1 ? col : Shade(col, 0.85f));
      }
      break;
    }
    case UiIcon::Bounce: {
      // A ball over the ground with its hop drawn as an arc.
      dl->AddCircleFilled(P(0.66f, 0.34f), s * 0.16f, col, 20);
      // Runs from just above the ground on the left, over the top, and stops short of the ball.
      dl->PathArcTo(P(0.5f, 0.86f), s * 0.34f, kPi * 1.05f, kPi * 1.6f, 12);
      dl->PathStroke(col, 0, line * 0.7f);
      dl->AddLine(P(0.08f, 0.88f), P(0.92f, 0.88f), col, line * 0.8f);
      break;
    }
  }
}
