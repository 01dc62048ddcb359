// Its own program: it counts the global operator new to see what playing costs.
#include <gtest/gtest.h>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/runtime/World.h"
#include "support/CountingNew.h"

namespace gltest {
namespace {

// The parameter picks the output, so the same count is taken once with a silent service and once
// with one asked to open a device.
class AudioAllocation : public testing::TestWithParam<gl::AudioOutput> {};

TEST_P(AudioAllocation, PlayingAddedClipsAllocatesNothing) {
  gl::World world;
  gl::AudioService audio(world, {.output = GetParam()});
  gl::SynthParams shotSound;
  shotSound.waveform = gl::Waveform::Noise;
  shotSound.sustain = 0.05f;
  gl::SynthParams bedSound;
  bedSound.sustain = 1.0f;
  // Rendering and adding the clips allocates, so both are done, and the shared pointers fetched,
  // before the count starts.
  audio.add(gl::AudioClip::fromFloat("shoot_pistol", gl::SoundSynth::render(shotSound)));
  audio.add(gl::AudioClip::fromFloat("music", gl::SoundSynth::render(bedSound)));
  const auto shot = audio.clip("shoot_pistol");
  const auto music = audio.clip("music");
  ASSERT_TRUE(shot && music);

  gl::GameObject& o = world.createObject("o");
  o.setTag(gl::AudioSource::kMusicTag);
  gl::AudioSource& bed = o.addComponent<gl::AudioSource>(music);
  bed.setLoop(true);
  gl::AudioSource& gun = world.createObject("gun").addComponent<gl::AudioSource>(shot);
  gun.setPlayOnAwake(false);
  for (int i = 0; i < 3; ++i)
    world.frame(1.0f / 60.0f);  // warm the world's own lists

  // From here to the end of the test the count must stand still; the setup and the three warm-up
  // frames lie before it.
  const size_t before = allocationCount();
  // Each pass restarts the gun's own voice and adds a one-shot, while the effects volume
  // alternates between 1.0 and 0.5. The bed restarts on passes 0, 10 and so on up to 90, ten times
  // in all.
  for (int i = 0; i < 100; ++i) {
    gun.play();
    gun.playOneShot(shot, 0.5f);
    if (i % 10 == 0) bed.play();
    audio.setEffectsVolume(i % 2 ? 0.5f : 1.0f);
    EXPECT_TRUE(gun.isPlaying());
    world.frame(1.0f / 60.0f);
  }
  gun.stop();
  EXPECT_EQ(allocationCount() - before, 0u);
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioAllocation,
                         testing::Values(gl::AudioOutput::Silent, gl::AudioOutput::Device),
                         [](const testing::TestParamInfo<gl::AudioOutput>& p) {
                           return p.param == gl::AudioOutput::Silent ? "Silent" : "Device";
                         });

}  // namespace
}  // namespace gltest
