// Menu: the menu sounds; for now only its shared state, behaviour comes with the front end.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace gravelock {

struct Menu {
  // The menu sounds every screen plays, copied from the menu's configured clips.
  static inline std::shared_ptr<const gl::AudioClip> staticHighlightsound;
  static inline std::shared_ptr<const gl::AudioClip> staticPressedsound;
  static inline std::shared_ptr<const gl::AudioClip> staticInvalidsound;
  static inline std::shared_ptr<const gl::AudioClip> staticSwipesound;
  static inline std::shared_ptr<const gl::AudioClip> staticUnlocksound;

  static void resetStatics() {
    staticHighlightsound.reset();
    staticPressedsound.reset();
    staticInvalidsound.reset();
    staticSwipesound.reset();
    staticUnlocksound.reset();
  }
};

}  // namespace gravelock
