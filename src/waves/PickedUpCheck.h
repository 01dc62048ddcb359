// PickedUpCheck: a marker on a pickup that records whether it has been picked up.
#pragma once

#include "platform/runtime/World.h"

namespace gravelock {

class PickedUpCheck : public gl::Component {
  GL_COMPONENT(PickedUpCheck)

  bool pickedUp = false;
};

}  // namespace gravelock
