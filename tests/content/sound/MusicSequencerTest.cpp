// The step sequencer: notes land on their steps, holds lengthen them, degrees give the scale's
// pitches, tails fold onto the loop's start and short parts repeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/sound/MusicSequencer.h"

namespace gltest {
namespace {

using namespace gravelock::sound;

// A pure tone with a short fade, so its start and end are plain to see in the samples.
constexpr Instrument kTone{{.waveform = gl::Waveform::Sine, .decay = 0.01f, .volume = 0.5f}, true};
constexpr Instrument kClick{{.waveform = gl::Waveform::Square, .sustain = 0.01f, .decay = 0.0f},
                            false};

// The index of the first sample above a small threshold; the size when there is none.
size_t firstSound(const std::vector<float>& s, size_t from = 0) {
  for (size_t i = from; i < s.size(); ++i)
    if (std::abs(s[i]) > 1e-3f) return i;
  return s.size();
}

double energy(const std::vector<float>& s, size_t from, size_t to) {
  double e = 0.0;
  for (size_t i = from; i < std::min(to, s.size()); ++i)
    e += double{s[i]} * s[i];
  return e;
}

// Zero crossings per second over a stretch: twice the frequency of a pure tone.
double frequencyOf(const std::vector<float>& s, size_t from, size_t to) {
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i)
    if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++crossings;
  return crossings * 0.5 * 44100.0 / static_cast<double>(to - from);
}

Song songOf(const std::vector<Part>& parts, int bpm = 120) {
  return Song{.beatsPerMinute = bpm, .parts = parts};
}

struct OnsetCase {
  const char* steps;
  int step;  // where the first note is
};
class Onset : public testing::TestWithParam<OnsetCase> {};

TEST_P(Onset, ANoteStartsExactlyOnItsStep) {
  const std::vector<Part> parts = {{&kClick, GetParam().steps}};
  const Song song = songOf(parts);
  const std::vector<float> s = renderSong(song);
  ASSERT_EQ(s.size(), 16u * samplesPerStep(song));
  EXPECT_EQ(firstSound(s), static_cast<size_t>(GetParam().step) * samplesPerStep(song));
}

INSTANTIATE_TEST_SUITE_P(Steps, Onset,
                         testing::Values(OnsetCase{"X...............", 0},
                                         OnsetCase{"...X............", 3},
                                         OnsetCase{"..........x.....", 10},
                                         OnsetCase{"...............X", 15}));

TEST(MusicSequencer, HoldingANoteLengthensItByWholeSteps) {
  const std::vector<Part> held = {{&kTone, "0---............"}};
  const std::vector<Part> once = {{&kTone, "0..............."}};
  const Song a = songOf(held), b = songOf(once);
  const std::vector<float> sa = renderSong(a), sb = renderSong(b);
  const size_t step = samplesPerStep(a);
  // Sounding through its fourth step, silent from the fifth (after its short release).
  EXPECT_GT(energy(sa, 3 * step, 4 * step - 600), 100.0);
  EXPECT_LT(energy(sa, 4 * step + 600, 16 * step), 1e-6);
  EXPECT_LT(energy(sb, step + 600, 16 * step), 1e-6);
}

TEST(MusicSequencer, DegreesFollowTheScaleAboveTheRoot) {
  // Degree 0 is A4 (440 Hz); degree 7 of any scale is the octave; degree 1 of the Phrygian is a
  // semitone up, of the minor a whole tone.
  const std::vector<Part> parts = {{&kTone, "0---7---........", 69}};
  const Song minor = songOf(parts);
  const std::vector<float> s = renderSong(minor);
  const size_t step = samplesPerStep(minor);
  EXPECT_NEAR(frequencyOf(s, 200, 3 * step), 440.0, 8.0);
  EXPECT_NEAR(frequencyOf(s, 4 * step + 200, 7 * step), 880.0, 12.0);

  const std::vector<Part> second = {{&kTone, "1---------------", 69}};
  Song phrygian = songOf(second);
  phrygian.scale = kPhrygian;
  const std::vector<float> p = renderSong(phrygian);
  EXPECT_NEAR(frequencyOf(p, 200, 15 * step), 440.0 * std::exp2(1.0 / 12.0), 4.0);
  const std::vector<float> m = renderSong(songOf(second));
  EXPECT_NEAR(frequencyOf(m, 200, 15 * step), 440.0 * std::exp2(2.0 / 12.0), 4.0);
}

TEST(MusicSequencer, DegreeTable) {
  struct Case {
    const std::array<int, 7>* scale;
    int degree, semitones;
  };
  for (const Case& c :
       {Case{&kNaturalMinor, 0, 0}, Case{&kNaturalMinor, 2, 3}, Case{&kNaturalMinor, 6, 10},
        Case{&kNaturalMinor, 7, 12}, Case{&kNaturalMinor, 9, 15}, Case{&kNaturalMinor, 14, 24},
        Case{&kNaturalMinor, -1, -2}, Case{&kNaturalMinor, -7, -12}, Case{&kPhrygian, 1, 1},
        Case{&kPhrygian, 8, 13}})
    EXPECT_EQ(degreeSemitones(*c.scale, c.degree), c.semitones) << c.degree;
}

// A note in the last step rings past the loop's end; looping, that tail sounds at its start.
TEST(MusicSequencer, TailsFoldOntoTheLoopsStart) {
  constexpr Instrument ringing{{.waveform = gl::Waveform::Sine, .decay = 1.0f}, true};
  const std::vector<Part> parts = {{&ringing, "...............0"}};
  const Song song = songOf(parts);
  const std::vector<float> s = renderSong(song);
  EXPECT_GT(energy(s, 0, samplesPerStep(song)), 10.0);
  EXPECT_LT(energy(s, 8 * samplesPerStep(song), 15 * samplesPerStep(song)), 1e-6);
}

TEST(MusicSequencer, AShortPartRepeatsToTheLongestsLength) {
  const std::vector<Part> parts = {{&kClick, "X..............."},
                                   {&kTone, "................................", 69}};
  const Song song = songOf(parts);
  const std::vector<float> s = renderSong(song);
  const size_t step = samplesPerStep(song);
  ASSERT_EQ(s.size(), 32u * step);
  EXPECT_EQ(firstSound(s), 0u);
  EXPECT_EQ(firstSound(s, step), 16u * step);
}

TEST(MusicSequencer, TheMixIsScaledToThePeak) {
  const std::vector<Part> parts = {{&kClick, "X.X.X.X.X.X.X.X."}, {&kTone, "0-------4-------", 57}};
  Song song = songOf(parts);
  song.peak = 0.6f;
  const std::vector<float> s = renderSong(song);
  float peak = 0.0f;
  for (float v : s)
    peak = std::max(peak, std::abs(v));
  EXPECT_NEAR(peak, 0.6f, 1e-5f);
}

// A voice made at a quarter of the rate and interpolated up keeps its pitch and length.
TEST(MusicSequencer, ALowRateVoiceKeepsPitchAndLength) {
  Instrument quarter = kTone;
  quarter.rateDivisor = 4;
  const std::vector<Part> full = {{&kTone, "0-------........", 45}};
  const std::vector<Part> low = {{&quarter, "0-------........", 45}};
  const Song a = songOf(full), b = songOf(low);
  const std::vector<float> sa = renderSong(a), sb = renderSong(b);
  const size_t step = samplesPerStep(a);
  EXPECT_NEAR(frequencyOf(sb, 400, 7 * step), frequencyOf(sa, 400, 7 * step), 2.0);
  EXPECT_LT(energy(sb, 8 * step + 800, 16 * step), 1e-6);
  EXPECT_NEAR(energy(sb, 0, 8 * step), energy(sa, 0, 8 * step), energy(sa, 0, 8 * step) * 0.02);
}

}  // namespace
}  // namespace gltest
