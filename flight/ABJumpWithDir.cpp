#include "flight/ABJumpWithDir.h"

#include "engine/GameObject.h"
#include "game/ABTests.h"

void ABJumpWithDir::Start() {
  Instance = this;
  // The marker shows what aims the launch; other launches ignore the pointer.
  const bool aims = ABTests::ABManager && ABTests::ABManager->cahort == Cahort::JumpWithDirection;
  if (marker) marker->SetActive(aims);
}
