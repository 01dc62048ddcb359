// AudioService: owns the sound output (SDL_mixer, or silence), gives sources its channels and
// applies the master, music and effects volumes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Service.h"

namespace gl {

class World;

enum class AudioOutput : uint8_t {
  Device,  // the sound device, through SDL_mixer; silence when it cannot be opened
  Silent,  // no device at all: headless runs and tests
};

struct AudioSettings {
  AudioOutput output = AudioOutput::Device;
  // Empty for the system's default device.
  std::string deviceName{};
};

class AudioService final : public Service {
 public:
  static constexpr int kChannelCount = 32;

  // One sound on one channel. Which channels are busy is decided here, by the world's unscaled
  // clock, for both outputs alike: the mixer only mirrors it, so game logic that waits on a
  // sound behaves the same with and without a device.
  struct Voice {
    Ref<AudioSource> source;
    uint64_t clipId = 0;
    double startTime = 0.0;
    double endTime = 0.0;  // when the sound stops, unless it loops
    uint64_t order = 0;    // start order, to find the oldest
    float volumeScale = 1.0f;
    float gain = 0.0f;  // as last applied: volumes times the source's volume times the scale
    bool active = false;
    bool loop = false;
    bool oneShot = false;
  };

  // Registers itself with the world and leaves it when destroyed; it must not outlive it.
  explicit AudioService(World& world, AudioSettings settings = {});
  ~AudioService() override;
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  // False when nothing can be heard: asked to be silent, or no device could be opened.
  bool audible() const { return mixer_ != nullptr; }

  // Keeps a clip for lookup by its name and converts it for the output once, so playing it
  // later allocates nothing.
  void add(std::shared_ptr<const AudioClip> clip);
  void add(std::span<const std::shared_ptr<const AudioClip>> clips);
  // nullptr (with one log line per name) when there is none.
  std::shared_ptr<const AudioClip> clip(std::string_view name) const;

  // Plays a clip as the game's music, on a looping source tagged "Music" whose object survives
  // scene loads, made on first use. The clip already playing goes on undisturbed; another one
  // starts from its beginning. nullptr only when given no clip.
  AudioSource* playMusic(std::shared_ptr<const AudioClip> clip);
  void stopMusic();

  // 0..1 each; the music volume applies to sources tagged "Music", the effects volume to the rest.
  float masterVolume() const { return masterVolume_; }
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }
  void setMasterVolume(float volume);
  void setMusicVolume(float volume);
  void setEffectsVolume(float volume);

  // Used by AudioSource. A source's own play replaces its previous one; one-shots add a voice.
  // When every channel is busy the oldest one-shot gives way, then the oldest sound that does
  // not loop; loops are never cut, and with nothing to take the new sound is dropped.
  void play(AudioSource& source, const AudioClip& clip, bool loop, float volumeScale, bool oneShot);
  void stop(const AudioSource& source);
  bool isPlaying(const AudioSource& source) const;

  std::span<const Voice> voices() const { return voices_; }
  int busyChannelCount() const;
  // The voice on a channel at this moment, or nullptr when it is free.
  const Voice* voiceOn(int channel) const;

  void endFrame(World& world) override;

 private:
  class Mixer;

  double now() const;
  bool sounding(const Voice& v) const { return v.active && (v.loop || now() < v.endTime); }
  float gainFor(const AudioSource& source, float volumeScale) const;
  int channelFor(const AudioSource& source, bool oneShot);
  void release(int channel);
  void applyGains();

  World& world_;
  std::unique_ptr<Mixer> mixer_;
  std::array<Voice, kChannelCount> voices_{};
  Ref<AudioSource> music_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  mutable std::set<std::string, std::less<>> missingReported_;
  uint64_t nextOrder_ = 1;
  float masterVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace gl
