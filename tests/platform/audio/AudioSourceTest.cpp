/*
 * Checks how sources turn into voices on a fixed set of channels, and how long and how loud those
 * voices are. Tests act on a source, step the world by frames of a sixtieth of a second, then read
 * the outcome back from the service's voice records. With silent output a sound ends by world
 * time, so frame counts stand in for durations and no hardware is needed. The last two tests ask
 * for a device: one that is refused, and one whose mixer channels are compared with the voices.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/World.h"

namespace gltest {
namespace {

using gl::AudioService;
using gl::AudioSource;

constexpr float kFrame = 1.0f / 60.0f;

// A constant level of 0.3, because the tests look at timing and gain and not at the sound. The
// sample count fixes the length: 0.1 seconds makes a tenth of kSampleRate samples.
std::shared_ptr<const gl::AudioClip> tone(const char* name, double seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * gl::AudioClip::kSampleRate), 0.3f);
  return gl::AudioClip::fromFloat(name, samples);
}

void runFrames(gl::World& world, int n) {
  for (int i = 0; i < n; ++i)
    world.frame(kFrame);
}

class Audio : public testing::Test {
 protected:
  // The object is inactive while the component is added and set up; otherwise the source could
  // start on its own before playOnAwake has been set. Switching the object on at the end is what
  // starts it when playOnAwake is true.
  AudioSource& makeSource(const char* name, std::shared_ptr<const gl::AudioClip> clip = nullptr,
                          bool playOnAwake = false) {
    gl::GameObject& o = world.createObject(name);
    o.setActive(false);
    AudioSource& s = o.addComponent<AudioSource>(std::move(clip));
    s.setPlayOnAwake(playOnAwake);
    o.setActive(true);
    return s;
  }
  // Takes the lowest channel whose voice belongs to the source, be it the clip or a one-shot, and
  // null when it has none. Callers that read through the result must know the source is playing.
  const AudioService::Voice* voiceOf(const AudioSource& s) const {
    for (int ch = 0; ch < AudioService::kChannelCount; ++ch)
      if (const auto* v = audio.voiceOn(ch); v && v->source.id() == s.objectId()) return v;
    return nullptr;
  }
  int oneShotCount() const {
    int n = 0;
    for (int ch = 0; ch < AudioService::kChannelCount; ++ch)
      if (const auto* v = audio.voiceOn(ch); v && v->oneShot) ++n;
    return n;
  }

  gl::World world;
  // Declared after the world it refers to, so it is built later and destroyed first.
  AudioService audio{world, {.output = gl::AudioOutput::Silent}};
  std::shared_ptr<const gl::AudioClip> shortClip = tone("short", 0.1);
  std::shared_ptr<const gl::AudioClip> longClip = tone("long", 2.0);
};

TEST_F(Audio, SilentSoundPlaysForItsLengthOfWorldTime) {
  EXPECT_FALSE(audio.audible());
  AudioSource& s = makeSource("s", shortClip);
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_TRUE(s.isPlaying());
  runFrames(world, 5);  // 0.083 s of the 0.1
  EXPECT_TRUE(s.isPlaying());
  // Seven frames in all make 0.117 s, past the clip's end.
  runFrames(world, 2);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio.busyChannelCount(), 0);
}

TEST_F(Audio, ALoopPlaysUntilStopped) {
  AudioSource& s = makeSource("s", shortClip);
  s.setLoop(true);
  s.play();
  runFrames(world, 60);
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio.busyChannelCount(), 0);
}

TEST_F(Audio, PlayOnAwakePlaysOnEachEnableAndDisablingStops) {
  AudioSource& s = makeSource("s", longClip, true);
  EXPECT_TRUE(s.isPlaying());
  runFrames(world, 3);
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio.busyChannelCount(), 0);
  s.play();  // an inactive source stays quiet
  EXPECT_FALSE(s.isPlaying());

  // Moves the clock on while the object is inactive, so a start time equal to the present proves a
  // new start and not a resumed one.
  runFrames(world, 3);
  s.gameObject().setActive(true);
  ASSERT_TRUE(s.isPlaying());
  EXPECT_EQ(voiceOf(s)->startTime, world.time().unscaledTime);  // from the start again

  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(Audio, OneShotsPlayOverTheClipWhichReplaysInPlace) {
  AudioSource& s = makeSource("s", longClip);
  s.play();
  s.playOneShot(shortClip, 0.5f);
  s.playOneShot(shortClip);
  EXPECT_EQ(audio.busyChannelCount(), 3);
  runFrames(world, 2);
  s.play();  // restarts its own voice; the one-shots go on
  EXPECT_EQ(audio.busyChannelCount(), 3);
  EXPECT_EQ(oneShotCount(), 2);
  s.stop();
  EXPECT_EQ(audio.busyChannelCount(), 0);
}

TEST_F(Audio, IsPlayingCountsOneShotsTooSoWaitingOnThemEnds) {
  AudioSource& s = makeSource("s");
  s.play();  // no clip: nothing
  EXPECT_FALSE(s.isPlaying());
  s.playOneShot(shortClip);
  EXPECT_TRUE(s.isPlaying());
  runFrames(world, 7);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(Audio, DestroyingASourceSilencesEverythingItPlays) {
  AudioSource& s = makeSource("s", longClip);
  s.setLoop(true);
  s.play();
  s.playOneShot(longClip);
  // The loop would go on for good and the one-shot lasts 2 s, so silence one frame later can come
  // only from the destruction.
  world.destroy(s.gameObject());
  runFrames(world, 1);
  EXPECT_EQ(audio.busyChannelCount(), 0);
}

TEST_F(Audio, ACopyOfATemplatePlaysOnSpawnWithTheTemplatesSettings) {
  gl::GameObject& shell = world.templates().create("Shell");
  AudioSource& t = shell.addComponent<AudioSource>(longClip);
  t.setVolume(0.25f);
  t.setLoop(true);
  EXPECT_EQ(audio.busyChannelCount(), 0);

  AudioSource& copy = world.instantiate(t, {0, 0});
  EXPECT_TRUE(copy.isPlaying());
  EXPECT_FALSE(t.isPlaying());
  EXPECT_EQ(copy.clip(), longClip);
  ASSERT_NE(audio.voiceOn(0), nullptr);
  EXPECT_TRUE(audio.voiceOn(0)->loop);
  EXPECT_FLOAT_EQ(audio.voiceOn(0)->gain, 0.25f);
}

// The expected gain is master times the volume of the source's group times the source's own, and
// for a one-shot also times its scale. The oneShot row gives 1.0 * 0.5 * 0.8 * 0.5 = 0.2; the tag
// Music picks the music volume, the other tags here the effects volume.
struct GainCase {
  const char* name;
  const char* tag;
  float master, music, effects, sourceVolume, scale;
  bool oneShot;
  float expected;
};

class AudioGain : public Audio, public testing::WithParamInterface<GainCase> {};

TEST_P(AudioGain, VolumesMultiplyByGroup) {
  const GainCase c = GetParam();
  AudioSource& s = makeSource("s", longClip);
  s.gameObject().setTag(c.tag);
  s.setVolume(c.sourceVolume);
  audio.setMasterVolume(c.master);
  audio.setMusicVolume(c.music);
  audio.setEffectsVolume(c.effects);
  if (c.oneShot)
    s.playOneShot(longClip, c.scale);
  else
    s.play();
  ASSERT_NE(audio.voiceOn(0), nullptr);
  EXPECT_FLOAT_EQ(audio.voiceOn(0)->gain, c.expected);

  // A later change of a group's volume reaches the sound already playing, at once.
  audio.setMasterVolume(c.master * 0.5f);
  EXPECT_FLOAT_EQ(audio.voiceOn(0)->gain, c.expected * 0.5f);
  // The source's own volume, from the end of the frame.
  s.setVolume(c.sourceVolume * 0.5f);
  // The two halvings make a quarter: the music row goes from 0.4 to 0.2 and then to 0.1.
  runFrames(world, 1);
  EXPECT_FLOAT_EQ(audio.voiceOn(0)->gain, c.expected * 0.25f);
}

// In the first four rows the two group volumes differ, so a gain taken from the wrong group shows
// up. The muted row has zero master with everything else at full.
INSTANTIATE_TEST_SUITE_P(
    Groups, AudioGain,
    testing::Values(GainCase{"music", "Music", 0.8f, 0.5f, 0.1f, 1.0f, 1.0f, false, 0.4f},
                    GainCase{"effect", "Untagged", 0.8f, 0.1f, 0.5f, 0.5f, 1.0f, false, 0.2f},
                    GainCase{"oneShot", "Player", 1.0f, 0.1f, 0.5f, 0.8f, 0.5f, true, 0.2f},
                    GainCase{"musicOneShot", "Music", 1.0f, 0.5f, 0.0f, 1.0f, 0.5f, true, 0.25f},
                    GainCase{"muted", "Untagged", 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, false, 0.0f}),
    [](const testing::TestParamInfo<GainCase>& p) { return p.param.name; });

TEST_F(Audio, VolumesAreClampedToTheirRange) {
  AudioSource& s = makeSource("s");
  s.setVolume(3.0f);
  EXPECT_EQ(s.volume(), 1.0f);
  s.setVolume(-1.0f);
  EXPECT_EQ(s.volume(), 0.0f);
  audio.setMusicVolume(2.0f);
  EXPECT_EQ(audio.musicVolume(), 1.0f);
}

TEST_F(Audio, WhenAllChannelsAreBusyTheOldestOneShotGivesWay) {
  AudioSource& music = makeSource("music", longClip);
  music.gameObject().setTag(AudioSource::kMusicTag);
  music.setLoop(true);
  music.play();
  AudioSource& speech = makeSource("speech", longClip);
  speech.play();  // older than every one-shot, but not one itself
  AudioSource& gun = makeSource("gun");
  // One frame per shot gives each one-shot its own start time, so there is a single oldest one.
  // The 2 s speech lasts 120 frames and has to outlive this loop.
  for (int i = 0; i < AudioService::kChannelCount - 2; ++i) {
    gun.playOneShot(longClip);
    runFrames(world, 1);
  }
  ASSERT_EQ(audio.busyChannelCount(), AudioService::kChannelCount);
  // Channels fill from 0: music has 0 and speech 1, so the first one-shot sits on 2.
  const int firstShot = 2;
  const double firstStart = audio.voiceOn(firstShot)->startTime;

  gun.playOneShot(longClip);
  EXPECT_EQ(audio.busyChannelCount(), AudioService::kChannelCount);
  EXPECT_GT(audio.voiceOn(firstShot)->startTime, firstStart);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(speech.isPlaying());
  EXPECT_EQ(oneShotCount(), AudioService::kChannelCount - 2);
}

TEST_F(Audio, LoopsAreNeverCutForANewSound) {
  std::vector<AudioSource*> loops;
  for (int i = 0; i < AudioService::kChannelCount; ++i) {
    AudioSource& s = makeSource("loop", longClip);
    s.setLoop(true);
    s.play();
    loops.push_back(&s);
  }
  AudioSource& late = makeSource("late");
  // With a loop on each channel there is nothing to give way, so the one-shot is dropped.
  late.playOneShot(shortClip);
  EXPECT_FALSE(late.isPlaying());
  for (AudioSource* s : loops)
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(Audio, ClipsAreFoundByNameAndAMissingNameIsReportedOnce) {
  audio.add(shortClip);
  EXPECT_EQ(audio.clip("short"), shortClip);
  gl::LogCapture log;
  EXPECT_EQ(audio.clip("nope"), nullptr);
  EXPECT_EQ(audio.clip("nope"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("nope"));
}

TEST_F(Audio, MusicLoopsOnASurvivingSourceAndKeepsGoingWhenAskedAgain) {
  world.scenes().registerScene("Menu", [](gl::World&) {});
  world.scenes().registerScene("Arena", [](gl::World&) {});
  world.scenes().loadSceneNow("Menu");
  audio.setMusicVolume(0.5f);
  audio.setEffectsVolume(0.1f);

  AudioSource* music = audio.playMusic(longClip);
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->gameObject().compareTag(AudioSource::kMusicTag));
  EXPECT_TRUE(music->loop());
  EXPECT_FLOAT_EQ(voiceOf(*music)->gain, 0.5f);
  const double started = voiceOf(*music)->startTime;

  world.scenes().loadScene("Arena");
  runFrames(world, 200);  // past the clip's length: it loops
  ASSERT_EQ(world.scenes().currentScene()->name(), "Arena");
  EXPECT_EQ(audio.playMusic(longClip), music);
  // Neither the scene change, the wrap of the loop nor the second request may touch the start
  // time.
  EXPECT_EQ(voiceOf(*music)->startTime, started) << "the same music started over";

  audio.playMusic(shortClip);
  EXPECT_EQ(music->clip(), shortClip);
  EXPECT_GT(voiceOf(*music)->startTime, started);
  EXPECT_EQ(audio.busyChannelCount(), 1);
  audio.stopMusic();
  EXPECT_FALSE(music->isPlaying());
}

TEST(AudioWithoutService, SourcesDoNothingAndSayTheyAreNotPlaying) {
  gl::World world;
  gl::GameObject& o = world.createObject("o");
  AudioSource& s = o.addComponent<AudioSource>(tone("t", 1.0));
  s.play();
  s.playOneShot(s.clip());
  EXPECT_FALSE(s.isPlaying());
  runFrames(world, 2);
}

// The dummy driver CTest selects has one device only, so a named one is refused: the same road
// as a machine with no sound hardware.
TEST(AudioDevice, ADeviceThatWillNotOpenLeavesTheGameSilentWithOneLine) {
  gl::World world;
  gl::LogCapture log;
  AudioService audio(world,
                     {.output = gl::AudioOutput::Device, .deviceName = "gravelock-no-such-device"});
  EXPECT_FALSE(audio.audible());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("Audio:"));

  gl::GameObject& o = world.createObject("o");
  AudioSource& s = o.addComponent<AudioSource>(tone("t", 0.1));
  // The refused device leaves a silent service that still keeps time, so the 0.1 s clip ends after
  // seven frames as in the silent tests.
  EXPECT_TRUE(s.isPlaying());
  runFrames(world, 7);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AudioDevice, TheMixerMirrorsTheVoices) {
  gl::World world;
  AudioService audio(world);
  if (!audio.audible()) GTEST_SKIP() << "no sound device here, not even a dummy one";

  gl::LogCapture log;
  AudioService second(world);
  EXPECT_FALSE(second.audible()) << "two services may not share the one mixer";
  EXPECT_EQ(log.lines().size(), 1u);

  // An argument of -1 asks SDL_mixer for the count without changing it.
  ASSERT_EQ(Mix_AllocateChannels(-1), AudioService::kChannelCount);
  gl::GameObject& o = world.createObject("o");
  AudioSource& s = o.addComponent<AudioSource>(tone("t", 5.0));
  s.setLoop(true);
  ASSERT_TRUE(s.isPlaying());
  EXPECT_EQ(Mix_Playing(0), 1);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
  s.setVolume(0.5f);
  runFrames(world, 1);
  // Mix_Volume with -1 reads the level. SDL_mixer's full scale is 128, so 0.5 gives 64 and, with
  // the effects volume at 0.25 below, 16.
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);

  audio.setEffectsVolume(0.25f);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 8);

  s.playOneShot(s.clip());
  // Channel -1 means the whole mixer: the loop and its one-shot.
  EXPECT_EQ(Mix_Playing(-1), 2);
  s.stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace gltest
