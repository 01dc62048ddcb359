// EnableControls: opens every control gate of the tutorial, for the scenes that are no tutorial.
#pragma once

#include "platform/runtime/World.h"

namespace gravelock {

class EnableControls : public gl::Component {
  GL_COMPONENT(EnableControls)

 protected:
  void onFirstFrame() override;
};

}  // namespace gravelock
