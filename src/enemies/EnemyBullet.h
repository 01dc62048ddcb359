// EnemyBullet: an enemy's projectile — a bullet or pellet flying straight, or a thrown grenade
// that lands where the player stood and leaves a blast.
#pragma once

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"

namespace gravelock {

class EnemyBullet : public gl::Component {
  GL_COMPONENT(EnemyBullet)

  // Impact effect spawned where the projectile hits the player (pooled template).
  gl::Ref<gl::GameObject> bulletImpact;
  float timer = 0.0f;
  gl::Ref<gl::Transform> Player;
  // The player's position when the projectile was launched.
  gl::Vec2 Target;
  // Set by the shooter right after taking it from the pool.
  float Damage = 0.0f;
  bool Grenade = false;
  // The blast a grenade leaves (pooled template carrying BlastDamage).
  gl::Ref<gl::GameObject> Blast;
  bool spawnblast = false;
  bool flip = false;
  // Receives the shooter's bullet sprite.
  gl::Ref<gl::SpriteRenderer> spriterenderer;
  gl::Ref<gl::Rigidbody2D> rb2;

  void SpawnBlast();

  const gl::InvokeTable* invokeTable() const override;
};

}  // namespace gravelock
