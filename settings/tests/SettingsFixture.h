#pragma once
// The game scene with the settings panel at hand: the gear opens it, taps and
// holds go through the event system as a finger's would.
#include "game/tests/GameFlowFixture.h"
#include "settings/PanelSettings.h"

class SettingsFixture : public GameFlowFixture {
 public:
  void TearDown() override {
    GameFlowFixture::TearDown();
    ABTests::developerBuild = false;
  }

  PanelSettings& ps() { return *PanelSettings::panelSetting; }
  GameObject* Find(const char* name) { return FindBelow(ps().panelSettings, name); }
  /// Opens the panel with the menu's gear, once the menu is up.
  void OpenSettings() {
    ASSERT_TRUE(RunUntil([&] { return Shown(wg().panelMenu); }, 10));
    Tap(FindBelow(wg().panelMenu, "ButtonSettings"));
    ASSERT_TRUE(Shown(ps().panelSettings));
  }
  Vector2 CentreOf(GameObject* obj) {
    Canvas::ForceUpdateCanvases(scene.get());
    RectTransform* rt = RectTransform::Of(obj);
    return rt->worldRect().center() * rt->canvas()->scaleFactor();
  }
  /// Frames of `dt` real seconds for `seconds`.
  void Hold(double seconds, double dt) {
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) Frame(dt);
  }
};
