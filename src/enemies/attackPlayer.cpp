#include "enemies/attackPlayer.h"

#include "core/ObjectPool.h"
#include "core/PrefKeys.h"
#include "core/StaticVariables.h"
#include "enemies/EnemyBullet.h"
#include "enemies/LookTowardsPlayer.h"
#include "frontend/PauseMenu.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"
#include "player/CharacterStats.h"
#include "player/MeleeWeapon.h"
#include "records/StatManager.h"
#include "records/Stats.h"
#include "waves/ItemSpawner.h"
#include "waves/WaveManager.h"

namespace gravelock {
namespace {

constexpr gl::Color kCriticalColour{1.0f, 0.0f, 0.0f, 1.0f};
constexpr gl::Color kBoostedColour{1.0f, 0.92f, 0.016f, 1.0f};
constexpr gl::Color kPlainColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr std::string_view kCriticalPrefix = "CRITICAL\n ";
// Room for "CRITICAL\n " and the longest number the float form writes.
constexpr size_t kHitTextCapacity = 40;

template <class T>
T* componentOf(const gl::Ref<gl::GameObject>& object) {
  gl::GameObject* o = object.get();
  return o ? o->getComponent<T>() : nullptr;
}

void setActive(const gl::Ref<gl::GameObject>& object, bool active) {
  if (gl::GameObject* o = object.get()) o->setActive(active);
}

void setColliderEnabled(const gl::Ref<gl::Collider2D>& collider, bool on) {
  if (gl::Collider2D* c = collider.get()) c->setEnabled(on);
}

}  // namespace

// ---- Creation and activation ----------------------------------------------------------

void attackPlayer::onCreated() {
  if (!rg2d) rg2d = gameObject().getComponent<gl::Rigidbody2D>();
  if (!Col) Col = gameObject().getComponent<gl::Collider2D>();
  audioSource_ = gameObject().getComponent<gl::AudioSource>();
  if (gl::GameObject* body = ChildSprite.get()) {
    bodyRenderer_ = body->getComponent<gl::SpriteRenderer>();
    if (!ChildCol) ChildCol = body->getComponent<gl::Collider2D>();
    if (!ChildAnimator) ChildAnimator = body->getComponent<gl::Animator>();
  }
  // The walk and the hurt flash play on the same body animator unless the level says otherwise.
  if (!anim) anim = ChildAnimator;
  if (gl::GameObject* pivot = DyingGO.get(); pivot && pivot->transform().childCount() > 0)
    dyingRenderer_ = pivot->transform().child(0).gameObject().getComponent<gl::SpriteRenderer>();
  tailRenderer_ = componentOf<gl::SpriteRenderer>(Tail);
  if (!WSanim) WSanim = componentOf<gl::Animator>(ChosenWeapon);
  lookTowards_ = componentOf<LookTowardsPlayer>(AimingGO);
  if (!healthBar && transform().childCount() > 0) {
    const gl::Transform& canvas = transform().child(0);
    if (canvas.childCount() > 0)
      healthBar = canvas.child(0).gameObject().getComponent<gl::ProgressBar>();
  }

  // A copy made from a live enemy keeps the layout its original took from the template.
  if (!haveTemplateLayout_) {
    haveTemplateLayout_ = true;
    if (const gl::GameObject* body = ChildSprite.get()) {
      bodyScale_ = body->transform().localScale();
      bodyPosition_ = body->transform().localPosition();
    }
    if (const gl::GameObject* aim = AimingGO.get()) aimPosition_ = aim->transform().localPosition();
    if (const gl::Rigidbody2D* body = rg2d.get()) bodyKinematic_ = body->isKinematic();
  }

  // The bar's maximum is set once per object, at the multiplier of the moment.
  if (CharacterStats::CS && EnemyType) {
    if (gl::ProgressBar* bar = healthBar.get()) {
      const int full = static_cast<int>(EnemyType->Health * WaveManager::HealthMultiplier);
      bar->maxValue = full;
      bar->setCurrent(full);
    }
  }
  hitNumber_.reserve(kHitTextCapacity);
  hitText_.reserve(kHitTextCapacity);
}

void attackPlayer::onEnabled() {
  ResetEnemy();
  if (gl::GameObject* icon = BossIcon.get())
    icon->setActive(EnemyType && EnemyType->enemyType == EnemyType::Boss);
  FindClosestPlayer();
  // A small shift, so enemies taken at the same spawn point do not stack: whole units from -3
  // to 2 on each axis, drawn one after the other.
  gl::Random& random = world().random();
  const int dx = random.range(-3, 3);
  const int dy = random.range(-3, 3);
  const gl::Vec2 shift{static_cast<float>(dx), static_cast<float>(dy)};
  // Never through a wall: a spawn point near the arena's edge would otherwise put the enemy
  // outside, where walking straight back in only presses it against the wall for good.
  if (!wallBetween(transform().position(), transform().position() + shift))
    transform().translate(shift);
  shootTime = 0.0f;
  // A reload abandoned when the enemy was put away would otherwise hold its fire for good.
  reload = false;
  // The animator starts over at every activation, so the walk is decided afresh as well.
  trigAnim = false;
  // Death made the body kinematic; the template's setting comes back with the new life.
  if (gl::Rigidbody2D* body = rg2d.get()) {
    body->setKinematic(bodyKinematic_);
    body->setVelocity({});
  }
  ChooseEnemyType();
  if (LookTowardsPlayer* look = lookTowards_.get()) look->Target = Target;
}

void attackPlayer::onFirstFrame() {
  StaticVariables::EnemySpeed = 1.0f;
}

void attackPlayer::ResetEnemy() {
  CharacterAngle = 0.0f;
  if (gl::GameObject* pivot = DyingGO.get()) pivot->transform().setLocalRotation(0.0f);
  setActive(AimingGO, true);
  setActive(BloodSplat, false);
  setColliderEnabled(Col, true);
  setColliderEnabled(ChildCol, true);
  setActive(Shadow, true);
  showgrey = false;
  setMaterial(gl::Material::kEffectAmount, 0.0f);
  setActive(Tail, true);
  flipped = false;
  Dead = false;
}

void attackPlayer::FindClosestPlayer() {
  Target = world().findWithTag("Player");
}

void attackPlayer::ChooseEnemyType() {
  if (!EnemyType) return;
  const Enemy& record = *EnemyType;
  gl::Random& random = world().random();
  health = record.Health * WaveManager::HealthMultiplier;
  // The base is added once more after scaling, as the game has always rolled it; below 10 the
  // range is empty and the roll is the base itself.
  const int d = record.Damage;
  const int r = random.range(d - d / 10, d + d / 10);
  Damage = WaveManager::DamageMultiplier * static_cast<float>(r) + static_cast<float>(d);

  if (const RecordAssets* assets = recordAssets.get(); assets && !assets->EnemySprite.empty()) {
    const int pick = random.range(0, static_cast<int>(assets->EnemySprite.size()));
    const auto& look = assets->EnemySprite[static_cast<size_t>(pick)];
    if (gl::SpriteRenderer* body = bodyRenderer_.get()) body->setSprite(look);
    if (gl::SpriteRenderer* lying = dyingRenderer_.get()) lying->setSprite(look);
  }

  ShootFrom = {};
  if (gl::GameObject* weapon = ChosenWeapon.get(); weapon && hasMuzzle(record))
    if (weapon->transform().childCount() > 1) ShootFrom = weapon->transform().child(1).gameObject();
  if (setsUpMeleeWeapon(record)) AssignMeleeCollider();

  // Always from the template's layout, so a reused brute or boss does not grow again.
  gl::GameObject* body = ChildSprite.get();
  if (record.enemyType == EnemyType::MiniBoss && body) {
    body->transform().setLocalScale(bodyScale_ * kMiniBossScale);
    body->transform().setLocalPosition(bodyPosition_ + gl::Vec2{0.0f, kMiniBossRaise});
  } else if (record.enemyType == EnemyType::Boss) {
    if (body) {
      body->transform().setLocalScale(bodyScale_ * kBossScale);
      body->transform().setLocalPosition(bodyPosition_ + gl::Vec2{0.0f, kBossRaise});
    }
    if (gl::GameObject* aim = AimingGO.get()) {
      aim->transform().setLocalPosition({aimPosition_.x, kBossAimHeight});
      aim->transform().setLocalScale({kBossAimScale, kBossAimScale});
    }
  }
}

void attackPlayer::AssignMeleeCollider() {
  MeleeWeapon* weapon = heldMeleeWeapon();
  if (!weapon) return;
  meleeCollider_ = weapon->gameObject().getComponent<gl::Collider2D>();
  weapon->isStunWand = EnemyType && EnemyType->enemyType == EnemyType::StunWand;
}

// ---- The physics step -------------------------------------------------------------------

void attackPlayer::onFixedStep() {
  const float dt = world().time().deltaTime;
  if (gl::GameObject* marker = TargetPos.get()) marker->transform().setPosition(targetPosition);
  const CharacterStats* player = CharacterStats::CS.get();
  if (!player || !EnemyType) return;
  CheckifAlive(dt);
  if (player->Dead) {
    setWalk(false);
    return;
  }
  if (PauseMenu::isPaused) return;

  setMaterial(gl::Material::kGrayScale, greyAmount);
  // Not clamped: the last step may pass 0 or 1 a little.
  if (showgrey && greyAmount > 0.0f)
    greyAmount -= kGreySpeed * dt;
  else if (!showgrey && greyAmount < 1.0f)
    greyAmount += kGreySpeed * dt;

  if (!Target) return;
  if (gl::GameObject* pivot = DyingGO.get()) pivot->transform().setLocalRotation(CharacterAngle);
  if (bulletsused >= EnemyType->bulletsinclip) {
    bulletsused = 0;
    startRoutine(Reload());
  }
  if (!(Dead && health <= 0.0f)) {
    CheckAttackDistance(dt);
    Shoot(dt);
  } else {
    setWalk(false);
  }
}

void attackPlayer::CheckifAlive(float dt) {
  if (gl::ProgressBar* bar = healthBar.get()) {
    const int now = static_cast<int>(health);
    bar->setCurrent(now);
    bar->gameObject().setActive(now < bar->maxValue && health > 0.0f);
  }
  if (!Dead) return;
  // No clamping: the last step of the fall may pass the angle a little.
  if (flipped) {
    if (CharacterAngle > -kFallAngle) CharacterAngle -= kFallSpeed * dt;
  } else if (CharacterAngle < kFallAngle) {
    CharacterAngle += kFallSpeed * dt;
  }
  if (EnemyType && EnemyType->enemyType == EnemyType::Dog) setActive(Tail, false);
}

gl::Routine attackPlayer::Reload() {
  reload = true;
  co_await gl::waitSeconds(EnemyType ? EnemyType->reloadtime : 0.0f);
  reload = false;
}

void attackPlayer::CheckAttackDistance(float dt) {
  const Enemy& record = *EnemyType;
  const gl::Vec2 here = transform().position();
  const gl::Vec2 player = Target->transform().position();
  const float toTarget = gl::distance(here, targetPosition);
  InPosition = toTarget <= kInPositionDistance;
  if (InPosition) {
    if (trigAnim) {
      CheckObstacle(true);
      trigAnim = false;
    }
  } else {
    const float speed = gl::distance(here, player) > kCatchUpDistance
                            ? record.MoveSpeed * kCatchUpFactor
                            : record.MoveSpeed;
    // Straight there, set directly rather than through the body, never past the point.
    const float step = speed * dt;
    const gl::Vec2 next =
        step >= toTarget ? targetPosition : here + (targetPosition - here) * (step / toTarget);
    transform().setPosition(walkable(here, next));
    if (!trigAnim) {
      CheckObstacle(false);
      trigAnim = true;
    }
  }

  if (record.enemyType == EnemyType::Zombie) {
    // Zombies swing on their timer wherever the player is.
    shootTime += dt;
    if (shootTime >= RandomSwingTime) MeleeAttack();
    return;
  }
  const float reach = record.AttackDistance + kReachBeyondAttackDistance;
  if (gl::distance(transform().position(), player) > reach) return;
  shootTime += dt;
  if (record.enemyAttackType == EnemyAttackType::Gun) {
    if (shootTime < record.ShootRate || reload) return;
    switch (volleyFor(record.name)) {
      case EnemyVolley::PistolAttack:
        PistolAttack();
        break;
      case EnemyVolley::ShotgunAttack:
        ShotgunAttack();
        break;
      case EnemyVolley::MachineGunAttack:
        MachineGunAttack();
        break;
      case EnemyVolley::GrenadeAttack:
        GrenadeAttack();
        break;
      case EnemyVolley::SniperAttack:
        SniperAttack();
        break;
      case EnemyVolley::MiniGunAttack:
        MiniGunAttack();
        break;
      case EnemyVolley::None:
        // A name the routing does not know fires nothing, but the volley still counts.
        break;
    }
    shootTime = 0.0f;
    if (gl::AudioSource* voice = audioSource_.get()) voice->play();
    ++bulletsused;
  } else if (shootTime >= RandomSwingTime) {
    MeleeAttack();
  }
}

void attackPlayer::CheckObstacle(bool arrived) {
  if (arrived) {
    setWalk(false);
    return;
  }
  // Looks behind itself, away from the player: backed against a wall it stops walking.
  const gl::Vec2 here = transform().position();
  const gl::Vec2 away = (here - Target->transform().position()).normalized();
  gl::RaycastHit hit;
  if (gl::PhysicsWorld* physics = gl::PhysicsWorld::of(world()))
    hit = physics->raycast(here, away, kObstacleRayLength, ObstacleLayer);
  if (!hit)
    setWalk(true);
  else if (hit.collider->gameObject().compareTag("Wall"))
    setWalk(false);
}

void attackPlayer::MeleeAttack() {
  if (MeleeWeapon* weapon = heldMeleeWeapon()) weapon->Attack();
  shootTime = 0.0f;
  RandomSwingTime = world().random().range(kSwingIntervalMin, kSwingIntervalMax);
}

// ---- Volleys ------------------------------------------------------------------------------

void attackPlayer::PistolAttack() {
  setAttackClip();
  if (const gl::GameObject* muzzle = ShootFrom.get())
    fireBullet(muzzle->transform().rotation() + 90.0f, Damage);
  spawnCasing();
  muzzleFlash();
}

void attackPlayer::SniperAttack() {
  PistolAttack();
}

void attackPlayer::MiniGunAttack() {
  PistolAttack();
}

void attackPlayer::ShotgunAttack() {
  const gl::GameObject* aim = AimingGO.get();
  const float aimRotation = aim ? aim->transform().rotation() : transform().rotation();
  for (int pellet = 0; pellet < kPellets; ++pellet)
    fireBullet(aimRotation + kPelletFirst + kPelletStep * static_cast<float>(pellet), Damage);
  spawnCasing();
  muzzleFlash();
  setAttackClip();
}

void attackPlayer::MachineGunAttack() {
  setAttackClip();
  shotsfired = 0;
  shootBurst = true;
  Shoot(world().time().deltaTime);
}

void attackPlayer::GrenadeAttack() {
  gl::GameObject* grenade = Grenade.get();
  if (!grenade) return;
  const float dx = world().random().range(-kCasingScatter, kCasingScatter);
  gl::GameObject& thrown = ObjectPool::instance(world()).Spawn(
      *grenade, transform().position() + gl::Vec2{dx, kGrenadeRaise}, transform().rotation());
  if (EnemyBullet* projectile = thrown.getComponent<EnemyBullet>()) {
    projectile->Damage = Damage;
    projectile->Grenade = true;
  }
}

void attackPlayer::Shoot(float dt) {
  if (!shootBurst) return;
  if (shotsfired > kBurstShots - 1) {
    shootBurst = false;
    return;
  }
  if (bursttimer > 0.0f) bursttimer -= 2.0f * dt;
  if (bursttimer > 0.0f) return;
  // Burst bullets carry the record's base damage, not the rolled one.
  if (const gl::GameObject* muzzle = ShootFrom.get())
    fireBullet(muzzle->transform().rotation() + 90.0f, static_cast<float>(EnemyType->Damage));
  if (gl::AudioSource* voice = audioSource_.get()) voice->play();
  spawnCasing();
  ++shotsfired;
  bursttimer = kBurstInterval;
  muzzleFlash();
}

void attackPlayer::fireBullet(float rotation, float damage) {
  const RecordAssets* assets = recordAssets.get();
  gl::GameObject* original = assets ? assets->bulletTemplate.get() : nullptr;
  const gl::GameObject* muzzle = ShootFrom.get();
  if (!original || !muzzle) return;
  gl::GameObject& shot =
      ObjectPool::instance(world()).Spawn(*original, muzzle->transform().position(), rotation);
  EnemyBullet* bullet = shot.getComponent<EnemyBullet>();
  if (!bullet) return;
  bullet->Damage = damage;
  if (!assets->BulletSprite) return;
  gl::SpriteRenderer* look = bullet->spriterenderer.get();
  if (!look) look = shot.getComponent<gl::SpriteRenderer>();
  if (look) look->setSprite(assets->BulletSprite);
}

void attackPlayer::spawnCasing() {
  const RecordAssets* assets = recordAssets.get();
  gl::GameObject* casing = assets ? assets->BulletCasing.get() : nullptr;
  if (!casing) return;
  gl::Random& random = world().random();
  const float dx = random.range(-kCasingScatter, kCasingScatter);
  const float dy = random.range(-kCasingScatter, kCasingScatter);
  ObjectPool::instance(world()).Spawn(*casing, transform().position() + gl::Vec2{dx, dy},
                                      transform().rotation());
}

void attackPlayer::muzzleFlash() {
  if (gl::Animator* weapon = WSanim.get()) weapon->setTrigger("Shoot");
  if (gl::Animator* flash = MuzzleFlashAnim.get()) flash->setTrigger("Shoot");
}

void attackPlayer::setAttackClip() {
  gl::AudioSource* voice = audioSource_.get();
  if (voice && recordAssets) voice->setClip(recordAssets->AttackSound);
}

// ---- Damage and death ------------------------------------------------------------------

void attackPlayer::DamagedByPlayer(float dmg, bool crit, bool dmgBoost) {
  health -= dmg;
  if (gl::Animator* body = ChildAnimator.get()) body->setTrigger("GetHurt");
  showHitNumber(dmg, crit, dmgBoost);
  // A blow on an enemy already dying (the kill-all, a blast on another of its colliders)
  // neither starts another death nor counts another kill.
  if (health > 0.0f || Dead) return;

  const WaveManager* director = WaveManager::WM.get();
  if (director && director->ZombieMode && !playingSpecial()) {
    if (StatManager* stats = StatManager::Instance.get()) {
      ++stats->ZombieKills;
      if (world().hasPrefs()) world().prefs().setInt(PrefKeys::ZombiesKilled, stats->ZombieKills);
    }
    ++StatManager::zombiesKilledTotal;
  }
  Dead = true;
  if (gl::Rigidbody2D* body = rg2d.get()) {
    body->setKinematic(true);
    body->setVelocity({});
  }
  startRoutine(Death());
  if (WaveManager* wm = WaveManager::WM.get()) wm->RemoveEnemyFromList(transform());
}

void attackPlayer::showHitNumber(float dmg, bool crit, bool dmgBoost) {
  gl::GameObject* canvas = WorldCanvas.get();
  if (!canvas) {
    // Found on the first hit an object ever takes, which shows no number.
    if (transform().childCount() > 0) WorldCanvas = transform().child(0).gameObject();
    return;
  }
  const CharacterStats* player = CharacterStats::CS.get();
  gl::GameObject* original = player ? player->hittext.get() : nullptr;
  if (!original) return;
  gl::GameObject& popup =
      ObjectPool::instance(world()).Spawn(*original, canvas->transform().position());
  popup.transform().setParent(&canvas->transform(), false);
  popup.transform().setLocalPosition({});
  // The pool parks a copy keeping its world size, so a reused number would carry the canvas's
  // scale twice over.
  popup.transform().setLocalScale({1.0f, 1.0f});
  gl::Text* text = popup.getComponentInChildren<gl::Text>();
  if (!text) return;
  gl::formatFloat(hitNumber_, dmg);
  if (crit) {
    hitText_.assign(kCriticalPrefix);
    hitText_.append(hitNumber_);
    text->setText(hitText_);
    text->color = kCriticalColour;
  } else {
    text->setText(hitNumber_);
    text->color = dmgBoost ? kBoostedColour : kPlainColour;
  }
}

gl::Routine attackPlayer::Death() {
  const Enemy& record = *EnemyType;
  gl::Random& random = world().random();
  ObjectPool& pool = ObjectPool::instance(world());
  const gl::Vec2 here = transform().position();
  const bool special = playingSpecial();

  // The record's own item 1 in 20; failing that, the spawner's 1 in 20.
  const int itemRoll = random.range(0, kDropChance);
  if (itemRoll == kDroppedItemRoll) {
    gl::GameObject* item = recordAssets ? recordAssets->DroppedItem.get() : nullptr;
    if (item) {
      const gl::Vec2 around = random.insideUnitCircle() * kDroppedItemRadius;
      pool.Spawn(*item, here + around);
    }
  } else {
    const int spawnerRoll = random.range(0, kDropChance);
    if (spawnerRoll == kSpawnerItemRoll)
      if (ItemSpawner* spawner = ItemSpawner::i.get()) spawner->Spawn(here);
  }

  if (!special) {
    if (record.enemyType == EnemyType::MiniBoss) {
      ++Stats::BrutesKilled;
      ++StatManager::brutesKilledTotal;
    } else if (record.enemyType == EnemyType::Boss) {
      ++Stats::BossesKilled;
      ++StatManager::bossesKilledTotal;
    }
  }
  setActive(AimingGO, false);

  if (record.AllowWeaponDrop && !special) {
    const int weaponRoll = random.range(0, WeaponChanceMax);
    gl::GameObject* weapon = recordAssets ? recordAssets->WeaponToSpawn.get() : nullptr;
    if (weaponRoll == kWeaponDropRoll && weapon) pool.Spawn(*weapon, here, transform().rotation());
  }

  if (!special) PlayerComboHandler();
  ColliderHandler();
  setActive(Shadow, false);
  setActive(BloodSplat, true);
  showgrey = true;
  if (!special) {
    ++Stats::Kills;
    ++StatManager::KillsTotal;
  }

  co_await gl::waitSeconds(kCorpseSeconds);
  // Recycled as the component the director spawned it by, so the pool finds its template.
  ObjectPool::instance(world()).Recycle(*this);
}

void attackPlayer::ColliderHandler() {
  setColliderEnabled(Col, false);
  setColliderEnabled(ChildCol, false);
}

// ---- Helpers -------------------------------------------------------------------------------

// A point set directly would carry the enemy through a wall whenever its place round the player
// lies beyond one, and out of the arena for good when that wall is the outer one. So a step that
// would cross a wall slides along it on one axis, or is not taken.
// One already inside a wall (a crowd can shove it there) walks out freely.
gl::Vec2 attackPlayer::walkable(gl::Vec2 from, gl::Vec2 to) const {
  gl::PhysicsWorld* physics = gl::PhysicsWorld::of(world());
  if (!physics || ObstacleLayer == 0) return to;
  auto clear = [&](gl::Vec2 goal) {
    const gl::Vec2 d = goal - from;
    const float length = d.length();
    if (length <= 0.0f) return true;
    const gl::RaycastHit hit =
        physics->raycast(from, d / length, length + kWallClearance, ObstacleLayer);
    return !hit || hit.distance <= 0.0f;
  };
  if (clear(to)) return to;
  if (const gl::Vec2 alongX{to.x, from.y}; clear(alongX)) return alongX;
  if (const gl::Vec2 alongY{from.x, to.y}; clear(alongY)) return alongY;
  return from;
}

bool attackPlayer::wallBetween(gl::Vec2 from, gl::Vec2 to) const {
  gl::PhysicsWorld* physics = gl::PhysicsWorld::of(world());
  const float length = gl::distance(from, to);
  if (!physics || ObstacleLayer == 0 || length <= 0.0f) return false;
  return static_cast<bool>(physics->raycast(from, (to - from) / length, length, ObstacleLayer));
}

bool attackPlayer::playingSpecial() const {
  const CharacterStats* player = CharacterStats::CS.get();
  return player && player->Special;
}

void attackPlayer::setMaterial(std::string_view parameter, float value) {
  if (gl::SpriteRenderer* body = bodyRenderer_.get()) body->material().setFloat(parameter, value);
  if (EnemyType && EnemyType->enemyType == EnemyType::Dog)
    if (gl::SpriteRenderer* tail = tailRenderer_.get()) tail->material().setFloat(parameter, value);
}

void attackPlayer::setWalk(bool walking) {
  if (gl::Animator* body = anim.get()) body->setBool("Walk", walking);
}

MeleeWeapon* attackPlayer::heldMeleeWeapon() const {
  return componentOf<MeleeWeapon>(ChosenWeapon);
}

}  // namespace gravelock
