/*
 * Applies the margins once, on waking; a missing cohort manager counts as BASE.
 */
#include "settings/FixRectAbTest.h"

#include "game/ABTests.h"
#include "settings/ScreenMargins.h"

void FixRectAbTest::Awake() {
  const Cahort c = ABTests::ABManager ? ABTests::ABManager->cahort : Cahort::BASE;
  if (c != Cahort::BASE) ApplyScreenMargins(uiMargins, marginTop, marginBottom);
}
