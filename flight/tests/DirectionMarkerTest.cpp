// The direction launch's pointer is shown in the game: a marker on the ramp
// sweeps with it in the direction cohort, where the launch aims by it, and
// stays hidden where the launch ignores it.
#include "flight/ABJumpWithDir.h"
#include "game/tests/GameFlowFixture.h"

namespace {

using DirectionMarker = GameFlowFixture;

TEST_F(DirectionMarker, SweepsInTheDirectionCohortOnly) {
  for (const char* cohort : {"JumpWithDirection", "BASE"}) {
    SCOPED_TRACE(cohort);
    TearDown();
    publisherSettings = {};
    publisherSettings.cohortName = cohort;
    SetUp();
    Load();
    ABJumpWithDir* dir = ABJumpWithDir::Instance;
    ASSERT_NE(dir, nullptr);
    ASSERT_NE(dir->marker, nullptr);
    const bool aims = std::string(cohort) == "JumpWithDirection";
    EXPECT_EQ(dir->marker->activeInHierarchy(), aims);
    if (!aims) continue;
    // It moves with the pointer, across the ramp, as the pointer swings.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 120; ++i) {
      Frame();
      const Vector3 pointer = dir->GetPointer()->position();
      EXPECT_NEAR(glm::distance(dir->marker->transform.position(), pointer), 0.0f, 1e-3f);
      const float across = glm::dot(pointer - dir->transform()->position(), dir->transform()->right());
      lowest = std::min(lowest, across);
      highest = std::max(highest, across);
    }
    // The swing spans the sideways offset the launch steers to: +-6 units.
    EXPECT_NEAR(lowest, -6.0f, 0.3f);
    EXPECT_NEAR(highest, 6.0f, 0.3f);
  }
}

}  // namespace
