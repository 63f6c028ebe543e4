/*
 * Draws the active canvases into ImGui's background draw list and reports which parts of the
 * screen they cover. Install hooks up both jobs once: DrawAll as a renderer overlay,
 * InterfaceAreas as the label layout's callback. Each sorts the canvases, then calls Layout on
 * those of the given scene before reading their items. DrawAll sets the shared UiDrawContext up
 * for each canvas and passes it to the items' Draw functions.
 */
#include "ui/UiRenderer.h"

#include <algorithm>

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/Scene.h"
#include "render/LabelLayout.h"
#include "render/Renderer.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiDrawContext.h"

namespace {
int gLastItems = 0;
}

// With atlas sizes 32 and 64, a request for 40 gets 64, and so does one for 100. The result is
// null only when the atlas holds no fonts.
ImFont* UiDrawContext::FontFor(float points) {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  ImFont* best = nullptr;
  ImFont* largest = nullptr;
  for (ImFont* f : atlas->Fonts) {
    if (!largest || f->FontSize > largest->FontSize) largest = f;
    if (f->FontSize >= points && (!best || f->FontSize < best->FontSize)) best = f;
  }
  return best ? best : largest;
}

void UiDrawContext::SetClip(const UiRect& r) {
  if (clipPushed && r == clip) return;
  // The push below intersects with the clip in force, so the old one goes first; otherwise each
  // new clip could only narrow the last.
  EndClip();
  ImVec2 tl, br;
  Corners(r, tl, br);
  list->PushClipRect(tl, br, true);
  clip = r;
  clipPushed = true;
}

void UiDrawContext::EndClip() {
  if (clipPushed) list->PopClipRect();
  clipPushed = false;
}

void UiRenderer::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Renderer::AddOverlay([] { DrawAll(Scene::current()); });
  LabelLayout::interfaceAreas = [](std::vector<ScreenBox>& out) { InterfaceAreas(Scene::current(), out); };
}

void UiRenderer::InterfaceAreas(const Scene* scene, std::vector<ScreenBox>& out) {
  Canvas::SortActive();
  for (Canvas* c : Canvas::Active()) {
    if (scene && c->scene() != scene) continue;
    c->Layout();
    const float k = c->scaleFactor();
    for (const UiItem& it : c->items()) {
      // Clear hit areas and faded-out parts cover nothing.
      if (!it.graphic || it.tint.a <= 0.05f || it.graphic->color.a <= 0.05f) continue;
      UiRect r = it.rect->drawRect();
      if (const auto* text = dynamic_cast<const Text*>(it.graphic)) {
        if (text->text.empty()) continue;
        UiRect letters;
        if (text->LetterRect(letters)) r = letters;
      }
      r = r.Intersect(it.clip);
      if (r.width <= 0 || r.height <= 0) continue;
      out.push_back({Vector2(r.x, r.y) * k, Vector2(r.xMax(), r.yMax()) * k});
    }
  }
}

int UiRenderer::lastItemCount() { return gLastItems; }

void UiRenderer::DrawAll(const Scene* scene) {
  gLastItems = 0;
  ImGuiContext* g = ImGui::GetCurrentContext();
  if (!g || !g->WithinFrameScope || !ImGui::GetIO().Fonts->IsBuilt()) return;
  const ImGuiIO& io = ImGui::GetIO();
  const float pointsPerPixel = io.DisplayFramebufferScale.x > 0 ? 1.0f / io.DisplayFramebufferScale.x : 1.0f;
  UiDrawContext ctx;
  ctx.list = ImGui::GetBackgroundDrawList();
  Canvas::SortActive();
  for (Canvas* c : Canvas::Active()) {
    if (scene && c->scene() != scene) continue;
    c->Layout();
    // With a scale factor of 1.5 and a framebuffer scale of 2, one canvas unit is 0.75 points.
    ctx.k = c->scaleFactor() * pointsPerPixel;
    ctx.height = c->size().y;
    for (const UiItem& it : c->items()) {
      if (it.tint.a <= 0.0f || it.clip.width <= 0 || it.clip.height <= 0) continue;
      // Wholly outside its mask (the pages of a list beside the one shown): nothing
      // of it can show. The margin leaves room for outlines and text past the edges.
      const UiRect& r = it.rect->drawRect();
      // A 200 by 100 item gets 116 units on every side.
      const float margin = std::max(r.width, r.height) * 0.5f + 16.0f;
      if (r.x - margin > it.clip.x + it.clip.width || r.x + r.width + margin < it.clip.x ||
          r.y - margin > it.clip.y + it.clip.height || r.y + r.height + margin < it.clip.y)
        continue;
      ctx.SetClip(it.clip);
      it.graphic->Draw(ctx, it);
      ++gLastItems;
    }
    // SetClip compares canvas units, so a clip left pushed could match an equal rectangle on the
    // next canvas despite a different scale.
    ctx.EndClip();
  }
}
