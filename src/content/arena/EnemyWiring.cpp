/*
 * Fits the enemy templates and the effects they use with their components, so that later spawned
 * copies carry them. attachEnemyComponents is the entry: it walks the enemy records once for
 * projectiles, then handles blast, impacts and casings, then walks the records again for the
 * enemies themselves. For an enemy, wireEnemy finds the named child objects and hands them to
 * attackPlayer, while resolve turns the record's names into templates, sprites and sounds.
 * Components already present on a template mark it as done, so running the wiring again adds no
 * second set.
 */
#include "content/arena/EnemyWiring.h"

#include <memory>
#include <string>
#include <string_view>

#include "content/GameContent.h"
#include "content/arena/ArenaScene.h"
#include "content/arena/ArenaTemplates.h"
#include "enemies/BlastDamage.h"
#include "enemies/DeadSpriteFade.h"
#include "enemies/EnemyBullet.h"
#include "enemies/GetHit.h"
#include "enemies/LookTowardsPlayer.h"
#include "enemies/attackPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "player/MeleeWeapon.h"
#include "records/StatManager.h"
#include "waves/destroyafterseconds.h"

namespace gravelock::arena {
namespace {

// What one grenade's blast takes, before the wave's damage multiplier.
constexpr int kBlastDamage = 15;
// Lifetimes in seconds that removeAfter puts on the blast and on the two impact effects.
constexpr float kBlastSeconds = 0.6f;
constexpr float kImpactSeconds = 0.25f;
constexpr const char* kHitSounds[] = {"impact_punch", "impact_blunt", "impact_crunch"};

// The white flash of a hit: the body's material is lit while its animator plays the hurt state,
// fading as the state runs out. The animator cannot set material parameters itself.
class HurtFlash final : public gl::Component {
  GL_COMPONENT(HurtFlash)

 protected:
  // Both are looked up on the component's own object, so it belongs on the body, which carries the
  // animator and the renderer, and not on the enemy's root.
  void onCreated() override {
    animator_ = gameObject().getComponent<gl::Animator>();
    renderer_ = gameObject().getComponent<gl::SpriteRenderer>();
  }
  void onLateFrameStep() override {
    const gl::Animator* animator = animator_.get();
    gl::SpriteRenderer* renderer = renderer_.get();
    if (!animator || !renderer) return;
    // The amount is the unplayed share of the state: 1 as the hurt state begins, 0.75 a quarter of
    // the way through, 0 at its end.
    if (animator->isInState("Hurt")) {
      renderer->material().setFloat(gl::Material::kEffectAmount, 1.0f - animator->normalizedTime());
      flashing_ = true;
    } else if (flashing_) {
      // Leaving the hurt state early would otherwise freeze the last amount on the material. The
      // flag limits this reset to one write after a flash, so other frames leave the material
      // alone.
      renderer->material().setFloat(gl::Material::kEffectAmount, 0.0f);
      flashing_ = false;
    }
  }

 private:
  gl::Ref<gl::Animator> animator_;
  gl::Ref<gl::SpriteRenderer> renderer_;
  // True from the first lit frame until the amount has been put back to zero.
  bool flashing_ = false;
};

// Gives null when the parent has no such child; callers test the result before going deeper, so a
// template may lack optional parts.
gl::GameObject* child(gl::GameObject& parent, std::string_view name) {
  gl::Transform* t = parent.transform().find(name);
  return t ? &t->gameObject() : nullptr;
}

// An empty name means the record has no such template and yields an empty reference without a
// lookup.
gl::Ref<gl::GameObject> templateNamed(gl::World& world, const std::string& name) {
  return name.empty() ? gl::Ref<gl::GameObject>()
                      : gl::Ref<gl::GameObject>(world.templates().find(name));
}

// Looks the record's names up once, at wiring time, and returns them as one shared read-only set,
// so the behaviour needs no lookups by name for them.
std::shared_ptr<const attackPlayer::RecordAssets> resolve(gl::World& world,
                                                          const GameAssets& assets,
                                                          const Enemy& record) {
  auto resolved = std::make_shared<attackPlayer::RecordAssets>();
  resolved->bulletTemplate = templateNamed(world, record.bulletTemplate);
  // Looks missing from the atlas are left out, so the list may be shorter than the record's and
  // its indexes need not match the record's.
  for (const std::string& look : record.EnemySprite)
    if (auto sprite = assets.atlas.share(look)) resolved->EnemySprite.push_back(std::move(sprite));
  if (!record.BulletSprite.empty())
    resolved->BulletSprite = assets.atlas.share(record.BulletSprite);
  resolved->WeaponToSpawn = templateNamed(world, record.WeaponToSpawn);
  resolved->BulletCasing = templateNamed(world, record.BulletCasing);
  if (!record.AttackSound.empty()) resolved->AttackSound = assets.sound(record.AttackSound);
  resolved->DroppedItem = templateNamed(world, record.DroppedItem);
  return resolved;
}

// Expects a root without attackPlayer; the caller checks that. The projectile and effect templates
// must exist by now, because their names are resolved here.
void wireEnemy(gl::World& world, const GameAssets& assets, gl::GameObject& root,
               const Enemy& record) {
  attackPlayer& enemy = root.addComponent<attackPlayer>();
  // Keeps the record's address, not a copy, so the content's list of enemies must stay in place
  // for as long as the templates and their copies are used.
  enemy.EnemyType = &record;
  enemy.recordAssets = resolve(world, assets, record);
  enemy.WeaponChanceMax = assets.content.level.attackPlayer.WeaponChanceMax;
  // Walls and doors: the walk check looks for walls behind the enemy.
  enemy.ObstacleLayer = gl::PhysicsLayers::bit(physicsLayer(world, "Collisions"));
  // The parts are nested: the body hangs under the dying pivot and the tail under the body, so a
  // missing outer part leaves the inner ones unset as well.
  enemy.DyingGO = child(root, kDyingGO);
  if (gl::GameObject* pivot = enemy.DyingGO.get()) {
    enemy.ChildSprite = child(*pivot, kBody);
    if (gl::GameObject* body = enemy.ChildSprite.get()) {
      enemy.Tail = child(*body, kTail);
      body->addComponent<HurtFlash>();
    }
  }
  enemy.Shadow = child(root, kShadow);
  enemy.BloodSplat = child(root, kBloodSplat);
  enemy.BossIcon = child(root, kBossIcon);
  enemy.AimingGO = child(root, kAimingGO);
  if (gl::GameObject* aiming = enemy.AimingGO.get()) {
    // The follower goes on the aiming pivot, so the weapon and its muzzle flash, being children,
    // turn with it.
    aiming->addComponent<LookTowardsPlayer>();
    enemy.ChosenWeapon = child(*aiming, kWeapon);
  }
  if (gl::GameObject* weapon = enemy.ChosenWeapon.get()) {
    enemy.WSanim = weapon->getComponent<gl::Animator>();
    if (gl::GameObject* flash = child(*weapon, kMuzzleFlash))
      enemy.MuzzleFlashAnim = flash->getComponent<gl::Animator>();
    // Melee enemies carry their damage on the weapon object itself, so it gets a MeleeWeapon
    // marked as held by an enemy.
    if (record.enemyAttackType == EnemyAttackType::Melee) {
      MeleeWeapon& melee = weapon->addComponent<MeleeWeapon>();
      melee.whichholder = MeleeWeapon::WhichHolder::Enemy;
      melee.Hit = templateNamed(world, kEnemyMeleeHit);
    }
  }
  if (volleyFor(record.name) == EnemyVolley::GrenadeAttack)
    enemy.Grenade = templateNamed(world, record.bulletTemplate);

  // Clips that cannot be found are skipped, which keeps null entries out of the hit sounds.
  GetHit& hit = root.addComponent<GetHit>();
  for (const char* name : kHitSounds)
    if (auto clip = assets.sound(name)) hit.HitSound.push_back(std::move(clip));
}

void wireProjectile(gl::World& world, gl::GameObject& t, bool grenade) {
  // Several records may name the same projectile. The first one wires it, and its volley decides
  // whether the projectile gets a blast; later ones leave it as it is.
  if (t.getComponent<EnemyBullet>()) return;
  EnemyBullet& bullet = t.addComponent<EnemyBullet>();
  bullet.bulletImpact = templateNamed(world, kEnemyBulletImpact);
  bullet.spriterenderer = t.getComponent<gl::SpriteRenderer>();
  bullet.rb2 = t.getComponent<gl::Rigidbody2D>();
  if (grenade) bullet.Blast = templateNamed(world, kGrenadeBlast);
}

// Accepts null for a template that does not exist, and leaves a timer that is already there with
// its own time.
void removeAfter(gl::GameObject* t, float seconds) {
  if (t && !t->getComponent<destroyafterseconds>())
    t->addComponent<destroyafterseconds>().removetime = seconds;
}

}  // namespace

void attachEnemyComponents(gl::World& world, const GameAssets& assets) {
  // The casings and effects first: the enemies resolve their templates by name.
  for (const Enemy& record : assets.content.enemies) {
    // Records without a projectile, such as those that fight by hand, have nothing to wire in this
    // pass.
    if (record.bulletTemplate.empty()) continue;
    if (gl::GameObject* t = world.templates().find(record.bulletTemplate))
      wireProjectile(world, *t, volleyFor(record.name) == EnemyVolley::GrenadeAttack);
  }
  if (gl::GameObject* blast = world.templates().find(kGrenadeBlast);
      blast && !blast->getComponent<BlastDamage>())
    blast->addComponent<BlastDamage>().Damage = kBlastDamage;
  removeAfter(world.templates().find(kGrenadeBlast), kBlastSeconds);
  removeAfter(world.templates().find(kEnemyBulletImpact), kImpactSeconds);
  removeAfter(world.templates().find(kEnemyMeleeHit), kImpactSeconds);
  // Spent casings, the player's and the enemies', lie a while and fade back to the pool.
  for (std::string_view name : casingTemplateNames())
    if (gl::GameObject* casing = world.templates().find(name);
        casing && !casing->getComponent<DeadSpriteFade>())
      casing->addComponent<DeadSpriteFade>();

  // Second pass over the records, now that the projectiles and effects are complete. A record
  // without a template is passed over.
  for (const Enemy& record : assets.content.enemies)
    if (gl::GameObject* t = world.templates().find(enemyTemplateName(record.name)))
      if (!t->getComponent<attackPlayer>()) wireEnemy(world, assets, *t, record);

  // One statistics manager for the whole run: it survives the loads of later scenes.
  if (!StatManager::Instance) world.createObject("StatManager").addComponent<StatManager>();
}

}  // namespace gravelock::arena
