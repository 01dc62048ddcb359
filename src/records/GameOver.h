// GameOver: for now only its shared state; its behaviour comes with the records.
#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace gravelock {

class GameOver : public gl::Component {
  GL_COMPONENT(GameOver)

  // The advert handler reaches the screen through this.
  static inline gl::Ref<GameOver> GO;

  static void resetStatics() { GO = {}; }
};

}  // namespace gravelock
