#include "enemies/attackPlayer.h"

#include <algorithm>

#include "core/ObjectPool.h"
#include "core/StaticVariables.h"
#include "player/CharacterStats.h"
#include "waves/WaveManager.h"

namespace gravelock {

void attackPlayer::onCreated() {
  rg2d = gameObject().getComponent<gl::Rigidbody2D>();
}

void attackPlayer::onEnabled() {
  ResetEnemy();
  Target = world().findWithTag("Player");
  // A small shift, so enemies taken at the same spawn point do not stack: whole units from -3
  // to 2 on each axis, drawn one after the other.
  gl::Random& random = world().random();
  const int dx = random.range(-3, 3);
  const int dy = random.range(-3, 3);
  transform().translate({static_cast<float>(dx), static_cast<float>(dy)});
  shootTime = 0.0f;
  ChooseEnemyType();
}

void attackPlayer::onFirstFrame() {
  StaticVariables::EnemySpeed = 1.0f;
}

void attackPlayer::ResetEnemy() {
  Dead = false;
  InPosition = false;
  if (gl::Rigidbody2D* body = rg2d.get()) body->setVelocity({});
}

void attackPlayer::ChooseEnemyType() {
  if (!EnemyType) return;
  health = EnemyType->Health * WaveManager::HealthMultiplier;
  // The base is added once more after scaling, as the game has always rolled it.
  const int d = EnemyType->Damage;
  const int r = world().random().range(d - d / 10, d + d / 10);
  Damage = WaveManager::DamageMultiplier * static_cast<float>(r) + static_cast<float>(d);
}

void attackPlayer::onFixedStep() {
  CharacterStats* player = CharacterStats::CS.get();
  gl::Rigidbody2D* body = rg2d.get();
  const bool idle = !player || player->Dead || !Target || Dead || !EnemyType;
  if (idle) {
    if (body) body->setVelocity({});
    return;
  }
  CheckAttackDistance(world().time().deltaTime);
}

void attackPlayer::CheckAttackDistance(float dt) {
  const gl::Vec2 here = transform().position();
  const gl::Vec2 toTarget = targetPosition - here;
  const float distance = toTarget.length();
  InPosition = distance <= kInPositionDistance;
  gl::Rigidbody2D* body = rg2d.get();
  if (InPosition) {
    if (body) body->setVelocity({});
    return;
  }
  const float speed = EnemyType->MoveSpeed * StaticVariables::EnemySpeed;
  const gl::Vec2 direction = toTarget / distance;
  if (body && body->inWorld()) {
    // No faster than reaches the point within this step, so it does not overshoot.
    const float reach = dt > 0.0f ? distance / dt : speed;
    body->setVelocity(direction * std::min(speed, reach));
  } else {
    transform().setPosition(distance <= speed * dt ? targetPosition
                                                   : here + direction * (speed * dt));
  }
}

void attackPlayer::DamagedByPlayer(float dmg, bool /*crit*/, bool /*dmgBoost*/) {
  health -= dmg;
  // A blow landing on an enemy already dying neither kills nor counts again.
  if (health > 0.0f || Dead) return;
  Dead = true;
  if (gl::Rigidbody2D* body = rg2d.get()) body->setVelocity({});
  startRoutine(Death());
  if (WaveManager* director = WaveManager::WM.get()) director->RemoveEnemyFromList(transform());
}

gl::Routine attackPlayer::Death() {
  co_await gl::waitSeconds(kCorpseSeconds);
  // Recycled as the component the director spawned it by, so the pool finds its template.
  ObjectPool::instance(world()).Recycle(*this);
}

}  // namespace gravelock
