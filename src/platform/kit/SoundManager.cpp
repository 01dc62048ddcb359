/*
 * Newly created managers take over the shared handle and cache their object's AudioSource; a
 * missing source or clip means silence.
 */
#include "platform/kit/SoundManager.h"

#include "platform/runtime/GameObject.h"

namespace gl {

void SoundManager::onCreated() {
  instance = *this;
  source_ = gameObject().getComponent<AudioSource>();
}

void SoundManager::playCoinSound() {
  if (AudioSource* source = source_.get(); source && coinSound) source->playOneShot(coinSound);
}

}  // namespace gl
