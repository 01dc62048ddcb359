// PlayerModel: for now only its shared state; its behaviour comes with the difficulty model.
#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace gravelock {

class PlayerModel : public gl::Component {
  GL_COMPONENT(PlayerModel)

  // Set on its first frame; the wave director reaches the model through it.
  static inline gl::Ref<PlayerModel> PM;
  // Loaded from "LivesLost"; each player death adds 10.
  static inline int LivesLost = 0;
  // A scheduled evaluation is pending.
  static inline bool CheckingWhosLeft = false;

  static void resetStatics() {
    PM = {};
    LivesLost = 0;
    CheckingWhosLeft = false;
  }
};

}  // namespace gravelock
