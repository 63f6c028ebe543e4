/*
 * Checks the bounds of integer and float ranges and that reseeding repeats the same draws.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"

TEST(RandomTest, RangesStayInBoundsAndRepeatFromASeed) {
  Random::InitState(7);
  bool sawLow = false, sawHighMinusOne = false;
  std::vector<int> first;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(3, 7);  // [3, 7)
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    sawLow |= v == 3;
    sawHighMinusOne |= v == 6;
    if (i < 20) first.push_back(v);
    const float f = Random::Range(-1.0f, 1.0f);  // [-1, 1]
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHighMinusOne);
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
  Random::InitState(7);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Random::Range(3, 7), first[static_cast<size_t>(i)]);
    // The result is dropped, but the draw is needed: the first run took a float after each
    // integer, and both advance the same sequence.
    Random::Range(-1.0f, 1.0f);
  }
}
