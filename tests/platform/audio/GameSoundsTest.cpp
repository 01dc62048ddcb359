/*
 * Renders the game's built-in sounds and checks them by measurement instead of by ear. Each entry
 * of the effects table becomes a test of its own, bounding its length, peak and average level. Two
 * more tests check the clips made from the table, their names and the length, loudness and
 * repeatability of the music.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/GameSounds.h"

namespace gltest {
namespace {

class GameSoundEffect : public testing::TestWithParam<gl::NamedSound> {};

TEST_P(GameSoundEffect, RendersAudibleAndInRange) {
  const std::vector<float> s = gl::SoundSynth::render(GetParam().params);
  ASSERT_GT(s.size(), 100u);
  EXPECT_LT(s.size(), static_cast<size_t>(3 * gl::AudioClip::kSampleRate));
  double sum = 0.0;
  float peak = 0.0f;
  for (float v : s) {
    sum += double{v} * v;
    peak = std::max(peak, std::abs(v));
  }
  EXPECT_GT(peak, 0.05f);
  // The root mean square comes on top of the peak because one loud click in near silence would
  // pass the peak check alone.
  EXPECT_GT(std::sqrt(sum / static_cast<double>(s.size())), 0.01);
  EXPECT_LE(peak, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, GameSoundEffect, testing::ValuesIn(gl::gameSoundEffects()),
                         [](const testing::TestParamInfo<gl::NamedSound>& p) {
                           return std::string(p.param.name);
                         });

TEST(GameSounds, EveryEffectAndTheMusicBecomeAClipNamedAfterIt) {
  const auto clips = gl::renderGameSounds();
  std::set<std::string> names;
  for (const auto& c : clips)
    names.insert(c->name());
  // A set drops repeated names, so a duplicate makes it smaller than the list of clips.
  EXPECT_EQ(names.size(), clips.size()) << "two entries share a name";
  for (const gl::NamedSound& e : gl::gameSoundEffects())
    EXPECT_TRUE(names.contains(std::string(e.name))) << e.name;
  EXPECT_TRUE(names.contains(std::string(gl::kMusicClipName)));
  for (const char* needed : {"punch", "shoot_pistol", "coin", "explosion", "beep", "death",
                             "button_press", "invalid", "shield_hit"})
    EXPECT_TRUE(names.contains(needed)) << needed;
}

// Whole sixteenths at 105 beats a minute, four bars; loud enough to hear, never clipped.
TEST(GameSounds, MusicIsAWholeNumberOfBarsAndAudible) {
  const auto music = gl::renderMusicLoop();
  const size_t sixteenth = gl::AudioClip::kSampleRate * 60 / 105 / 4;
  EXPECT_EQ(music->samples().size(), sixteenth * 64);
  int16_t peak = 0;
  for (int16_t v : music->samples())
    peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
  EXPECT_GT(peak, 16000);
  EXPECT_LT(peak, 32767);
  EXPECT_EQ(gl::renderMusicLoop()->samples().size(), music->samples().size());
  // std::equal is given one end, so it reads as many samples from the second render as the first
  // holds; the size check above covers that.
  EXPECT_TRUE(std::equal(music->samples().begin(), music->samples().end(),
                         gl::renderMusicLoop()->samples().begin()));
}

}  // namespace
}  // namespace gltest
