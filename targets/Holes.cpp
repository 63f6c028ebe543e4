#include "targets/Holes.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "game/ABTests.h"
#include "targets/HoleNumber.h"

void Holes::Update() {
  // Developer aid of test builds: new numbers for every hole.
  if (!ABTests::DevToolsOn() || !Input::GetKeyDown(KeyCode::R)) return;
  Log::Error("Holes: new random entries for {} holes", holeNumbers.size());
  for (HoleNumber* h : holeNumbers)
    if (h) h->SetLoadID(1, true);
}
