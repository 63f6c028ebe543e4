/*
 * Keeps the enabled canvases in drawing order and turns each one's tree of rectangles into a flat
 * item list. ForceUpdateCanvases sorts the registry, then Layout clears a canvas's list and Visit
 * walks down from its root, passing frame, clip, tint and input flags from parent to child.
 * Positions are in canvas units, the screen size divided by scaleFactor().
 */
#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/LayoutGroup.h"
#include "ui/RectMask.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/UiRenderer.h"

namespace {
// Holds plain pointers without owning them, so a canvas must leave the list before it dies;
// OnDestroy sees to that through OnDisable.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}
unsigned gRegistrations = 0;

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

float Canvas::scaleFactor() const {
  const float sw = static_cast<float>(std::max(1, Screen::width)) / std::max(1.0f, referenceResolution.x);
  const float sh = static_cast<float>(std::max(1, Screen::height)) / std::max(1.0f, referenceResolution.y);
  if (scaleMode == ScaleMode::Expand) return std::min(sw, sh);
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blends the ratios by their logarithms, so opposite ratios cancel: 2 and 0.5 at a match of 0.5
  // give 1, where a plain average would give 1.25.
  return std::exp2(std::log2(sw) * (1 - t) + std::log2(sh) * t);
}

Vector2 Canvas::size() const {
  const float s = scaleFactor();
  return {static_cast<float>(std::max(1, Screen::width)) / s, static_cast<float>(std::max(1, Screen::height)) / s};
}

void Canvas::OnEnable() {
  rt_ = RectTransform::Require(gameObject());
  rt_->ownCanvas_ = this;
  // A fresh number on each enable puts a re-enabled canvas after the others with the same
  // sortOrder.
  registration_ = ++gRegistrations;
  UiRenderer::Install();
  auto& all = Registry();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
  SortActive();
}

void Canvas::OnDisable() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  items_.clear();
}

void Canvas::OnDestroy() {
  OnDisable();
  if (rt_) rt_->ownCanvas_ = nullptr;
}

const std::vector<Canvas*>& Canvas::Active() { return Registry(); }

void Canvas::SortActive() {
  auto& all = Registry();
  // Insertion sort: stable, allocation-free, linear when nothing moved.
  for (size_t i = 1; i < all.size(); ++i) {
    Canvas* c = all[i];
    size_t j = i;
    while (j > 0 && (all[j - 1]->sortOrder > c->sortOrder ||
                     (all[j - 1]->sortOrder == c->sortOrder && all[j - 1]->registration_ > c->registration_))) {
      all[j] = all[j - 1];
      --j;
    }
    all[j] = c;
  }
}

void Canvas::ForceUpdateCanvases(const Scene* scene) {
  SortActive();
  for (Canvas* c : Registry())
    if (!scene || c->scene() == scene) c->Layout();
}

void Canvas::Layout() {
  items_.clear();
  if (!rt_) return;
  const Vector2 sz = size();
  const Frame screen{{0, 0, sz.x, sz.y}, {1, 1}};
  Visit(rt_, screen, screen, sz, screen.rect, Color{1, 1, 1, 1}, true, true, true);
}

namespace {
// Places a child rectangle of unscaled size `size`, pivot at `pivotLocal` (the
// parent's unscaled units from its lower-left corner), in a parent frame.
UiRect Place(const UiRect& parent, Vector2 parentScale, Vector2 pivotLocal, Vector2 scale, Vector2 size, Vector2 pivot) {
  // With parent corner (0, 0), both scales 2, pivotLocal (50, 50), size (20, 10) and a centred
  // pivot, the pivot lands at (100, 100) and the rectangle spans (80, 90) to (120, 110).
  const Vector2 pivotWorld = parent.min() + parentScale * pivotLocal;
  const Vector2 a = pivotWorld - scale * size * pivot;
  const Vector2 b = a + scale * size;
  // A negative scale swaps the corners, so they are put back in order.
  return UiRect::FromMinMax(glm::min(a, b), glm::max(a, b));
}
}  // namespace

void Canvas::Visit(RectTransform* rt, const Frame& parentLayout, const Frame& parentDraw, Vector2 parentLocalSize,
                   const UiRect& clip, Color tint, bool blocks, bool interactable, bool root) {
  Vector2 localSize = parentLocalSize;
  Frame layout = parentLayout, draw = parentDraw;
  if (!root) {
    localSize = glm::max(rt->SizeIn(parentLocalSize), Vector2(0, 0));
    const Vector2 boxMin = parentLocalSize * rt->anchorMin;
    const Vector2 boxMax = parentLocalSize * rt->anchorMax;
    // For a parent 400 wide, anchors 0.25 and 0.75, pivot 0.5 and an offset of 10 give 100 + 200 *
    // 0.5 + 10 = 210.
    const Vector2 pivotLocal = boxMin + (boxMax - boxMin) * rt->pivot + rt->anchoredPosition;
    const Vector3& ls = rt->gameObject()->transform.localScale;
    // Transient effects (the pressed look) change the drawing only: taps keep
    // hitting the rectangle the layout gave.
    layout.scale = parentLayout.scale * Vector2(ls.x, ls.y);
    draw.scale = parentDraw.scale * Vector2(ls.x, ls.y) * rt->visualScale;
    layout.rect = Place(parentLayout.rect, parentLayout.scale, pivotLocal, layout.scale, localSize, rt->pivot);
    draw.rect = Place(parentDraw.rect, parentDraw.scale, pivotLocal, draw.scale, localSize, rt->pivot);
  }
  rt->worldRect_ = layout.rect;
  rt->worldScale_ = layout.scale;
  rt->drawRect_ = draw.rect;
  rt->drawScale_ = draw.scale;
  rt->localSize_ = localSize;
  rt->canvas_ = this;

  if (CanvasGroup* g = rt->group_) {
    tint.a *= std::clamp(g->alpha, 0.0f, 1.0f);
    // Once an ancestor's group turns a flag off, no group below can turn it on again.
    blocks = blocks && g->blocksRaycasts;
    interactable = interactable && g->interactable;
  }
  // The changed tint is also handed to the children, so a disabled button's label dims with it.
  if (Selectable* s = rt->selectable_; s && !(s->interactable && interactable)) tint = Mul(tint, s->disabledTint);
  // Parents are added before their children, and with the clip from above, so a mask does not cut
  // its own graphic.
  if (rt->graphic_) items_.push_back(UiItem{rt, rt->graphic_, clip, tint, blocks});

  // Must come before the loop, which reads the children's rectangles.
  if (rt->layout_) rt->layout_->Arrange(localSize);
  const UiRect childClip = rt->mask_ ? clip.Intersect(layout.rect) : clip;
  for (Transform* child : rt->gameObject()->transform.children()) {
    GameObject* go = child->gameObject();
    if (!go->activeSelf() || go->destroyed()) continue;
    RectTransform* crt = RectTransform::Of(go);
    if (!crt || crt->ownCanvas_) continue;  // nested canvases draw on their own
    Visit(crt, layout, draw, localSize, childClip, tint, blocks, interactable, false);
  }
}
