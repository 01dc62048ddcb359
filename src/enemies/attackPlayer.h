// attackPlayer: the enemy behaviour; so far its record, activation, walking and being killed.
#pragma once

#include "enemies/Enemy.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/World.h"

namespace gravelock {

class attackPlayer : public gl::Component {
  GL_COMPONENT(attackPlayer)

  // The record of this enemy kind. It points into the loaded content, which outlives every
  // world; the templates share it with their copies.
  const Enemy* EnemyType = nullptr;

  // Where the enemy walks to; the wave director moves it around the player.
  gl::Vec2 targetPosition;
  // The player object.
  gl::Ref<gl::GameObject> Target;
  gl::Ref<gl::Rigidbody2D> rg2d;

  float health = 0.0f;
  // Damage of this enemy's single shots, rolled at each activation.
  float Damage = 0.0f;
  float shootTime = 0.0f;
  bool Dead = false;
  bool InPosition = false;

  // The one entry through which the player hurts an enemy.
  void DamagedByPlayer(float dmg, bool crit, bool dmgBoost);

  // Each activation: the reset, the player as target, a small random shift and the record's
  // values (health and damage under the wave's multipliers).
  void ResetEnemy();
  void ChooseEnemyType();

  // Arrived when this close to the target point.
  static constexpr float kInPositionDistance = 0.2f;
  // Seconds a dead enemy lies before it goes back to the pool.
  static constexpr float kCorpseSeconds = 5.0f;

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onFirstFrame() override;
  void onFixedStep() override;

 private:
  void walk(float dt);
  gl::Routine Death();
};

}  // namespace gravelock
