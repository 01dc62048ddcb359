// LookTowardsMouse: turns its object so that its up axis points at the mouse pointer.
#pragma once

#include "platform/math/Vec2.h"
#include "platform/runtime/World.h"

namespace gravelock {

class LookTowardsMouse : public gl::Component {
  GL_COMPONENT(LookTowardsMouse)

  // The rotation, in degrees, that points the up axis along d (x right, y up).
  static float angleTowards(gl::Vec2 d);

 protected:
  void onFrameStep() override;
};

}  // namespace gravelock
