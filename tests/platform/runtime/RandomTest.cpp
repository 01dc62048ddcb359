/*
 * Checks that random draws repeat for a given seed and stay within the limits asked for.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Random.h"

namespace gltest {
namespace {

TEST(Random, SameSeedSameDrawsAndSeedsDiffer) {
  gl::Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.nextU32();
    EXPECT_EQ(x, b.nextU32());
    differs |= x != c.nextU32();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangesExcludeTheUpperBoundAndRealRangesStayInside) {
  gl::Random r(1);
  bool sawMin = false, sawTop = false;
  // With 20 values and a fixed seed, 2000 draws are plenty to meet both 0 and 19, and they repeat
  // identically on each run.
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(0, 20);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 20);
    sawMin |= v == 0;
    sawTop |= v == 19;
    float f = r.range(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);
    gl::Vec2 p = r.insideUnitCircle();
    ASSERT_LE(p.lengthSquared(), 1.0f);
  }
  EXPECT_TRUE(sawMin && sawTop);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 2), 5);
  EXPECT_EQ(r.range(-3, -2), -3);
}

}  // namespace
}  // namespace gltest
