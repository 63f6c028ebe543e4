/*
 * Start takes the current cohort number as both the baseline and the number on display. Stepping
 * moves only the displayed number, and saving acts only when it differs from the baseline. Start
 * must run first, as it sets the range that stepping wraps in.
 */
#include "settings/ABTESTButton.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/ABTests.h"
#include "game/GameTypes.h"
#include "game/SavedKeys.h"
#include "ui/Text.h"

void ABTESTButton::Start() {
  countCahorts = kCahortCount - 1;
  // A damaged or foreign save can hold any number; the chooser only shows real cohorts.
  const int saved = ABTests::ABManager ? ABTests::ABManager->idCahort : 0;
  startCahort = std::clamp(saved, 0, countCahorts);
  currentID = startCahort;
  ShowName();
}

void ABTESTButton::NextCahort() {
  currentID = currentID >= countCahorts ? 0 : currentID + 1;
  ShowName();
}

void ABTESTButton::BackCahort() {
  currentID = currentID <= 0 ? countCahorts : currentID - 1;
  ShowName();
}

void ABTESTButton::SaveCahort() {
  if (!ABTests::ABManager || !ABTests::ABManager->onEnableDevMenu) {
    Log::Error("Dev menu disabled");
    return;
  }
  if (!gameObject()->activeInHierarchy()) return;
  if (currentID == startCahort) return;
  // Written before the reload is requested, so the choice is already stored when the scene starts
  // again.
  SavedKeys::IdCahortTest.Write(currentID);
  scene()->RequestReload();
}

void ABTESTButton::ShowName() {
  if (textCahort) textCahort->text = CahortName(static_cast<Cahort>(currentID));
}
