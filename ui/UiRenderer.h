#pragma once
// Draws the interface: every shown canvas, in sort order, into ImGui's
// background draw list, after a fresh layout pass. Runs between the ImGui
// frame's start and its render (the window loop's overlay step); without an
// ImGui context or frame (headless) it draws nothing and returns.
class Scene;

class UiRenderer {
 public:
  /// Draws the canvases of `scene` (null = of every scene).
  static void DrawAll(const Scene* scene);
  /// Adds DrawAll(Scene::current()) to the renderer's overlays, once; the
  /// first canvas shown calls it.
  static void Install();
  /// Items drawn by the last DrawAll (for the renderer's counters).
  static int lastItemCount();
};
