// attackPlayer: drives every ordinary enemy — activation from the pool, walking to its place,
// volleys and swings, being hurt by the player, and the death routine back to the pool.
//
//   enemies/attackPlayer.cpp          activation, the physics step, volleys, damage, death
//   enemies/PlayerComboHandler.cpp    the kill's score, combo and cash coin
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/Enemy.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "platform/ui/ProgressBar.h"

namespace gravelock {

class EnemyBullet;
class LookTowardsPlayer;
class MeleeWeapon;

class attackPlayer : public gl::Component {
  GL_COMPONENT(attackPlayer)

  // What a record names, resolved by the level's content against its templates, sprites and
  // sounds. One per record, shared by a template and every copy of it; absent entries are
  // skipped. Templates are game objects: projectiles and effects recycle themselves as such.
  struct RecordAssets {
    // Carries EnemyBullet.
    gl::Ref<gl::GameObject> bulletTemplate;
    std::vector<std::shared_ptr<const gl::Sprite>> EnemySprite;
    std::shared_ptr<const gl::Sprite> BulletSprite;
    gl::Ref<gl::GameObject> WeaponToSpawn;
    gl::Ref<gl::GameObject> BulletCasing;
    std::shared_ptr<const gl::AudioClip> AttackSound;
    gl::Ref<gl::GameObject> DroppedItem;
  };

  // The record of this enemy kind. It points into the loaded content, which outlives every
  // world; the templates share it with their copies.
  const Enemy* EnemyType = nullptr;
  std::shared_ptr<const RecordAssets> recordAssets;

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
  // The grenade template of GrenadeAttack (carries EnemyBullet).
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
  void FindClosestPlayer();
  void ChooseEnemyType();
  void AssignMeleeCollider();
  void CheckifAlive(float dt);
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
  void ColliderHandler();

  // Arrived when this close to the target point.
  static constexpr float kInPositionDistance = 0.2f;
  // Attacks start this far beyond the record's AttackDistance.
  static constexpr float kReachBeyondAttackDistance = 1.1f;
  // Further than this from the player an enemy walks five times faster, to catch up.
  static constexpr float kCatchUpDistance = 16.0f;
  static constexpr float kCatchUpFactor = 5.0f;
  static constexpr float kSwingIntervalMin = 1.6f;
  static constexpr float kSwingIntervalMax = 2.5f;
  static constexpr float kObstacleRayLength = 5.0f;
  // Seconds a dead enemy lies before it goes back to the pool.
  static constexpr float kCorpseSeconds = 5.0f;
  // How far short of a wall a walking enemy stops: about its body's radius.
  static constexpr float kWallClearance = 0.4f;
  // Degrees per second of the fall, and where it ends.
  static constexpr float kFallSpeed = 180.0f;
  static constexpr float kFallAngle = 90.0f;
  static constexpr float kGreySpeed = 2.0f;
  // Drops: 1 in kDropChance for each of the record's item and the spawner's, within this radius.
  static constexpr int kDropChance = 20;
  static constexpr int kDroppedItemRoll = 1;
  static constexpr int kSpawnerItemRoll = 2;
  static constexpr float kDroppedItemRadius = 2.0f;
  // The weapon drop's draw must come out as this, so a bound of 2 or less never drops one.
  static constexpr int kWeaponDropRoll = 2;
  static constexpr float kCasingScatter = 0.2f;
  static constexpr float kGrenadeRaise = 0.2f;
  static constexpr float kBurstInterval = 0.2f;
  static constexpr int kBurstShots = 3;
  // Shotgun pellets fan out from 150 to 210 degrees off the aim, 15 apart.
  static constexpr float kPelletFirst = 150.0f;
  static constexpr float kPelletStep = 15.0f;
  static constexpr int kPellets = 5;
  static constexpr float kMiniBossScale = 1.2f;
  static constexpr float kMiniBossRaise = 0.2f;
  static constexpr float kBossScale = 2.0f;
  static constexpr float kBossRaise = 0.6f;
  static constexpr float kBossAimHeight = 0.383f;
  static constexpr float kBossAimScale = 1.5f;

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onFirstFrame() override;
  void onFixedStep() override;

 private:
  gl::Routine Death();
  gl::Routine Reload();

  bool playingSpecial() const;
  // Whether something on the obstacle layers lies on the straight line between the points.
  gl::Vec2 walkable(gl::Vec2 from, gl::Vec2 to) const;
  bool wallBetween(gl::Vec2 from, gl::Vec2 to) const;
  // Spawns one projectile of the record at the muzzle, turned by the given degrees from the
  // rotation given, carrying the damage and the record's bullet sprite.
  void fireBullet(float rotation, float damage);
  void spawnCasing();
  void muzzleFlash();
  void setAttackClip();
  void showHitNumber(float dmg, bool crit, bool dmgBoost);
  // On the body, and on the dog's tail too.
  void setMaterial(std::string_view parameter, float value);
  void setWalk(bool walking);
  MeleeWeapon* heldMeleeWeapon() const;

  // Looked up when the object is created.
  gl::Ref<gl::SpriteRenderer> bodyRenderer_;
  gl::Ref<gl::SpriteRenderer> dyingRenderer_;
  gl::Ref<gl::SpriteRenderer> tailRenderer_;
  gl::Ref<gl::AudioSource> audioSource_;
  gl::Ref<LookTowardsPlayer> lookTowards_;
  // The weapon's collider, remembered when the melee weapon is set up.
  gl::Ref<gl::Collider2D> meleeCollider_;
  // The template's layout, kept so that brutes and bosses are scaled from it at every
  // activation instead of from what the last one left.
  bool haveTemplateLayout_ = false;
  gl::Vec2 bodyScale_{1.0f, 1.0f};
  gl::Vec2 bodyPosition_;
  gl::Vec2 aimPosition_;
  bool bodyKinematic_ = false;
  // Reused for every hit number, so a hit formats without allocating.
  std::string hitNumber_;
  std::string hitText_;
};

}  // namespace gravelock
