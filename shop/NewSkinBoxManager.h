#pragma once
// The new-skin box on the level-passed panel: a bar, the fill in percent and
// a done mark, filling with every passed level. The fill level itself lives in
// the game-flow controller; the box only shows it, with a one-second fill
// animation that ticks a light haptic every 0.15 s.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

class GameObject;
class Slider;
class Text;

class NewSkinBoxManager : public Component {
 public:
  // ---- Fields, in declaration order -------------------------------------
  Slider* slider = nullptr;
  Text* textPercent = nullptr;
  /// Shown while the box is full.
  GameObject* imageDone = nullptr;
  /// The fill level shown, 0..1.
  float currentPercent = 0.0f;

  /// Shows `value` at once.
  void SetPercentStart(float value);
  /// Fills from what is shown to `value` over one second, after `delay` scaled seconds.
  void SetPercent(float value, float delay);
  /// The percent text of a fill level: truncated, then "%" (0.30000001 reads "30%").
  static std::string PercentText(float value);
  bool filling() const { return filling_; }

 private:
  Routine Fill(float value, float delay);
  void Show(float value, bool done);
  RoutineHandle fill_{};
  bool filling_ = false;
};
