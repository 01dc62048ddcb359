#include "enemies/EnemyBullet.h"

#include <cmath>

#include "core/ObjectPool.h"
#include "player/CharacterStats.h"
#include "presentation/Shake.h"
#include "waves/WaveManager.h"

namespace gravelock {
namespace {

gl::Vec2 moveTowards(gl::Vec2 from, gl::Vec2 to, float maxStep) {
  const gl::Vec2 d = to - from;
  const float length = d.length();
  if (length <= maxStep || length == 0.0f) return to;
  return from + d * (maxStep / length);
}

// Lands it where it is: a kinematic body keeps its velocity, and a dynamic one would drift off
// the spot again after every step.
void settle(gl::Rigidbody2D& body) {
  body.setKinematic(true);
  body.setVelocity({});
  body.setAngularVelocity(0.0f);
}

}  // namespace

const gl::InvokeTable* EnemyBullet::invokeTable() const {
  static const auto table =
      gl::InvokeTable::of<EnemyBullet>({{"SpawnBlast", &EnemyBullet::SpawnBlast}});
  return &table;
}

void EnemyBullet::onCreated() {
  if (!spriterenderer) spriterenderer = gameObject().getComponent<gl::SpriteRenderer>();
  if (!rb2) rb2 = gameObject().getComponent<gl::Rigidbody2D>();
  ObjectPool& pool = ObjectPool::instance(world());
  if (gl::GameObject* impact = bulletImpact.get()) pool.CreatePool(*impact);
  if (gl::GameObject* blast = Blast.get()) pool.CreatePool(*blast);
}

void EnemyBullet::onEnabled() {
  timer = 0.0f;
  spawnblast = false;
  launchPending_ = true;
  stats_ = {};
  Player = {};
  if (gl::GameObject* player = world().findWithTag("Player")) {
    Player = player->transform();
    CharacterStats* stats = player->getComponentInParent<CharacterStats>();
    stats_ = stats ? stats : CharacterStats::CS.get();
    Target = player->transform().position();
  } else {
    // Nobody to aim at: a grenade comes down where it was thrown.
    Target = transform().position();
  }
  flightLeft = gl::distance(transform().position(), Target) / kGrenadeSpeed + kFlightMargin;
}

void EnemyBullet::launchIfPending() {
  if (!launchPending_) return;
  launchPending_ = false;
  if (!Grenade) return;
  if (gl::Rigidbody2D* body = rb2.get()) {
    body->setKinematic(false);
    // A copy from the pool may still carry the velocity of its last flight.
    body->setVelocity({});
    body->setAngularVelocity(0.0f);
    body->addImpulse({0.0f, kThrowForce * world().time().fixedDeltaTime});
  }
}

void EnemyBullet::onFixedStep() {
  launchIfPending();
  const float dt = world().time().deltaTime;
  if (Grenade)
    grenadeStep(dt);
  else
    bulletStep(dt);
}

void EnemyBullet::bulletStep(float dt) {
  // Nothing stops a bullet at a wall; it simply lives one second.
  if (timer > kBulletLifetime) {
    recycle();
    return;
  }
  timer += dt;
  transform().translate(transform().up() * (-kBulletSpeed * dt));
}

void EnemyBullet::grenadeStep(float dt) {
  gl::Rigidbody2D* body = rb2.get();
  const bool flying = body && !body->isKinematic();
  const gl::Vec2 here = transform().position();
  if (flying && here.y < Target.y - kFloorBelowTarget) settle(*body);

  if (std::abs(here.x - Target.x) < kLandedTolerance &&
      std::abs(here.y - Target.y) < kLandedTolerance) {
    // Scheduled on every landed step (the first one to run blasts, the later ones only shake),
    // and before the recycle below, so that the pool drops this one with the others: a copy
    // reused within three seconds must not blast on a call from its previous throw.
    invoke("SpawnBlast", kBlastDelay);
    if (timer > kGrenadeLifetime)
      recycle();
    else
      timer += dt;
    return;
  }

  flightLeft -= dt;
  if (flightLeft <= 0.0f) {
    Target = here;
    if (flying) settle(*body);
    return;
  }
  const gl::Vec2 next = moveTowards(here, Target, kGrenadeSpeed * dt);
  transform().setPosition(next);
  transform().setRotation(transform().rotation() + (flip ? -kGrenadeSpin : kGrenadeSpin));
  if (!body || body->isKinematic()) return;
  if (next == Target)
    settle(*body);
  else
    body->addForce({0.0f, -kGravity * body->mass()});
}

void EnemyBullet::SpawnBlast() {
  Shake::shake = 1.0f;
  if (spawnblast) return;
  spawnblast = true;
  if (gl::GameObject* blast = Blast.get())
    ObjectPool::instance(world()).Spawn(*blast, transform().position(), transform().rotation());
}

// The probe along world x against "Collisions" that came with this projectile never had any
// effect, so it is left out: a ray per bullet per frame for nothing.
void EnemyBullet::onFrameStep() {
  launchIfPending();
  CharacterStats* stats = stats_.get();
  const gl::Transform* player = Player.get();
  if (!stats || !player || !player->gameObject().activeInHierarchy()) return;
  const float reach = stats->PlayerSettings.ColliderSize;
  if (gl::distance(player->position(), transform().position()) < reach)
    hitPlayer(*stats, player->position());
}

void EnemyBullet::hitPlayer(CharacterStats& player, gl::Vec2 playerAt) {
  const gl::Vec2 at = transform().position();
  const float rotation = transform().rotation();
  recycle();
  player.Damaged(Damage * WaveManager::DamageMultiplier);
  // Below a seventh the player's own step holds the flash on.
  if (player.Health > player.HealthStarting / 7.0f) {
    if (gl::GameObject* flash = player.SteroidEffect.get()) {
      flash->setActive(true);
      player.startRoutine(ShowHitEffect(player.SteroidEffect));
    }
  }
  if (player.Health <= 0.0f && at.x > playerAt.x) {
    world().time().timeScale = kKillTimeScale;
    CharacterStats::flipped = true;
  }
  if (gl::GameObject* impact = bulletImpact.get())
    ObjectPool::instance(world()).Spawn(*impact, at, rotation);
}

gl::Routine EnemyBullet::ShowHitEffect(gl::Ref<gl::GameObject> effect) {
  co_await gl::waitSeconds(kHitFlashSeconds);
  if (gl::GameObject* flash = effect.get()) flash->setActive(false);
}

void EnemyBullet::recycle() {
  ObjectPool::instance(world()).Recycle(gameObject());
}

}  // namespace gravelock
