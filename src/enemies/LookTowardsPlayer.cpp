/*
 * Eases the pivot round by a share of the remaining angle each frame: aimAngle gives the goal,
 * slerpAngle the step, and the enemy's state picks the rate.
 */
#include "enemies/LookTowardsPlayer.h"

#include <algorithm>
#include <cmath>

#include "enemies/attackPlayer.h"

namespace gravelock {

float LookTowardsPlayer::aimAngle(gl::Vec2 d) {
  // atan2 measures from the x axis, so 90 comes off for the up axis: d = (0, 1) gives 0 and (1, 0)
  // gives -90.
  return std::atan2(d.y, d.x) * gl::kRadToDeg - 90.0f;
}

float LookTowardsPlayer::slerpAngle(float from, float to, float t) {
  // Wraps the difference into -180..180: from 350 to 10 it is 20, not -340.
  const float delta = std::remainder(to - from, 360.0f);
  return from + delta * std::clamp(t, 0.0f, 1.0f);
}

void LookTowardsPlayer::onFirstFrame() {
  if (!aP) aP = gameObject().getComponentInParent<attackPlayer>();
}

void LookTowardsPlayer::onFrameStep() {
  attackPlayer* enemy = aP.get();
  const gl::GameObject* target = Target.get();
  if (!target) {
    // A target copied here is first aimed at on the next frame.
    if (enemy) Target = enemy->Target;
    return;
  }
  const gl::Vec2 d = target->transform().position() - transform().position();
  const float goal = aimAngle(d);
  const float dt = world().time().deltaTime;
  const float current = transform().rotation();
  // Without an enemy above (a boss's pivot may have none) it only ever turns slowly.
  if (!enemy || !enemy->seenPlayer || enemy->reload) {
    transform().setRotation(slerpAngle(current, goal, kIdleTurnRate * dt));
    return;
  }
  float aimSpeed = kIdleTurnRate;
  if (const Enemy* record = enemy->EnemyType) {
    if (d.length() <= record->AttackDistance) enemy->seenPlayer = true;
    aimSpeed = record->AimSpeed;
  }
  transform().setRotation(slerpAngle(current, goal, aimSpeed * dt));
}

}  // namespace gravelock
