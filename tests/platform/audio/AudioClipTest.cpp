#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace gltest {
namespace {

struct QuantiseCase {
  float in;
  int16_t out;
};

class ClipQuantise : public testing::TestWithParam<QuantiseCase> {};

// Full scale and beyond saturate; a naive cast would wrap 1.0 round to the most negative value.
TEST_P(ClipQuantise, SaturatesInsteadOfWrapping) {
  EXPECT_EQ(gl::AudioClip::toSample(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ClipQuantise,
    testing::Values(QuantiseCase{0.0f, 0}, QuantiseCase{0.5f, 16384}, QuantiseCase{-0.5f, -16384},
                    QuantiseCase{1.0f, 32767}, QuantiseCase{-1.0f, -32767},
                    QuantiseCase{1.7f, 32767}, QuantiseCase{-3.0f, -32767},
                    QuantiseCase{std::numeric_limits<float>::quiet_NaN(), -32767}));

TEST(AudioClip, KeepsItsNameLengthAndAnIdentityOfItsOwn) {
  const std::vector<float> quarterSecond(gl::AudioClip::kSampleRate / 4, 0.25f);
  auto a = gl::AudioClip::fromFloat("a", quarterSecond);
  auto b = gl::AudioClip::fromFloat("a", quarterSecond);
  EXPECT_EQ(a->name(), "a");
  EXPECT_DOUBLE_EQ(a->length(), 0.25);
  EXPECT_EQ(a->samples().size(), quarterSecond.size());
  EXPECT_EQ(a->samples()[0], 8192);
  EXPECT_NE(a->id(), b->id());  // same name and samples, still two clips to a back end
}

}  // namespace
}  // namespace gltest
