// PauseMenu: for now only its shared state; its behaviour comes with the front end.
#pragma once

namespace gravelock {

struct PauseMenu {
  // Gameplay classes hold still while it is set.
  static inline bool isPaused = false;

  static void resetStatics() { isPaused = false; }
};

}  // namespace gravelock
