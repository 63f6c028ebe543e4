/*
 * Turns world labels into screen boxes, drops those that must give way, and returns the rest ready
 * to draw. The shorter Place gathers covered areas from the interface provider and the registered
 * LabelKeepOut boxes, then hands them to the longer one, which measures, culls, sorts by depth and
 * claims space. Both work in file-level buffers, so calls must not overlap.
 */
#include "render/LabelLayout.h"

#include <algorithm>

#include "render/Camera.h"
#include "render/LabelKeepOut.h"
#include "render/RenderRegistry.h"
#include "render/TextLabel.h"

namespace {

// Bold digits and capitals run a little over half their line height wide.
Vector2 EstimateSize(const TextLabel& label, float pixelSize) {
  // Three letters at 20 pixels come to 37.2 by 20.
  return {0.62f * pixelSize * static_cast<float>(label.text.size()), pixelSize};
}

std::vector<ScreenBox> gInterface;  // reused every frame
std::vector<ScreenBox> gTaken;

}  // namespace

void LabelLayout::Place(const Camera& camera, const std::vector<TextLabel*>& labels, Measure measure,
                        std::vector<PlacedLabel>& out) {
  gInterface.clear();
  if (interfaceAreas) interfaceAreas(gInterface);
  for (const LabelKeepOut* k : RenderRegistry::labelKeepOuts) {
    ScreenBox b;
    if (k->ScreenArea(camera, b)) gInterface.push_back(b);
  }
  Place(camera, labels, gInterface, measure, out);
}

void LabelLayout::Place(const Camera& camera, const std::vector<TextLabel*>& labels,
                        const std::vector<ScreenBox>& interface, Measure measure, std::vector<PlacedLabel>& out) {
  out.clear();
  if (!measure) measure = EstimateSize;
  const ScreenBox view{Vector2(0), Vector2(static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight()))};
  for (TextLabel* l : labels) {
    Vector3 c;
    float px;
    if (!l->ScreenPlacement(camera, c, px)) continue;
    PlacedLabel p;
    p.label = l;
    p.centre = Vector2(c.x, c.y);
    p.depth = c.z;
    p.pixelSize = px;
    p.alpha = l->DrawnAlpha(c.z);
    const Vector2 half = measure(*l, px) * 0.5f;
    p.box = {p.centre - half, p.centre + half};
    if (!p.box.Overlaps(view)) continue;  // wholly beside the view
    out.push_back(p);
  }
  // The nearer first claim their place; a label that keeps clear and finds
  // its place taken, or under the interface, is left out.
  std::stable_sort(out.begin(), out.end(), [](const PlacedLabel& a, const PlacedLabel& b) { return a.depth < b.depth; });
  gTaken.clear();
  auto covered = [&](const ScreenBox& b, const std::vector<ScreenBox>& boxes) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const ScreenBox& o) { return b.Overlaps(o); });
  };
  size_t kept = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const PlacedLabel& p = out[i];
    // A label that does not keep clear stays in regardless and claims no place, so it never pushes
    // another out.
    if (p.label->keepsClear) {
      if (covered(p.box, interface) || covered(p.box, gTaken)) continue;
      gTaken.push_back(p.box);
    }
    // Kept entries slide forward in place; kept never passes i, so no unread entry is overwritten.
    out[kept++] = p;
  }
  out.resize(kept);
  // Claiming ran nearest first, but drawing goes farthest first so that nearer labels end up on
  // top.
  std::reverse(out.begin(), out.end());
}
