// triggerWave: a marker the level puts on an object; it has no behaviour of its own.
#pragma once

#include "platform/runtime/World.h"

namespace gravelock {

class triggerWave : public gl::Component {
  GL_COMPONENT(triggerWave)
};

}  // namespace gravelock
