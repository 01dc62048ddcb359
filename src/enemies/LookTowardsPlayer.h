// LookTowardsPlayer: on an enemy's aiming pivot; turns it towards its target, slowly while the
// enemy has not seen the player or is reloading.
#pragma once

#include "platform/runtime/World.h"

namespace gravelock {

class attackPlayer;

class LookTowardsPlayer : public gl::Component {
  GL_COMPONENT(LookTowardsPlayer)

  // The enemy above, found when it starts.
  gl::Ref<attackPlayer> aP;
  // What to aim at: set by the enemy when it becomes active, by a boss every frame.
  gl::Ref<gl::GameObject> Target;
};

}  // namespace gravelock
