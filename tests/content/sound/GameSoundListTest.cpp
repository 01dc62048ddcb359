// The game's sound list: every effect sounds and stays in range, the lists the components index
// into name real entries, the music loops are whole bars, and rendering on threads changes no
// sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/sound/GameSoundList.h"

namespace gltest {
namespace {

using namespace gravelock::sound;

class Effect : public testing::TestWithParam<SoundEffect> {};

TEST_P(Effect, RendersAudibleShortAndInRange) {
  const std::vector<float> s = gl::SoundSynth::render(GetParam().params);
  // Fatal, because the mean below divides by the number of samples.
  ASSERT_GT(s.size(), 200u);
  // Twice the sample rate is two seconds of sound.
  EXPECT_LT(s.size(), static_cast<size_t>(2 * gl::AudioClip::kSampleRate));
  double sum = 0.0;
  float peak = 0.0f;
  for (float v : s) {
    // The braces widen the sample to double before the multiplication, so the squares are not
    // rounded to float on their way into the sum.
    sum += double{v} * v;
    peak = std::max(peak, std::abs(v));
  }
  EXPECT_GT(peak, 0.05f);
  // The root mean square covers what the peak cannot: a single loud click in a silent clip would
  // pass the peak check but not this one.
  EXPECT_GT(std::sqrt(sum / static_cast<double>(s.size())), 0.01);
  EXPECT_LE(peak, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(List, Effect, testing::ValuesIn(soundEffects()),
                         [](const testing::TestParamInfo<SoundEffect>& p) {
                           // The entry's name becomes part of the test's name. GoogleTest accepts
                           // only letters, digits and underscores there and wants no duplicates,
                           // so the sound names have to keep to that too.
                           return std::string(p.param.name);
                         });

TEST(GameSoundList, NamesAreUniqueAndTheIndexedListsNameRealEffects) {
  // One set serves both lists, so a music loop may not take an effect's name either. insert
  // reports false in second when the name is already there.
  std::set<std::string_view> names;
  for (const SoundEffect& e : soundEffects())
    EXPECT_TRUE(names.insert(e.name).second) << "two effects are named " << e.name;
  for (const MusicLoop& m : musicLoops())
    EXPECT_TRUE(names.insert(m.name).second) << "a loop shares the name " << m.name;
  // findEffect gives null for an unknown name, so a misspelt entry shows up here.
  for (std::string_view fire : kFireSounds)
    EXPECT_NE(findEffect(fire), nullptr) << fire;
  for (std::string_view impact : kImpactSounds)
    EXPECT_NE(findEffect(impact), nullptr) << impact;
  // Each is its own sound: the bullet picks by index and would play the same one twice.
  EXPECT_EQ(std::set<std::string_view>(kFireSounds.begin(), kFireSounds.end()).size(),
            kFireSounds.size());
}

// What the game's parts play besides firing and melee.
TEST(GameSoundList, HasEverySoundTheGameCallsFor) {
  for (const char* needed : {"hurt",
                             "enemy_hurt",
                             "death",
                             "beep",
                             "beep_last",
                             "wave_start",
                             "coin",
                             "pickup",
                             "pickup_weapon",
                             "pickup_ammo",
                             "pickup_health",
                             "consume",
                             "reload",
                             "reload_done",
                             "empty_click",
                             "explosion",
                             "button_highlight",
                             "button_press",
                             "invalid",
                             "swipe",
                             "unlock",
                             "throw_grenade",
                             "enemy_swing",
                             "stun_zap",
                             "dog_bark",
                             "zombie_groan",
                             "impact_blade",
                             "impact_slap",
                             "bullet_hit_wall",
                             "shield_hit"})
    EXPECT_NE(findEffect(needed), nullptr) << needed;
  std::set<std::string_view> loops;
  for (const MusicLoop& m : musicLoops())
    loops.insert(m.name);
  // Comparing whole sets fails on an extra loop as well as on a missing one. A new loop therefore
  // has to be added here too.
  EXPECT_EQ(loops, (std::set<std::string_view>{kMenuMusic, kInGameMusic, kBuffedStrengthMusic,
                                               kBuffedSpeedMusic}));
}

class Loop : public testing::TestWithParam<MusicLoop> {};

TEST_P(Loop, IsWholeBarsLoudAndUnclipped) {
  const Song& song = *GetParam().song;
  const std::vector<float> s = renderSong(song);
  const int steps = songSteps(song);
  // A bar is four beats. With 4 steps a beat it has 16 steps, so 64 steps make four bars while 60
  // would leave 12 over.
  EXPECT_EQ(steps % (4 * song.stepsPerBeat), 0) << "not a whole number of bars";
  // The length is exact: a note still ringing at the end must not add samples, or the loop would
  // come round late.
  EXPECT_EQ(s.size(), static_cast<size_t>(steps) * samplesPerStep(song));
  // Between 6 and 20 seconds: long enough not to nag, short enough to make at start-up.
  EXPECT_GT(s.size(), 6u * gl::AudioClip::kSampleRate);
  EXPECT_LT(s.size(), 20u * gl::AudioClip::kSampleRate);
  double sum = 0.0;
  float peak = 0.0f;
  for (float v : s) {
    sum += double{v} * v;
    peak = std::max(peak, std::abs(v));
  }
  // Checked from both sides, because the mix is scaled to the song's own peak: too quiet is as
  // wrong as too loud.
  EXPECT_NEAR(peak, song.peak, 1e-4f);
  EXPECT_GT(std::sqrt(sum / static_cast<double>(s.size())), 0.08);
  // Every bar has something in it: no part was silently dropped to a rest.
  const size_t bar = static_cast<size_t>(4 * song.stepsPerBeat) * samplesPerStep(song);
  // Steps through the loop one full bar at a time. The condition keeps the inner loop from reading
  // past the end.
  for (size_t b = 0; b + bar <= s.size(); b += bar) {
    double e = 0.0;
    for (size_t i = b; i < b + bar; ++i)
      e += double{s[i]} * s[i];
    // This is a mean square without the root. 0.003 matches a root mean square of about 0.055, so
    // one bar may be quieter than the 0.08 asked of the whole loop, but not empty.
    EXPECT_GT(e / static_cast<double>(bar), 0.003) << "bar " << b / bar;
  }
}

INSTANTIATE_TEST_SUITE_P(Music, Loop, testing::ValuesIn(musicLoops()),
                         [](const testing::TestParamInfo<MusicLoop>& p) {
                           return std::string(p.param.name);
                         });

TEST(GameSoundList, RendersOneClipPerEntryTheSameOnAnyNumberOfThreads) {
  // The single-threaded run is the reference the run on four threads is held to.
  const auto one = renderGameSounds(1);
  const auto four = renderGameSounds(4);
  ASSERT_EQ(one.size(), soundEffects().size() + musicLoops().size());
  // Fatal, since the loop below indexes both results with the same i.
  ASSERT_EQ(four.size(), one.size());
  for (size_t i = 0; i < one.size(); ++i) {
    // The clips come in list order, effects first and then loops, whichever thread finishes first.
    // With 40 effects, clip 41 would be loop 41 - 40 = 1.
    const std::string_view expected = i < soundEffects().size()
                                          ? soundEffects()[i].name
                                          : musicLoops()[i - soundEffects().size()].name;
    EXPECT_EQ(one[i]->name(), expected);
    EXPECT_EQ(four[i]->name(), expected);
    // Giving both ends of both ranges makes a difference in length count as unequal. The samples
    // are compared without tolerance, since the thread count must not alter a single bit of
    // rounding.
    EXPECT_TRUE(std::equal(one[i]->samples().begin(), one[i]->samples().end(),
                           four[i]->samples().begin(), four[i]->samples().end()))
        << expected;
  }
}

}  // namespace
}  // namespace gltest
