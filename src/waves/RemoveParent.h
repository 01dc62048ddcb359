// RemoveParent: an object that leaves its parent on its first frame and stays where it is.
#pragma once

#include "platform/runtime/World.h"

namespace gravelock {

class RemoveParent : public gl::Component {
  GL_COMPONENT(RemoveParent)

 protected:
  void onFirstFrame() override;
};

}  // namespace gravelock
