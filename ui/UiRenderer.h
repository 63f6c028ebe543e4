#pragma once
// Draws the interface: every shown canvas, in sort order, into ImGui's
// background draw list, after a fresh layout pass. Runs between the ImGui
// frame's start and its render (the window loop's overlay step); without an
// ImGui context or frame (headless) it draws nothing and returns. It also
// tells the world labels where the interface is (InterfaceAreas).
#include <vector>

class Scene;
struct ScreenBox;

class UiRenderer {
 public:
  /// Draws the canvases of `scene` (null = of every scene).
  static void DrawAll(const Scene* scene);
  /// Adds DrawAll(Scene::current()) to the renderer's overlays, once; the
  /// first canvas shown calls it.
  static void Install();
  /// The boxes the shown interface of `scene` covers, in pixels (bottom-left
  /// origin), after a fresh layout pass: every visible image, and the
  /// letters of every visible text. World labels that keep clear stay off
  /// them. Works headless (texts without a font atlas count their box).
  static void InterfaceAreas(const Scene* scene, std::vector<ScreenBox>& out);
  /// Items drawn by the last DrawAll (for the renderer's counters).
  static int lastItemCount();
};
