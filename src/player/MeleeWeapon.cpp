/*
 * Carries out one melee swing for either kind of holder. Attack is the way in: for an enemy it
 * strikes at once through CollisionDetectionEnemy, while for the player it first checks stun,
 * CanShoot and the time of the next swing, strikes through CollisionDetection, and then charges
 * stamina and sets the next interval. Both strike methods fill the shared overlaps_ buffer with
 * overlapReach, walk it and empty it again. The first frame must have run before a swing, because
 * it settles which side the holder is on and finds the holder, its collider and the sounds.
 */
#include "player/MeleeWeapon.h"

#include <span>

#include "core/ObjectPool.h"
#include "core/StaticVariables.h"
#include "enemies/attackPlayer.h"
#include "frontend/PauseMenu.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/CharacterStats.h"
#include "presentation/Shake.h"
#include "records/Stats.h"
#include "waves/WaveManager.h"

namespace gravelock {

namespace {

using Weapon = CharacterStats::Weapon;

constexpr int kSwingSound = 4;
constexpr int kHitSoundCount = 3;
// Stamina below or at this makes hits weak and fists slow.
constexpr float kTiredStamina = 5.0f;
constexpr float kTiredDamageDivisor = 5.0f;
constexpr float kFistCost = 5.0f;
constexpr float kHeavyCost = 10.0f;
// Pipe and knife swing only above this, and the pipe stays quick only above the second.
constexpr float kHeavyStamina = 11.0f;
constexpr float kPipeQuickStamina = 15.0f;
constexpr float kTiredFistInterval = 1.0f;

// An effect left unset is skipped, so a weapon need not have all of them.
void pool(const gl::Ref<gl::GameObject>& original, ObjectPool& pool) {
  if (gl::GameObject* o = original.get()) pool.CreatePool(*o);
}

}  // namespace

// The name in the table must match the string CollisionDetectionEnemy passes to invoke. The table
// is static, so it is built once and shared by all weapons.
const gl::InvokeTable* MeleeWeapon::invokeTable() const {
  static const auto table =
      gl::InvokeTable::of<MeleeWeapon>({{"ShowHitEffect", &MeleeWeapon::ShowHitEffect}});
  return &table;
}

void MeleeWeapon::poolEffects(ObjectPool& objectPool) {
  pool(Hit, objectPool);
  pool(KnifeHit, objectPool);
  pool(hittext, objectPool);
}

void MeleeWeapon::onCreated() {
  // Creation runs in the middle of activating the weapon's tree, where making the pool's own
  // object is not safe; without a pool yet, the first frame makes it.
  if (ObjectPool* objectPool = ObjectPool::_instance.get()) poolEffects(*objectPool);
}

void MeleeWeapon::onFirstFrame() {
  // This runs even if onCreated already pooled the effects, so CreatePool can be given the same
  // original twice.
  ObjectPool& objectPool = ObjectPool::instance(world());
  poolEffects(objectPool);
  CharacterStats* cs = CharacterStats::CS.get();
  if (cs) {
    pool(cs->ScoreCollectedText, objectPool);
    // Every hit spawns one; pooling it here keeps the first hit from making the pool.
    pool(cs->ImpactSound, objectPool);
  }

  // Must come before the holder lookup below, which fetches the enemy behaviour only when
  // whichholder is already Enemy.
  if (transform().root().gameObject().compareTag("Enemy")) whichholder = WhichHolder::Enemy;

  std::vector<gl::Collider2D*> colliders;
  gameObject().getComponents(colliders);
  if (colliders.empty()) gameObject().getComponentsInChildren(colliders);
  selfCollider.assign(colliders.begin(), colliders.end());
  std::vector<gl::SpriteRenderer*> sprites;
  gameObject().getComponents(sprites);
  if (sprites.empty()) gameObject().getComponentsInChildren(sprites);
  selfSprite.assign(sprites.begin(), sprites.end());

  animPipe = gameObject().getComponent<gl::Animator>();
  audioSource = gameObject().getComponent<gl::AudioSource>();

  // Either step up may be missing; the holder references then stay empty and the strike methods do
  // without them.
  gl::Transform* pivot = transform().parent();
  gl::Transform* holder = pivot ? pivot->parent() : nullptr;
  ParentGO = holder ? &holder->gameObject() : nullptr;
  ParentCollider = holder ? holder->gameObject().getComponent<gl::Collider2D>() : nullptr;
  if (whichholder == WhichHolder::Enemy && holder)
    ParentGOScript = holder->gameObject().getComponent<attackPlayer>();

  if (cs) {
    MeleeSounds = cs->impact;
    attackSound = cs->impact.empty() ? nullptr : cs->impact[0];
  }
}

void MeleeWeapon::Attack() {
  CharacterStats* cs = CharacterStats::CS.get();
  if (PauseMenu::isPaused || !cs || cs->Dead) return;
  // Reset here rather than in CollisionDetection, so the limit of three counts per call of Attack.
  hitsLimit = 0;

  if (whichholder == WhichHolder::Enemy) {
    // The enemy behaviour has already decided that this is the moment to swing.
    if (gl::AudioSource* source = audioSource.get(); source && attackSound)
      source->playOneShot(attackSound);
    if (gl::Animator* anim = animPipe.get()) anim->setTrigger("Melee");
    CollisionDetectionEnemy();
    return;
  }

  const double now = world().time().time;
  // Only the player is held to these checks and to MeleeTime; the enemy branch has returned by
  // now.
  if (cs->stunned || !cs->CanShoot || now < MeleeTime) return;

  leftPunch = !leftPunch;
  // The hit lands at the start of the swing, so it sees the stamina from before its cost.
  CollisionDetection();
  if (gl::AudioSource* source = audioSource.get();
      source && MeleeSounds.size() > static_cast<size_t>(kSwingSound))
    source->playOneShot(MeleeSounds[kSwingSound]);

  // Divides the intervals below: at a multiplier of 2, a 0.4 s interval becomes 0.2 s. The tired
  // fist's 1 s is not divided.
  const auto speed = static_cast<float>(StaticVariables::MovementMultiply);
  gl::Animator* anim = animPipe.get();
  const Weapon kind = cs->TypeofWeapon;
  if (kind == Weapon::Fist) {
    // The cost comes off before the test, so the stamina left decides the pace: from 11, 6 remains
    // and the next punch is quick; from 10, 5 remains and it waits 1 s.
    cs->Stamina -= kFistCost;
    MeleeInterval = cs->Stamina > kTiredStamina ? 0.2f / speed : kTiredFistInterval;
    if (anim) anim->setTrigger(leftPunch ? "rightHook" : "leftHook");
  }
  if (cs->Stamina > kHeavyStamina) {
    if (kind == Weapon::Pipe) {
      cs->Stamina -= kHeavyCost;
      // From 26 stamina 16 remains and the pipe gets the short interval; from 25 exactly 15
      // remains, so MeleeInterval keeps whatever value it had before.
      if (cs->Stamina > kPipeQuickStamina) MeleeInterval = 0.4f / speed;
    } else if (kind == Weapon::Knife) {
      cs->Stamina -= kHeavyCost;
      MeleeInterval = 0.4f / speed;
    }
    // Whatever the kind: a fresh fist also plays it, which its animator may ignore.
    if (anim) anim->setTrigger("Melee");
  }
  // These two cost no stamina and set their interval however tired the player is.
  if (kind == Weapon::ZombieHand) {
    MeleeInterval = 0.4f / speed;
    if (anim) anim->setTrigger("Melee");
  } else if (kind == Weapon::Sword) {
    MeleeInterval = 0.3f / speed;
    if (anim) anim->setTrigger("Melee");
  }
  MeleeTime = static_cast<float>(now) + MeleeInterval;
}

// Without a physics world it reports 0, so the callers' loops do nothing. Callers index overlaps_
// up to the returned count, and the span passed in caps the query at kOverlapCapacity.
int MeleeWeapon::overlapReach(const char* layer) {
  gl::PhysicsWorld* physics = gl::PhysicsWorld::of(world());
  if (!physics) return 0;
  return physics->overlapCircle(transform().position(), kReach, physics->layerMask({layer}),
                                std::span<gl::Collider2D*>(overlaps_));
}

// Reach comes from the circle query, not from these colliders, so later swings still find targets
// while they are disabled.
void MeleeWeapon::disableSelfColliders() {
  for (const gl::Ref<gl::Collider2D>& c : selfCollider)
    if (gl::Collider2D* collider = c.get()) collider->setEnabled(false);
}

void MeleeWeapon::playImpactSound() {
  if (MeleeSounds.empty()) return;
  CharacterStats* cs = CharacterStats::CS.get();
  gl::GameObject* original = cs ? cs->ImpactSound.get() : nullptr;
  if (!original) return;
  // The upper bound is excluded, so this gives 0, 1 or 2, drawn anew for each sound; the swing
  // sound at index 4 is out of its range.
  const int k = world().random().range(0, kHitSoundCount);
  gl::GameObject& copy = ObjectPool::instance(world()).Spawn(*original, transform().position());
  gl::AudioSource* source = copy.getComponent<gl::AudioSource>();
  if (!source || static_cast<size_t>(k) >= MeleeSounds.size()) return;
  source->setClip(MeleeSounds[static_cast<size_t>(k)]);
  source->play();
}

// Reads CharacterStats::CS without a check, relying on Attack having returned early when there is
// none. The factors stack: 10 damage with a boost of 1 is 20 on a critical, and 4 if stamina is
// also at 5 or below.
float MeleeWeapon::rollHitDamage(bool& critical) {
  const CharacterStats& cs = *CharacterStats::CS;
  // One in nine for a regular inmate, one in three for a special one, always for the samurai.
  const int bound = cs.samurai ? 2 : cs.Special ? 4 : 10;
  // The bound is excluded: 10 draws 1 to 9, 4 draws 1 to 3, and 2 can only draw 1.
  criticalHit = world().random().range(1, bound);
  critical = criticalHit == 1;
  float damage = cs.Damage * static_cast<float>(DamageBoost);
  if (critical) damage *= 2.0f;
  if (cs.Stamina <= kTiredStamina) damage /= kTiredDamageDivisor;
  return damage;
}

void MeleeWeapon::CollisionDetection() {
  const int found = overlapReach("Enemy");
  const gl::Collider2D* own = ParentCollider.get();
  for (int i = 0; i < found; ++i) {
    gl::Collider2D* collider = overlaps_[static_cast<size_t>(i)];
    if (!collider || collider == own) break;
    playImpactSound();
    gl::GameObject& target = collider->gameObject();
    if (!target.compareTag("Enemy")) continue;
    // Only damage dealt counts towards the limit: a collider with no attackPlayer on it or above
    // it is skipped before hitsLimit goes up.
    if (hitsLimit >= kMaxHitsPerSwing) break;

    Shake::shake = kHitShake;
    disableSelfColliders();
    attackPlayer* enemy = target.getComponentInParent<attackPlayer>();
    if (!enemy) continue;

    bool critical = false;
    const float damage = rollHitDamage(critical);
    const bool boosted = DamageBoost > 1;
    if (critical) {
      ++Stats::Criticals;
      enemy->DamagedByPlayer(damage, true, boosted);
    } else {
      enemy->DamagedByPlayer(damage, false, boosted);
      // Only an ordinary hit spawns this effect; the random offset, up to 0.2 sideways and 0.3 to
      // 0.8 up, keeps repeated hits from stacking on one spot.
      if (gl::GameObject* hit = Hit.get()) {
        const float dx = world().random().range(-0.2f, 0.2f);
        const float dy = world().random().range(0.3f, 0.8f);
        const gl::Transform& at = enemy->transform();
        ObjectPool::instance(world()).Spawn(*hit, at.position() + gl::Vec2{dx, dy}, at.rotation());
      }
    }
    // A killing blow from the left throws the body the other way.
    if (enemy->health < 1.0f && transform().position().x < enemy->transform().position().x)
      enemy->flipped = true;
    ++hitsLimit;
  }
  // The buffer holds raw pointers that do not notice a collider being destroyed, so none may stay
  // behind after the swing. The loop leaves by break, not return, so this line is always reached.
  overlaps_.fill(nullptr);
}

void MeleeWeapon::CollisionDetectionEnemy() {
  const int found = overlapReach("Player");
  for (int i = 0; i < found; ++i) {
    gl::Collider2D* collider = overlaps_[static_cast<size_t>(i)];
    if (!collider) break;
    if (!collider->gameObject().compareTag("Player")) continue;
    CharacterStats* cs = CharacterStats::CS.get();
    if (!cs) break;

    disableSelfColliders();
    Shake::shake = kHitShake;
    playImpactSound();
    // Pairs with the line below: the flash goes on now and ShowHitEffect takes it off 0.3 s later.
    invoke("ShowHitEffect", kHitEffectSeconds);
    if (gl::GameObject* flash = cs->SteroidEffect.get()) flash->setActive(true);

    // A wand neither deals damage nor spawns the Hit effect.
    if (isStunWand) {
      cs->Stun();
    } else {
      // The record's base damage, not the spawn-time roll the enemy's shots carry.
      const attackPlayer* holder = ParentGOScript.get();
      const Enemy* record = holder ? holder->EnemyType : nullptr;
      // With a multiplier of 1.5, a record damage of 10 costs the player 15. Without a record no
      // damage is dealt, though the effect below still shows.
      if (record) cs->Damaged(WaveManager::DamageMultiplier * static_cast<float>(record->Damage));
      if (gl::GameObject* hit = Hit.get())
        ObjectPool::instance(world()).Spawn(*hit, cs->transform().position());
    }
    if (cs->Health <= 0.0f && transform().position().x < cs->transform().position().x)
      CharacterStats::flipped = true;
  }
  overlaps_.fill(nullptr);
}

void MeleeWeapon::ShowHitEffect() {
  CharacterStats* cs = CharacterStats::CS.get();
  // Runs from a timer, so the character is looked up again instead of being assumed to be still
  // there.
  if (gl::GameObject* flash = cs ? cs->SteroidEffect.get() : nullptr) flash->setActive(false);
}

}  // namespace gravelock
