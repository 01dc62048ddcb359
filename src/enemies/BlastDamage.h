// BlastDamage: the blast a grenade leaves; it hurts the player once and every enemy it reaches.
#pragma once

#include "platform/physics/CircleCollider2D.h"
#include "platform/runtime/World.h"

namespace gravelock {

// Template: a game object with a circular trigger (CircleCollider2D, setTrigger(true)) and this
// component, plus whatever sends it back to the pool (destroyafterseconds). It meets colliders
// tagged "Player" (the player character's) and "enemytarget" (a collider on or under an enemy
// that carries attackPlayer); the layer matrix must let it touch both.
class BlastDamage : public gl::Component {
  GL_COMPONENT(BlastDamage)

  // Authored.
  int Damage = 0;
  // Its circular trigger; the own CircleCollider2D unless authored.
  gl::Ref<gl::CircleCollider2D> col;

  static constexpr float kShake = 1.0f;

  void onTriggerEnter(gl::Collider2D& other) override;

 protected:
  void onCreated() override;
  // A blast taken again from the pool is armed again.
  void onEnabled() override;

 private:
  void hurtPlayer(gl::Collider2D& other);
  void hurtEnemy(gl::Collider2D& other);
};

}  // namespace gravelock
