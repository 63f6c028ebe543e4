/*
 * Checks curve evaluation against hand-computed values, then how keys are stored and how smooth
 * tangents behave. A table of curve, time and expected value covers keys, segment interiors, times
 * outside the range, steps and degenerate curves. Separate tests cover key ordering and
 * replacement, and sample a smoothed curve densely for overshoot.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/AnimationCurve.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Holds its curve by value, so rows can use temporaries as well as the shared constants.
struct CurveCase {
  const char* name;
  AnimationCurve curve;
  float t;
  float expected;
};

// Values worked out by hand from the Hermite basis h00 = 2s^3 - 3s^2 + 1,
// h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2, with the tangents
// scaled by the segment's duration.
const AnimationCurve kRamp({Keyframe{0, 0, 0, 0}, Keyframe{2, 4, 1, 1}});
// At 0.25 the terms are 0.84375 * 1, 0.140625 * 2 and -0.046875 * -1, which add up to 1.171875.
const AnimationCurve kDip({Keyframe{0, 1, 0, 2}, Keyframe{1, 0, -1, 0}});
// Flat tangents leave only the value terms. The segments last 1 and 2, so time 1.5 is s = 0.25 of
// the second: 10 * 0.84375 = 8.4375.
const AnimationCurve kHill({Keyframe{0, 0, 0, 0}, Keyframe{1, 10, 0, 0}, Keyframe{3, 0, 0, 0}});
// The infinite tangent affects only the first segment. At 1.5 the second gives 2.5 + 3.5 - 0.125 *
// 2 = 5.75.
const AnimationCurve kStepOut({Keyframe{0, 1, 0, kInf}, Keyframe{1, 5, 0, 0}, Keyframe{2, 7, 2, 2}});
// One infinite tangent is enough to make a step; the finite out tangent of 3 then has no effect.
const AnimationCurve kStepIn({Keyframe{0, 1, 0, 3}, Keyframe{1, 5, -kInf, 0}});

TEST(AnimationCurve, ValuesAtKeysBetweenKeysAndOutside) {
  const CurveCase cases[] = {
      {"ramp at first key", kRamp, 0, 0},
      {"ramp at last key", kRamp, 2, 4},
      {"ramp middle", kRamp, 1, 1.75f},  // 0.5*4 - 0.125*2*1
      {"dip quarter", kDip, 0.25f, 1.171875f},
      {"hill at middle key", kHill, 1, 10},
      {"hill second segment middle", kHill, 2, 5},
      {"hill second segment quarter", kHill, 1.5f, 8.4375f},
      {"hill first segment quarter", kHill, 0.25f, 1.5625f},
      {"before first key holds first value", kHill, -3, 0},
      {"after last key holds last value", kRamp, 50, 4},
      {"out tangent infinite holds k0", kStepOut, 0.999f, 1},
      {"step reaches next key exactly at it", kStepOut, 1, 5},
      {"segment after a step is smooth again", kStepOut, 1.5f, 5.75f},
      {"in tangent infinite holds k0", kStepIn, 0.5f, 1},
      {"single key is flat", AnimationCurve({Keyframe{3, 2, 9, 9}}), -10, 2},
      {"single key after", AnimationCurve({Keyframe{3, 2, 9, 9}}), 10, 2},
      {"empty curve is zero", AnimationCurve(), 0.5f, 0},
      {"NaN time gives first value", kDip, std::nanf(""), 1},
      {"linear", AnimationCurve::Linear(0, 2, 4, 10), 1, 4},
      {"linear near end", AnimationCurve::Linear(0, 2, 4, 10), 3, 8},
      {"linear falling", AnimationCurve::Linear(1, 1, 2, 0), 1.25f, 0.75f},
      {"constant", AnimationCurve::Constant(0, 1, 0.3f), 0.7f, 0.3f},
  };
  for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurve, KeysAreSortedAndRepeatedTimesKeepTheLastGiven) {
  // Given out of order and with time 1 twice: the key worth 20 comes later and must win.
  AnimationCurve c({Keyframe{1, 10, 0, 0}, Keyframe{0, 0, 0, 0}, Keyframe{1, 20, 0, 0}});
  ASSERT_EQ(c.length(), 2);
  EXPECT_EQ(c.keys()[0].time, 0);
  EXPECT_EQ(c.Evaluate(1), 20);
  c.AddKey(Keyframe{0.5f, 3, 0, 0});
  c.AddKey(Keyframe{0.5f, 4, 0, 0});
  // The second AddKey at 0.5 replaces the first, so the two original keys become three, not four.
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c.Evaluate(0.5f), 4);
}

TEST(AnimationCurve, SmoothTangentsPassThroughKeysWithoutOvershoot) {
  // A force curve that tops out at 1 on its last two keys must never read above 1.
  const AnimationCurve c = AnimationCurve::Smooth({{0, 0}, {0.5f, 1}, {1, 1}, {1.5f, 0.2f}});
  for (const Keyframe& k : c.keys()) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.value);
  // Steps of 0.005 from 0 to 1.5 span the whole curve, catching bulges between keys.
  for (int i = 0; i <= 300; ++i) {
    const float t = i / 200.0f;
    const float v = c.Evaluate(t);
    EXPECT_GE(v, -1e-6f) << t;
    EXPECT_LE(v, 1 + 1e-6f) << t;
  }
  // Rising stretch stays rising.
  for (int i = 0; i < 100; ++i) EXPECT_LE(c.Evaluate(i / 200.0f), c.Evaluate((i + 1) / 200.0f) + 1e-6f);
  // Two points make a straight line.
  const AnimationCurve line = AnimationCurve::Smooth({{0, 1}, {2, 5}});
  // The slope is (5 - 1) / 2 = 2, so half a unit in reads 1 + 1 = 2.
  EXPECT_NEAR(line.Evaluate(0.5f), 2, 1e-5f);
}

}  // namespace
