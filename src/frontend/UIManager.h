// UIManager: the front end's screen manager; for now only the chosen game mode it hands over.
#pragma once

#include "platform/runtime/World.h"

namespace gravelock {

class UIManager : public gl::Component {
  GL_COMPONENT(UIManager)

  // Set by the main menu's mode choice (and `--mode zombie`); the wave director copies it when
  // it is created.
  static inline bool ZombieMode = false;
};

}  // namespace gravelock
