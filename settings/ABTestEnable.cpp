/*
 * Picks one of two objects once, at start; without a cohort manager the standard one shows.
 */
#include "settings/ABTestEnable.h"

#include "engine/GameObject.h"
#include "game/ABTests.h"

void ABTestEnable::Start() {
  const bool simplified = ABTests::ABManager && ABTests::ABManager->cahort == Cahort::Simplified_Start;
  if (original) original->SetActive(!simplified);
  if (abTest) abTest->SetActive(simplified);
}
