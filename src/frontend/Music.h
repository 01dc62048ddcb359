// Music: the one music player, which switches the track when a scene asks for another.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/World.h"

namespace gravelock {

class Music : public gl::Component {
  GL_COMPONENT(Music)

  // Which track the current scene wants: 1 menus and map, 2 gameplay, 3 and 4 the boosts.
  static inline int whichMusic = 0;
  // A scene asked for a switch that has not happened yet.
  static inline bool playMusic = false;
  // The one source that plays the music, kept across scenes.
  static inline gl::Ref<gl::AudioSource> staticGeneralMusic;

  // The tracks, by `whichMusic` 1 to 4.
  std::shared_ptr<const gl::AudioClip> MenuMusic;
  std::shared_ptr<const gl::AudioClip> InGameMusic;
  std::shared_ptr<const gl::AudioClip> BuffedStrengthMusic;
  std::shared_ptr<const gl::AudioClip> BuffedSpeedMusic;

  static void resetStatics() {
    whichMusic = 0;
    playMusic = false;
    staticGeneralMusic = {};
  }

 protected:
  void onFirstFrame() override;
  void onFrameStep() override;
};

}  // namespace gravelock
