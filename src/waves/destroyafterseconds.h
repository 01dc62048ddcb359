// destroyafterseconds: puts a short-lived effect back in the pool a set time after it appears.
#pragma once

#include "platform/runtime/World.h"

namespace gravelock {

// Copies are spawned from game-object templates and recycled as such.
class destroyafterseconds : public gl::Component {
  GL_COMPONENT(destroyafterseconds)

  float removetime = 1.0f;

  void waittilldie();
  const gl::InvokeTable* invokeTable() const override;

 protected:
  // Scheduled at every activation, not only in the object's first life: a copy reused from the
  // pool must go away again.
  void onEnabled() override;
};

}  // namespace gravelock
