#pragma once
// The cohort chooser of the cohort test panel: a tester steps through the
// cohorts with the back and next buttons (wrapping at both ends) and applies
// the one shown, which saves it and restarts the game in it. Applying the
// cohort the chooser started with does nothing.
#include "engine/Component.h"

class Text;

class ABTESTButton : public Component {
 public:
  /// Shows the name of the cohort on display ("AllSpeed").
  Text* textCahort = nullptr;
  /// The cohort number at start (the holder's saved or named number, kept to 0..8).
  int startCahort = 0;
  /// The highest cohort number.
  int countCahorts = 0;
  /// The cohort number on display.
  int currentID = 0;

  void Start() override;
  void NextCahort();
  void BackCahort();
  /// Saves "idCahort_test" and reloads the scene when the choice changed (developer tools only).
  void SaveCahort();

 private:
  void ShowName();
};
