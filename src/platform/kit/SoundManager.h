// SoundManager: the kit's shared sound manager — one source for the short interface sounds the
// game asks for by purpose (the coin of a collected cash coin), reached through one handle.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace gl {

// Plays through an AudioSource on its own object; without one it stays silent.
class SoundManager final : public Component {
  GL_COMPONENT(SoundManager)

  // The newest sound manager; set when it is created.
  static inline Ref<SoundManager> instance;

  std::shared_ptr<const AudioClip> coinSound;

  // Over whatever else it plays, so a burst of coins is heard as a burst.
  void playCoinSound();

  static void resetStatics() { instance = {}; }

 protected:
  void onCreated() override;

 private:
  Ref<AudioSource> source_;
};

}  // namespace gl
