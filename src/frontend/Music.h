// Music: for now only its shared state; its behaviour comes with the front end.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/runtime/Ref.h"

namespace gravelock {

struct Music {
  // Which track the current scene wants: 1 menus and map, 2 gameplay.
  static inline int whichMusic = 0;
  // A scene asked for a switch that has not happened yet.
  static inline bool playMusic = false;
  // The one source that plays the music, kept across scenes.
  static inline gl::Ref<gl::AudioSource> staticGeneralMusic;

  static void resetStatics() {
    whichMusic = 0;
    playMusic = false;
    staticGeneralMusic = {};
  }
};

}  // namespace gravelock
