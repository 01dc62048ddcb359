// DontDestroy: an object that follows the player and survives scene loads.
#pragma once

#include "platform/runtime/World.h"

namespace gravelock {

class DontDestroy : public gl::Component {
  GL_COMPONENT(DontDestroy)

 protected:
  void onFrameStep() override;
};

}  // namespace gravelock
