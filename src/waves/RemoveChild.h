// RemoveChild: an effect that lets go of its children and flies to where the player was.
#pragma once

#include "platform/runtime/World.h"

namespace gravelock {

// Copies are spawned from game-object templates and recycled as such.
class RemoveChild : public gl::Component {
  GL_COMPONENT(RemoveChild)

  gl::Ref<gl::GameObject> Player;
  // Where the player stood when this copy appeared.
  gl::Vec2 Target;

  static constexpr float kSpeed = 5.0f;

 protected:
  // Taken at every activation, so a copy reused from the pool flies to the player's new place.
  void onEnabled() override;
  void onFirstFrame() override;
  void onFrameStep() override;
};

}  // namespace gravelock
