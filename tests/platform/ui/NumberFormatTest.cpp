/*
 * Pins down the exact text of three number formats: integers padded with zeros, minutes with
 * seconds, and floats in their shortest form. Tables of values and expected strings drive the
 * first and last, and the middle one is checked directly. Where a format writes into a caller's
 * string, that string starts with old text, to show that it is replaced and not appended to.
 */
#include "platform/ui/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace gl {
namespace {

// digits is a minimum that leaves out the sign: -42 in 6 takes seven characters, and 250 in 2 is
// not cut short.
struct PaddedCase {
  long long value;
  int digits;
  const char* expected;
};

void PrintTo(const PaddedCase& c, std::ostream* out) {
  *out << c.value << " in " << c.digits;
}

class ZeroPadded : public ::testing::TestWithParam<PaddedCase> {};

TEST_P(ZeroPadded, PadsToTheDigitsWithTheSignInFront) {
  const PaddedCase& c = GetParam();
  std::string out = "left over from before";
  formatZeroPadded(out, c.value, c.digits);
  EXPECT_EQ(out, c.expected);
}

// The lowest long long has no positive counterpart in its type, so a formatter that simply negated
// the value would overflow on it.
INSTANTIATE_TEST_SUITE_P(Formats, ZeroPadded,
                         ::testing::Values(PaddedCase{0, 6, "000000"}, PaddedCase{42, 6, "000042"},
                                           PaddedCase{123456, 6, "123456"},
                                           PaddedCase{1234567, 6, "1234567"},
                                           PaddedCase{-42, 6, "-000042"}, PaddedCase{7, 2, "07"},
                                           PaddedCase{0, 2, "00"}, PaddedCase{250, 2, "250"},
                                           PaddedCase{std::numeric_limits<long long>::min(), 2,
                                                      "-9223372036854775808"}));

TEST(MinutesSeconds, BothFieldsHaveAtLeastTwoDigits) {
  EXPECT_EQ(formatMinutesSeconds(1, 5), "01:05");
  EXPECT_EQ(formatMinutesSeconds(0, 0), "00:00");
  // Minutes don't roll over into hours; the field just grows.
  EXPECT_EQ(formatMinutesSeconds(125, 59), "125:59");
  std::string out = "stale";
  formatMinutesSeconds(out, 9, 30);
  EXPECT_EQ(out, "09:30");
}

struct FloatCase {
  float value;
  const char* expected;
};

void PrintTo(const FloatCase& c, std::ostream* out) {
  *out << c.expected;
}

class ShortestFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(ShortestFloat, WritesTheShortestDigitsThatReadBack) {
  EXPECT_EQ(formatFloat(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ShortestFloat,
    ::testing::Values(FloatCase{50.0f, "50"}, FloatCase{47.5f, "47.5"}, FloatCase{1.3f, "1.3"},
                      FloatCase{0.1f, "0.1"}, FloatCase{-2.25f, "-2.25"}, FloatCase{0.0f, "0"},
                      FloatCase{-0.0f, "-0"}, FloatCase{1.0f / 3.0f, "0.33333334"},
                      FloatCase{100000.0f, "100000"}, FloatCase{12345678.0f, "12345678"},
                      // Shortest digits, padded with zeros up to the decimal point.
                      FloatCase{123456789.0f, "123456790"}, FloatCase{1e9f, "1E+09"},
                      FloatCase{0.0001f, "0.0001"}, FloatCase{0.00001f, "1E-05"},
                      FloatCase{1.5e-7f, "1.5E-07"},
                      FloatCase{std::numeric_limits<float>::max(), "3.4028235E+38"},
                      FloatCase{std::numeric_limits<float>::infinity(), "Infinity"},
                      FloatCase{std::numeric_limits<float>::quiet_NaN(), "NaN"}));

}  // namespace
}  // namespace gl
