// LookTowardsPlayer: on an enemy's aiming pivot; turns it towards its target, slowly while the
// enemy has not seen the player or is reloading.
#pragma once

#include "platform/runtime/World.h"

namespace gravelock {

class attackPlayer;

// Template: on the enemy's aiming pivot (attackPlayer's `AimingGO`), a child of the enemy. The
// pivot's up axis is what it points. Each frame it makes the share AimSpeed × dt of the turn
// still to go (the enemy record's `AimSpeed`); seeing the player needs `AttackDistance`.
class LookTowardsPlayer : public gl::Component {
  GL_COMPONENT(LookTowardsPlayer)

  // The enemy above, found when it starts.
  gl::Ref<attackPlayer> aP;
  // What to aim at: set by the enemy when it becomes active, by a boss every frame.
  gl::Ref<gl::GameObject> Target;

  // The share of the remaining turn made per second while the enemy has not seen the player or
  // is reloading.
  static constexpr float kIdleTurnRate = 0.5f;

  // The pivot's rotation (degrees) whose up axis points along d.
  static float aimAngle(gl::Vec2 d);
  // Spherical interpolation of two turns about the view axis: the shorter way, t clamped to 0..1.
  static float slerpAngle(float from, float to, float t);

 protected:
  void onFirstFrame() override;
  void onFrameStep() override;
};

}  // namespace gravelock
