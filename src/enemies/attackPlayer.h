// attackPlayer: drives every ordinary enemy — activation from the pool, walking to its place,
// volleys and swings, being hurt by the player, and the death routine back to the pool.
//
//   enemies/attackPlayer.cpp          activation, the physics step, volleys, damage, death
//   enemies/PlayerComboHandler.cpp    the kill's score, combo and cash coin
#pragma once

#include <cstdint>

#include "enemies/Enemy.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "platform/ui/ProgressBar.h"

namespace gravelock {

class LookTowardsPlayer;
class MeleeWeapon;

class attackPlayer : public gl::Component {
  GL_COMPONENT(attackPlayer)

  // The record of this enemy kind. It points into the loaded content, which outlives every
  // world; the templates share it with their copies.
  const Enemy* EnemyType = nullptr;

  // Where the enemy walks to; the wave director moves it around the player.
  gl::Vec2 targetPosition;
  // Optional marker placed on targetPosition every step.
  gl::Ref<gl::GameObject> TargetPos;
  gl::Ref<gl::Animator> anim;
  // Read by the aim follower; the player's bullets set it.
  bool seenPlayer = true;
  float health = 0.0f;
  float shootTime = 0.0f;
  // The muzzle; absent by the muzzle rule.
  gl::Ref<gl::GameObject> ShootFrom;
  // Bound of the weapon-drop draw.
  int WeaponChanceMax = 10;
  // The held weapon: carries the melee weapon, or the muzzle as its second child.
  gl::Ref<gl::GameObject> ChosenWeapon;
  gl::Ref<gl::GameObject> ChildSprite;
  // Damage of this enemy's single shots, rolled at each activation.
  float Damage = 0.0f;
  bool reload = false;
  int bulletsused = 0;
  float bursttimer = 0.2f;
  bool shootBurst = false;
  int shotsfired = 0;
  gl::Ref<gl::Animator> WSanim;
  gl::Ref<gl::Animator> MuzzleFlashAnim;
  gl::Ref<gl::GameObject> Shadow;
  gl::Ref<gl::GameObject> BloodSplat;
  bool showgrey = false;
  float greyAmount = 1.0f;
  gl::Ref<gl::GameObject> DyingGO;
  // The dying body tilts to -90 (lying towards +x) instead of +90.
  bool flipped = false;
  bool Dead = false;
  float CharacterAngle = 0.0f;
  gl::Ref<gl::GameObject> AimingGO;
  gl::Ref<gl::GameObject> Tail;
  // The grenade template of GrenadeAttack.
  gl::Ref<gl::GameObject> Grenade;
  // The player object.
  gl::Ref<gl::GameObject> Target;
  gl::Ref<gl::GameObject> BossIcon;
  // The world-space canvas (first child); looked up on the first hit.
  gl::Ref<gl::GameObject> WorldCanvas;
  gl::Ref<gl::Animator> ChildAnimator;
  gl::Ref<gl::Collider2D> Col;
  gl::Ref<gl::Collider2D> ChildCol;
  // +1 or -1, written by the weapon sprite flipper.
  float flipLook = 1.0f;
  gl::Ref<gl::Rigidbody2D> rg2d;
  // What the walk check's ray can hit.
  uint32_t ObstacleLayer = 0;
  gl::Ref<gl::ProgressBar> healthBar;
  bool InPosition = false;
  bool trigAnim = false;
  float RandomSwingTime = 0.0f;

  // The one entry through which the player hurts an enemy.
  void DamagedByPlayer(float dmg, bool crit, bool dmgBoost);
  // The kill's score, combo and cash coin; run by the death routine once per kill.
  void PlayerComboHandler();

  void ResetEnemy();
  void ChooseEnemyType();
  void CheckifAlive();
  void CheckAttackDistance(float dt);
  void CheckObstacle(bool arrived);
  void MeleeAttack();
  void PistolAttack();
  void SniperAttack();
  void MiniGunAttack();
  void ShotgunAttack();
  void MachineGunAttack();
  void GrenadeAttack();
  void Shoot(float dt);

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
  gl::Routine Death();
  gl::Routine Reload();
};

}  // namespace gravelock
