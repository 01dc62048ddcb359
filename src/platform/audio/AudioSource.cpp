/*
 * Forwards a component's play, stop and status requests to the world's AudioService, which holds
 * all playback state. Without a service these requests do nothing and the source reports that it
 * is not playing. Enabling may start the clip, while disabling or destroying stops everything the
 * source plays.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioService.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace gl {

AudioService* AudioSource::service() const {
  return world().findService<AudioService>();
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioSource::isMusic() const {
  return gameObject().compareTag(kMusicTag);
}

void AudioSource::play() {
  if (!clip_ || !isActiveAndEnabled()) return;
  // The scale is 1 because the service multiplies in the source's own volume.
  if (AudioService* s = service()) s->play(*this, *clip_, loop_, 1.0f, false);
}

void AudioSource::playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  // A negative scale becomes silence.
  if (AudioService* s = service()) s->play(*this, *clip, false, std::max(0.0f, volumeScale), true);
}

void AudioSource::stop() {
  if (AudioService* s = service()) s->stop(*this);
}

bool AudioSource::isPlaying() const {
  const AudioService* s = service();
  return s && s->isPlaying(*this);
}

void AudioSource::onEnabled() {
  if (playOnAwake_) play();
}

void AudioSource::onDisabled() {
  stop();
}

void AudioSource::onDestroyed() {
  stop();
}

}  // namespace gl
