#include "player/bullet.h"

#include "core/ObjectPool.h"
#include "enemies/attackPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/CharacterStats.h"
#include "records/StatManager.h"
#include "records/Stats.h"

namespace gravelock {
namespace {

using Weapon = CharacterStats::Weapon;

// The hit ray looks this way whatever way the bullet flies.
constexpr gl::Vec2 kRayDirection{1.0f, 0.0f};

}  // namespace

const gl::InvokeTable* bullet::invokeTable() const {
  static const auto table = gl::InvokeTable::of<bullet>({{"removego", &bullet::removego}});
  return &table;
}

bullet::Look bullet::firedAs(int weapon) {
  switch (static_cast<Weapon>(weapon)) {
    case Weapon::Pistol:
      return {0, 0};
    case Weapon::MachineGun:
      return {2, 1};
    case Weapon::Shotgun:
      return {1, 2};
    case Weapon::Sniper:
      return {3, 3};
    case Weapon::Minigun:
      return {4, 4};
    case Weapon::Cannon:
      return {5, 5};
    case Weapon::Revolver:
      return {2, 6};
    case Weapon::PistolAgent:
      return {7, 7};
    default:
      return {-1, -1};
  }
}

void bullet::onCreated() {
  if (auto* own = gameObject().getComponent<gl::SpriteRenderer>()) renderer_ = *own;
  authoredScale_ = transform().localScale();
  // The first shot of each kind of effect would otherwise make its pool in the middle of a hit.
  ObjectPool& pool = ObjectPool::instance(world());
  if (const CharacterStats* player = CharacterStats::CS.get()) {
    if (gl::GameObject* text = player->hittext.get()) pool.CreatePool(*text);
    if (gl::GameObject* score = player->ScoreCollectedText.get()) pool.CreatePool(*score);
  }
  for (const gl::Ref<gl::GameObject>* effect :
       {&bulletImpact, &bulletImpact2, &bulletImpact3, &SoundObject})
    if (gl::GameObject* o = effect->get()) pool.CreatePool(*o);
}

void bullet::onEnabled() {
  // A copy from the pool must not carry its last flight's hits or piercing into this one; the
  // shooter marks a piercing shot after the spawn.
  peopleHit = 0;
  SniperBullet = false;
  criticalHit = 0;
  invoke("removego", kLifetime);
  if (const CharacterStats* player = CharacterStats::CS.get()) dress(*player);
}

void bullet::dress(const CharacterStats& player) {
  const Look look = firedAs(static_cast<int>(player.TypeofWeapon));
  if (look.sprite >= 0 && look.sprite < static_cast<int>(BulletSprite.size()))
    if (gl::SpriteRenderer* r = renderer_.get())
      r->setSprite(BulletSprite[static_cast<size_t>(look.sprite)]);
  transform().setLocalScale(player.cyborg ? authoredScale_ * kCyborgScale : authoredScale_);

  if (look.sound < 0 || look.sound >= static_cast<int>(player.fire.size())) return;
  const auto& clip = player.fire[static_cast<size_t>(look.sound)];
  gl::GameObject* sound = SoundObject.get();
  if (!clip || !sound) return;
  // Its own pooled source: the bullet may be back in the pool long before the shot has sounded.
  gl::GameObject& voice = ObjectPool::instance(world()).Spawn(*sound, transform().position());
  if (auto* source = voice.getComponent<gl::AudioSource>()) {
    source->setClip(clip);
    source->play();
  }
}

void bullet::onFrameStep() {
  CharacterStats* player = CharacterStats::CS.get();
  const int limit = player && player->agent ? kAgentHitLimit : kHitLimit;
  if (peopleHit >= limit) {
    removego();
    return;
  }
  const bool slow = player && (player->cyborg || player->agent);
  const float speed = slow ? kSlowSpeed : kSpeed;
  transform().translate(transform().up() * (speed * world().time().deltaTime / 2.0f));

  gl::PhysicsWorld* physics = gl::PhysicsWorld::of(world());
  if (!physics || !player) return;
  const gl::RaycastHit hit = physics->raycast(transform().position(), kRayDirection, kRayLength,
                                              physics->layerMask({"Enemy"}));
  if (!hit) return;
  criticalHit = world().random().range(1, player->Special ? kSpecialCriticalBound : kCriticalBound);
  strike(hit.collider->gameObject(), *player);
}

void bullet::strike(gl::GameObject& hit, CharacterStats& player) {
  const gl::Vec2 at = transform().position();
  if (hit.compareTag("Enemy")) {
    attackPlayer* enemy = hit.getComponentInParent<attackPlayer>();
    if (enemy) {
      enemy->seenPlayer = true;
      enemy->Target = player.gameObject();
      if (enemy->health > 0.0f)
        impactAt(player.cyborg ? bulletImpact3 : bulletImpact2, enemy->transform().rotation());
      const bool critical = criticalHit == 1;
      float damage = player.Damage;
      if (critical) {
        Stats::Criticals += 1;
        StatManager::criticalsTotal += 1;
        // Slow motion when the critical lands on one already as good as dead.
        if (enemy->health < 1.0f) world().time().timeScale = kKillTimeScale;
        damage *= kCriticalFactor;
      }
      enemy->DamagedByPlayer(damage, critical, false);
    }
    if (SniperBullet)
      peopleHit += 1;
    else
      removego();
    if (enemy && enemy->health <= 0.0f && at.x < enemy->transform().position().x)
      enemy->flipped = true;
  }
  if (hit.compareTag("Shield")) {
    removego();
    impactAt(bulletImpact, transform().rotation());
  }
}

void bullet::onCollisionEnter(const gl::Collision2D& collision) {
  const gl::GameObject& other = collision.gameObject();
  if (other.compareTag("Bullet") || other.compareTag("Player")) return;
  removego();
  impactAt(bulletImpact, transform().rotation());
}

void bullet::impactAt(const gl::Ref<gl::GameObject>& effect, float rotation) {
  if (gl::GameObject* e = effect.get())
    ObjectPool::instance(world()).Spawn(*e, transform().position(), rotation);
}

void bullet::removego() {
  // Once per flight: a bullet stopped by a wall and then by its timer must not be parked twice.
  if (!gameObject().activeSelf()) return;
  ObjectPool::instance(world()).Recycle(*this);
}

}  // namespace gravelock
