// EnemyBullet: an enemy's projectile — a bullet or pellet flying straight, or a thrown grenade
// that lands where the player stood and leaves a blast.
#pragma once

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"

namespace gravelock {

class CharacterStats;

// Template: a game object with this component and a sprite renderer; `bulletImpact` set, and
// for a grenade `Blast` and a Rigidbody2D (kinematic as authored; the throw makes it dynamic
// and landing kinematic again; light damping keeps the lob visible). Shooters spawn copies by
// that game object and set `Damage` (and `Grenade`) on the copy at once; the copy recycles
// itself by its game object too. The player object is found by the tag "Player" and carries
// the CharacterStats; a hit is decided by distance, so no collider is needed for it.
class EnemyBullet : public gl::Component {
  GL_COMPONENT(EnemyBullet)

  // Impact effect spawned where the projectile hits the player (pooled game-object template that
  // recycles itself, e.g. with destroyafterseconds).
  gl::Ref<gl::GameObject> bulletImpact;
  // Seconds alive (bullet) or seconds since landing (grenade).
  float timer = 0.0f;
  gl::Ref<gl::Transform> Player;
  // The player's position when the projectile was launched.
  gl::Vec2 Target;
  // Set by the shooter right after taking it from the pool.
  float Damage = 0.0f;
  bool Grenade = false;
  // The blast a grenade leaves (pooled game-object template carrying BlastDamage).
  gl::Ref<gl::GameObject> Blast;
  // This throw has produced its blast.
  bool spawnblast = false;
  // Spin direction of a grenade.
  bool flip = false;
  // Seconds of flight a grenade has left.
  float flightLeft = 0.0f;
  // Receives the shooter's bullet sprite; the own sprite renderer unless authored.
  gl::Ref<gl::SpriteRenderer> spriterenderer;
  // The own Rigidbody2D unless authored; used by grenades.
  gl::Ref<gl::Rigidbody2D> rb2;

  void SpawnBlast();

  // Bullets fly along their own -y at this speed, for this long.
  static constexpr float kBulletSpeed = 10.0f;
  static constexpr float kBulletLifetime = 1.0f;
  static constexpr float kGrenadeSpeed = 6.0f;
  // Degrees per physics step.
  static constexpr float kGrenadeSpin = 10.0f;
  static constexpr float kLandedTolerance = 0.01f;
  // A falling grenade is on the floor once this far below where the player stood.
  static constexpr float kFloorBelowTarget = 0.5f;
  static constexpr float kBlastDelay = 3.0f;
  // Seconds after landing before a grenade goes back to the pool.
  static constexpr float kGrenadeLifetime = 3.3f;
  // A grenade has the time its straight flight takes plus this; one a wall holds back comes
  // down where it is once that is spent, instead of pressing on the wall for good.
  static constexpr float kFlightMargin = 1.0f;
  // The throw: a 350 N push for one physics step, so 7 N·s, which lifts a 1 kg grenade at
  // 7 m/s. Our physics has no gravity, so the grenade pulls itself down while it flies.
  static constexpr float kThrowForce = 350.0f;
  static constexpr float kGravity = 9.81f;
  static constexpr float kHitFlashSeconds = 0.3f;
  // The time scale of a killing blow.
  static constexpr float kKillTimeScale = 0.3f;

  const gl::InvokeTable* invokeTable() const override;

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onFixedStep() override;
  void onFrameStep() override;

 private:
  // A grenade is known as one only once the shooter has marked it, after the spawn; so the
  // throw happens at its first step.
  void launchIfPending();
  void bulletStep(float dt);
  void grenadeStep(float dt);
  void hitPlayer(CharacterStats& player, gl::Vec2 playerAt);
  void recycle();
  // Hides the player's hit flash a moment after it was shown. It runs as the player's routine:
  // the projectile is back in the pool by then, and the pool drops what is pending on it.
  static gl::Routine ShowHitEffect(gl::Ref<gl::GameObject> effect);

  gl::Ref<CharacterStats> stats_;
  bool launchPending_ = false;
};

}  // namespace gravelock
