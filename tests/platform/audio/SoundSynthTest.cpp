/*
 * Renders short sounds from parameter sets and checks the raw float samples, with no audio service
 * involved. Each group of tests varies one aspect, such as envelope, pitch, range or duty, and
 * picks the other settings so that the aspect can be read straight from the samples. Pitch is
 * measured by counting upward zero crossings and loudness by root mean square, so those checks
 * allow some tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"

namespace gltest {
namespace {

using gl::SoundSynth;
using gl::SynthParams;
using gl::Waveform;

constexpr int kRate = gl::AudioClip::kSampleRate;

// Upward zero crossings in [from, to) seconds: one per period of a plain tone.
int crossings(const std::vector<float>& s, double from, double to) {
  const size_t a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
  int n = 0;
  // Starts at 1 at the earliest because each step looks at the sample before it. A window that
  // runs past the end is cut short.
  for (size_t i = std::max<size_t>(a, 1); i < b && i < s.size(); ++i)
    if (s[i - 1] <= 0.0f && s[i] > 0.0f) ++n;
  return n;
}

// The window is not cut to the buffer as in crossings: it must lie inside the sound and hold at
// least one sample, or the loop reads past the end or the mean divides by zero.
double rms(const std::vector<float>& s, double from, double to) {
  const size_t a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
  double sum = 0.0;
  for (size_t i = a; i < b; ++i)
    sum += double{s[i]} * s[i];
  return std::sqrt(sum / static_cast<double>(b - a));
}

TEST(SoundSynth, RenderingIsDeterministicForASeed) {
  // Noise, vibrato and both filters are switched on together, so state left over from an earlier
  // render in any of them would show.
  const SynthParams noise{.waveform = Waveform::Noise,
                          .sustain = 0.2f,
                          .frequency = 900.0f,
                          .slide = -1.0f,
                          .vibratoDepth = 0.1f,
                          .vibratoSpeed = 7.0f,
                          .lowPass = 3000.0f,
                          .highPass = 200.0f,
                          .seed = 42};
  SynthParams otherSeed = noise;
  otherSeed.seed = 43;

  const std::vector<float> first = SoundSynth::render(noise);
  const std::vector<float> other = SoundSynth::render(otherSeed);
  // Rendering something else in between must not disturb the next render of the first.
  EXPECT_EQ(SoundSynth::render(noise), first);
  EXPECT_NE(other, first);
  EXPECT_EQ(other.size(), first.size());
}

struct EnvelopeCase {
  float attack, sustain, decay, punch;
};

class SynthEnvelope : public testing::TestWithParam<EnvelopeCase> {};

// A plain square wave is ±1 throughout, so each sample's size is the envelope times the volume.
TEST_P(SynthEnvelope, LengthAndShapeFollowTheParameters) {
  const EnvelopeCase c = GetParam();
  // Low enough that the clamp stays out of the way: the largest punch, 1.0, doubles the level to
  // 0.8.
  constexpr float kVolume = 0.4f;
  const SynthParams p{.attack = c.attack,
                      .sustain = c.sustain,
                      .punch = c.punch,
                      .decay = c.decay,
                      .frequency = 300.0f,
                      .volume = kVolume};
  const std::vector<float> s = SoundSynth::render(p);

  const double total = double{c.attack} + c.sustain + c.decay;
  // The 0.1, 0.2, 0.3 row must last 0.6 s; 1.5 samples of slack cover rounding of the stage
  // lengths.
  EXPECT_NEAR(static_cast<double>(s.size()), total * kRate, 1.5);
  EXPECT_EQ(s.size(), SoundSynth::sampleCount(p));

  // Reads the envelope at a time in seconds by dividing the volume out: a sample of 0.2 at volume
  // 0.4 is level 0.5. A stage of zero length is skipped below, as its times would fall in another
  // stage or past the end.
  auto level = [&](double t) { return std::abs(s[static_cast<size_t>(t * kRate)]) / kVolume; };
  if (c.attack > 0) {
    EXPECT_NEAR(level(c.attack * 0.5), 0.5, 0.01);
    EXPECT_LT(level(c.attack * 0.1), 0.15);
  }
  if (c.sustain > 0) {
    // Punch raises the start of the sustain and is gone by its end: with punch 1.0 the level goes
    // from about 2 to about 1.
    EXPECT_NEAR(level(c.attack + c.sustain * 0.01), 1.0 + c.punch, 0.02);
    EXPECT_NEAR(level(c.attack + c.sustain * 0.99), 1.0, 0.02);
  }
  if (c.decay > 0) {
    EXPECT_NEAR(level(c.attack + c.sustain + c.decay * 0.5), 0.5, 0.01);
    EXPECT_LT(std::abs(s.back()) / kVolume, 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, SynthEnvelope,
    testing::Values(EnvelopeCase{0.1f, 0.2f, 0.3f, 0.0f}, EnvelopeCase{0.0f, 0.05f, 0.5f, 0.0f},
                    EnvelopeCase{0.25f, 0.0f, 0.25f, 0.0f}, EnvelopeCase{0.01f, 0.1f, 0.0f, 0.5f},
                    EnvelopeCase{0.0f, 0.3f, 0.0f, 1.0f}, EnvelopeCase{0.0f, 0.0f, 0.0f, 0.0f}));

struct PitchCase {
  const char* name;
  // A jump multiplies the pitch from jumpAt seconds on, so 1 means no jump.
  float slide, slideChange, jump, jumpAt;
  double expectedRatio;  // of the pitch over the last quarter second to that over the first
};

class SynthPitch : public testing::TestWithParam<PitchCase> {};

TEST_P(SynthPitch, ZeroCrossingRateFollowsTheSlide) {
  const PitchCase c = GetParam();
  const SynthParams p{.waveform = Waveform::Sine,
                      .sustain = 1.0f,
                      .decay = 0.0f,
                      .frequency = 440.0f,
                      .slide = c.slide,
                      .slideChange = c.slideChange,
                      .jump = c.jump,
                      .jumpAt = c.jumpAt};
  const std::vector<float> s = SoundSynth::render(p);
  // A steady 440 Hz gives about 110 crossings per window. For upThenBack the exponent 2t - 2t^2 is
  // 0.21875 at both 1/8 and 7/8 s, hence a ratio of 1.
  const double ratio = static_cast<double>(crossings(s, 0.75, 1.0)) / crossings(s, 0.0, 0.25);
  EXPECT_NEAR(ratio, c.expectedRatio, c.expectedRatio * 0.06);
}

// The pitch at t is 440 * 2^(slide t + change t^2 / 2); the windows centre on 1/8 and 7/8 s.
INSTANTIATE_TEST_SUITE_P(Slides, SynthPitch,
                         testing::Values(PitchCase{"steady", 0, 0, 1, 0, 1.0},
                                         PitchCase{"rising", 1, 0, 1, 0, std::exp2(0.75)},
                                         PitchCase{"falling", -1, 0, 1, 0, std::exp2(-0.75)},
                                         PitchCase{"speedingUp", 0, 2, 1, 0, std::exp2(0.75)},
                                         PitchCase{"turningDown", 0, -2, 1, 0, std::exp2(-0.75)},
                                         PitchCase{"upThenBack", 2, -4, 1, 0, 1.0},
                                         PitchCase{"jumpAnOctave", 0, 0, 2, 0.5f, 2.0}),
                         [](const testing::TestParamInfo<PitchCase>& p) { return p.param.name; });

class SynthRange : public testing::TestWithParam<Waveform> {};

// Punch and volume far past full scale, and a high-pass that overshoots: the output still
// stays inside [-1, 1], and does reach its edge, so the clamp was put to work.
TEST_P(SynthRange, NoSampleLeavesTheRange) {
  const SynthParams p{.waveform = GetParam(),
                      .sustain = 0.2f,
                      .punch = 3.0f,
                      .decay = 0.1f,
                      .frequency = 200.0f,
                      .slide = 3.0f,
                      .vibratoDepth = 0.5f,
                      .vibratoSpeed = 20.0f,
                      .highPass = 50.0f,
                      .volume = 1.0f};
  const std::vector<float> s = SoundSynth::render(p);
  ASSERT_FALSE(s.empty());
  const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
  EXPECT_GE(*lo, -1.0f);
  EXPECT_LE(*hi, 1.0f);
  EXPECT_EQ(std::max(-*lo, *hi), 1.0f);
  // Comparisons with NaN are false, so the bounds above could miss one.
  EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
}

std::string waveformName(const testing::TestParamInfo<Waveform>& info) {
  constexpr const char* kNames[] = {"Square", "Saw", "Sine", "Triangle", "Noise"};
  // Indexed by the enumerator's value, so the names must stand in the order of Waveform.
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Waveforms, SynthRange,
                         testing::Values(Waveform::Square, Waveform::Saw, Waveform::Sine,
                                         Waveform::Triangle, Waveform::Noise),
                         waveformName);

class SynthDuty : public testing::TestWithParam<float> {};

TEST_P(SynthDuty, SquareIsHighForItsDutyOfEachPeriod) {
  const SynthParams p{.duty = GetParam(), .sustain = 0.5f, .decay = 0.0f, .frequency = 220.0f};
  const std::vector<float> s = SoundSynth::render(p);
  // The wave has just two levels, so the share of positive samples is the duty: 0.125 means one
  // sample in eight.
  const double high =
      static_cast<double>(std::count_if(s.begin(), s.end(), [](float v) { return v > 0.0f; })) /
      static_cast<double>(s.size());
  EXPECT_NEAR(high, GetParam(), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Duties, SynthDuty, testing::Values(0.125f, 0.25f, 0.5f, 0.75f));

TEST(SoundSynth, FiltersRemoveWhatTheyAreSetAgainst) {
  const SynthParams noise{
      .waveform = Waveform::Noise, .sustain = 0.5f, .decay = 0.0f, .frequency = 2000.0f};
  SynthParams lowPassed = noise;
  lowPassed.lowPass = 300.0f;
  const double plain = crossings(SoundSynth::render(noise), 0.0, 0.5);
  EXPECT_LT(crossings(SoundSynth::render(lowPassed), 0.0, 0.5), plain * 0.3);

  const SynthParams hum{
      .waveform = Waveform::Sine, .sustain = 0.5f, .decay = 0.0f, .frequency = 100.0f};
  SynthParams highPassed = hum;
  highPassed.highPass = 4000.0f;
  // A 100 Hz tone lies far below the 4000 Hz cutoff, so under a tenth of its level may be left.
  // Measuring from 0.1 s skips the filter's start.
  EXPECT_LT(rms(SoundSynth::render(highPassed), 0.1, 0.5),
            rms(SoundSynth::render(hum), 0.1, 0.5) * 0.1);
}

}  // namespace
}  // namespace gltest
