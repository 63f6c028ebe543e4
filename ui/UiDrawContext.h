#pragma once
// Drawing state shared by the widgets' Draw functions during one canvas
// draw: the ImGui draw list and the mapping from canvas units (origin
// bottom-left, y up) to ImGui points (origin top-left, y down). Internal to
// ui/*.cpp: it is the only ui header that sees ImGui.
#include <imgui.h>

#include "engine/MathTypes.h"
#include "ui/UiRect.h"

struct UiDrawContext {
  ImDrawList* list = nullptr;
  float k = 1;        ///< points per canvas unit
  float height = 0;   ///< canvas height in canvas units
  UiRect clip{};      ///< clip rectangle in force (canvas units)
  bool clipPushed = false;

  ImVec2 P(Vector2 c) const { return {c.x * k, (height - c.y) * k}; }
  /// Upper-left and lower-right corners in points.
  void Corners(const UiRect& r, ImVec2& tl, ImVec2& br) const {
    tl = P({r.x, r.yMax()});
    br = P({r.xMax(), r.y});
  }
  static ImU32 Col(Color c, Color tint) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a));
  }
  /// The atlas font closest to `points` (the smallest at least as large, else
  /// the largest); it is drawn scaled to the exact size.
  static ImFont* FontFor(float points);
  /// Makes `r` the clip rectangle (no-op when it already is).
  void SetClip(const UiRect& r);
  void EndClip();
};

// Shapes of the procedural icons (Image.cpp).
void DrawUiIcon(UiDrawContext& ctx, int icon, const UiRect& r, ImU32 col);
