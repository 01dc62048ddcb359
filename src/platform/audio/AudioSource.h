// AudioSource: the component that plays clips: its own clip (looped or not) and any number of
// one-shots over it, through the world's AudioService.
#pragma once

#include <memory>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Component.h"

namespace gl {

class AudioService;

class AudioSource final : public Component {
  GL_COMPONENT(AudioSource)

  // An object tagged so is music: the music volume applies to it instead of the effects volume.
  static constexpr const char* kMusicTag = "Music";

  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  // Clamped to 0..1; a sound already playing follows from the end of the frame.
  void setVolume(float volume);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  // Plays the clip each time the source is enabled (the name is the content's).
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Starts the clip from the beginning, cutting off the source's previous play of it; one-shots
  // go on. Does nothing while the source is inactive or has no clip.
  void play();
  // Plays a clip once over whatever the source is playing, at volume times the scale.
  void playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot.
  void stop();
  // True while the clip or any one-shot sounds, by the clock of the world's unscaled time, so
  // the answer is the same with and without a sound device.
  bool isPlaying() const;
  bool isMusic() const;

 protected:
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  AudioService* service() const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;
};

}  // namespace gl
