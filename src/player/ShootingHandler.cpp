// CharacterStats and its firearms: the shooting step, the machine gun's burst, the booking of a
// shot and the effects of firing.
#include <array>

#include "core/ObjectPool.h"
#include "core/StaticVariables.h"
#include "difficulty/PlayerModel.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "player/bullet.h"
#include "presentation/Shake.h"

namespace gravelock {
namespace {

using Weapon = CharacterStats::Weapon;

// The shotgun's five pellets fan out about the aim.
constexpr std::array<float, 5> kPelletSpread = {-16.0f, -8.0f, 0.0f, 8.0f, 16.0f};
// Most kinds fire a degree off the aim.
constexpr float kAimNudge = 1.0f;
// The gunslinger's second gun fires backwards.
constexpr float kBackwards = 180.0f;
constexpr float kCasingScatter = 0.2f;
// Casings fly out sideways from the breech.
constexpr float kCasingTurn = 90.0f;
constexpr float kBurstGap = 0.2f;
// A burst ends once this many shots are out.
constexpr int kBurstShots = 3;
constexpr float kStunShake = 1.0f;

float now(const CharacterStats& cs) {
  return static_cast<float>(cs.world().time().time);
}

float aimRotation(const CharacterStats& cs) {
  const gl::GameObject* aim = cs.AimingGO.get();
  return aim ? aim->transform().rotation() : cs.transform().rotation();
}

gl::Vec2 muzzle(const CharacterStats& cs) {
  const gl::GameObject* spawn = cs.bulletSpawn.get();
  return spawn ? spawn->transform().position() : cs.transform().position();
}

bullet* spawnBullet(CharacterStats& cs, gl::Vec2 from, float rotation) {
  bullet* original = cs.bulletTemplate.get();
  if (!original) return nullptr;
  return &ObjectPool::instance(cs.world()).Spawn(*original, from, rotation);
}

void firePiercing(CharacterStats& cs, gl::Vec2 from, float rotation) {
  if (bullet* b = spawnBullet(cs, from, rotation)) b->SniperBullet = true;
}

// The next shot waits the kind's interval, half of it under the powder.
void book(CharacterStats& cs) {
  const int multiply = StaticVariables::MovementMultiply;
  const float interval =
      multiply != 1 ? cs.shotInterval / static_cast<float>(multiply) : cs.shotInterval;
  cs.shootTime = now(cs) + interval;
  if (PlayerModel* model = PlayerModel::PM.get()) model->bulletsUsed += 1;
  if (AmmoScript* ammo = cs.ammoScript.get()) ammo->shotsFired += 1;
}

void shootTriggers(const CharacterStats& cs) {
  if (gl::Animator* shoot = cs.WSanim.get()) shoot->setTrigger("Shoot");
  if (gl::Animator* flash = cs.GeneralMuzzle.get()) flash->setTrigger("Shoot");
}

void firingEffects(CharacterStats& cs) {
  shootTriggers(cs);
  const int k = cs.chosenCasing;
  if (k < 0 || k >= static_cast<int>(cs.BulletCasing.size())) return;
  gl::GameObject* casing = cs.BulletCasing[static_cast<size_t>(k)].get();
  if (!casing) return;
  gl::Random& random = cs.world().random();
  const float dx = random.range(-kCasingScatter, kCasingScatter);
  const float dy = random.range(-kCasingScatter, kCasingScatter);
  ObjectPool::instance(cs.world())
      .Spawn(*casing, cs.transform().position() + gl::Vec2{dx, dy},
             cs.transform().rotation() + kCasingTurn);
}

int* clipOf(CharacterStats& cs, Weapon kind) {
  AmmoScript* ammo = cs.ammoScript.get();
  return ammo ? ammo->clipLeft(static_cast<int>(kind)) : nullptr;
}

// The gunslinger's backward shot from the second gun: child 0 kicks, child 1 is the muzzle.
void secondGun(CharacterStats& cs, float aim) {
  gl::GameObject* gun = cs.RevolverSecondGun.get();
  if (!gun) return;
  if (!gun->activeSelf()) gun->setActive(true);
  gl::Transform& t = gun->transform();
  if (t.childCount() > 1) spawnBullet(cs, t.child(1).position(), aim + kBackwards);
  if (t.childCount() > 0)
    if (auto* kick = t.child(0).gameObject().getComponent<gl::Animator>())
      kick->setTrigger("Shoot");
}

}  // namespace

void CharacterStats::ShootingHandler() {
  if (stunned) {
    Shake::shake = kStunShake;
    allowMovement = false;
    return;
  }
  const AmmoScript* ammo = ammoScript.get();
  if (!CanShoot || now(*this) < shootTime || (ammo && ammo->reloading)) return;

  const float aim = aimRotation(*this);
  const gl::Vec2 from = muzzle(*this);
  // Without an ammunition store the kinds that need one have no clip, and stay silent.
  int* clip = clipOf(*this, TypeofWeapon);
  const bool loaded = clip && *clip >= 1;
  switch (TypeofWeapon) {
    case Weapon::Pistol:
    case Weapon::Minigun:
      if (!loaded) return;
      spawnBullet(*this, from, aim);
      book(*this);
      *clip -= 1;
      firingEffects(*this);
      break;
    case Weapon::Shotgun:
      if (!loaded) return;
      for (float spread : kPelletSpread)
        spawnBullet(*this, from, aim + spread);
      book(*this);
      *clip -= 1;
      firingEffects(*this);
      break;
    case Weapon::MachineGun:
      // The burst step fires the shots, from the end of this step on.
      if (loaded) {
        shotsfired = 0;
        shootBurst = true;
      }
      break;
    case Weapon::Sniper:
      if (!loaded) return;
      firePiercing(*this, from, aim + kAimNudge);
      book(*this);
      *clip -= 1;
      firingEffects(*this);
      break;
    case Weapon::Cannon:
      spawnBullet(*this, from, aim + kAimNudge);
      book(*this);
      shootTriggers(*this);
      break;
    case Weapon::Revolver:
      spawnBullet(*this, from, aim + kAimNudge);
      book(*this);
      shootTriggers(*this);
      secondGun(*this, aim);
      break;
    case Weapon::PistolAgent:
      firePiercing(*this, from, aim + kAimNudge);
      book(*this);
      shootTriggers(*this);
      break;
    default:
      break;
  }
}

void CharacterStats::BurstFireHandler() {
  int* clip = clipOf(*this, Weapon::MachineGun);
  if (shotsfired >= kBurstShots || !clip || *clip <= 0) {
    shotsfired = 0;
    shootBurst = false;
    return;
  }
  if (bursttimer > 0.0f) bursttimer -= 2.0f * stepLength();
  if (bursttimer <= 0.0f) {
    spawnBullet(*this, muzzle(*this), aimRotation(*this) + kAimNudge);
    book(*this);
    *clip -= 1;
    firingEffects(*this);
    bursttimer = kBurstGap;
    shotsfired += 1;
  }
}

}  // namespace gravelock
