#include "content/arena/ArenaTemplates.h"

#include <array>
#include <memory>
#include <utility>

#include "content/GameContent.h"
#include "content/arena/ArenaScene.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"

namespace gravelock::arena {
namespace {

using SpritePtr = std::shared_ptr<const gl::Sprite>;

// Bodies that come to rest once nothing pushes them: what a crowd shoved aside does.
constexpr float kBodyDamping = 8.0f;

struct CasingEntry {
  std::string_view templateName;
  std::string_view sprite;
};
// One per firearm of the player's, and the names enemy records use for theirs.
constexpr std::array kCasings = {
    CasingEntry{"Casing_Pistol", "casing_Pistol"},
    CasingEntry{"Casing_MachineGun", "casing_MachineGun"},
    CasingEntry{"Casing_Shotgun", "casing_Shotgun"},
    CasingEntry{"Casing_Sniper", "casing_Sniper"},
    CasingEntry{"Casing_Minigun", "casing_Minigun"},
    CasingEntry{"Casing_Cannon", "casing_Cannon"},
    CasingEntry{"Casing_Revolver", "casing_Revolver"},
    CasingEntry{"Casing_PistolAgent", "casing_PistolAgent"},
    CasingEntry{"Casing_Shell", "casing_Shotgun"},
    CasingEntry{"Casing_Rifle", "casing_MachineGun"},
};

struct Kind {
  float collider;  // radius of the body's circle
  float feet;      // where the shadow lies below the pivot, after the game's body scaling
  const char* shadow;
};

// Brutes and bosses are drawn 1.2 and 2 times larger and raised by the game when they spawn;
// their colliders and shadows are authored to match what it makes of them.
Kind kindOf(const Enemy& e) {
  switch (e.enemyType) {
    case EnemyType::Boss:
      return {0.8f, 2.0f * kFeetDrop - 0.6f, "shadow_boss"};
    case EnemyType::MiniBoss:
      return {0.48f, 1.2f * kFeetDrop - 0.2f, "shadow_brute"};
    case EnemyType::Dog:
      return {0.35f, 0.35f, "shadow_dog"};
    default:
      return {0.4f, kFeetDrop, "shadow"};
  }
}

class TemplateBuilder {
 public:
  TemplateBuilder(gl::World& world, const GameAssets& assets)
      : world_(world), assets_(assets), store_(world.templates()) {}

  void enemy(const Enemy& record) {
    const std::string name = enemyTemplateName(record.name);
    if (store_.find(name)) return;
    const Kind kind = kindOf(record);
    gl::GameObject& root = store_.create(name);
    root.setTag("Enemy");
    root.setLayer(physicsLayer(world_, "Enemy"));
    auto& body = root.addComponent<gl::Rigidbody2D>();
    body.setFixedRotation(true);
    body.setLinearDamping(kBodyDamping);
    root.addComponent<gl::CircleCollider2D>(kind.collider);
    // The record's attack sound, on the source its volleys play.
    auto& voice = root.addComponent<gl::AudioSource>(assets_.sound(record.AttackSound));
    voice.setPlayOnAwake(false);

    gl::GameObject& look = store_.createChild(root, "Body");
    addSprite(look, record.EnemySprite.empty() ? "" : record.EnemySprite.front(), "Default");
    if (record.enemyType == EnemyType::Dog) {
      // The tail wags on its own, so it is a sprite of its own at the dog's rump.
      gl::GameObject& tail = store_.createChild(look, "Tail");
      tail.transform().setLocalPosition({-0.52f, 0.02f});
      addSprite(tail, tailFor(record), "Default");
    }

    gl::GameObject& shadow = store_.createChild(root, "Shadow");
    shadow.setTag("shadow");
    shadow.transform().setLocalPosition({0.0f, -kind.feet});
    addSprite(shadow, kind.shadow, "Shadows");

    // Characters look right, and the aiming pivot's up axis is what it points: turned a quarter
    // right, the weapon is held out in front until the enemy aims it.
    gl::GameObject& aiming = store_.createChild(root, "AimingGO");
    aiming.transform().setLocalRotation(-90.0f);
    const std::string_view weaponSprite = enemyWeaponSprite(record);
    if (!weaponSprite.empty()) {
      // Held out a little below the body's middle: ordered by height, it draws in front.
      gl::GameObject& weapon = store_.createChild(aiming, "Weapon");
      weapon.transform().setLocalPosition({0.05f, 0.22f});
      const gl::Sprite* held = addSprite(weapon, std::string(weaponSprite), "Default");
      if (hasMuzzle(record)) {
        // The muzzle is the weapon's second child, at its tip; the flash before it.
        const float tip =
            held ? (1.0f - held->pivot.y) * static_cast<float>(held->height) / held->pixelsPerUnit
                 : 0.5f;
        gl::GameObject& flash = store_.createChild(weapon, "MuzzleFlash");
        flash.transform().setLocalPosition({0.0f, tip});
        addSprite(flash, "muzzle_flash_00", "Effects");
        flash.setActive(false);
        gl::GameObject& muzzle = store_.createChild(weapon, "Muzzle");
        muzzle.transform().setLocalPosition({0.0f, tip});
      }
    }
  }

  // Projectiles: tagged as bullets, so the player's bullets pass through them rather than being
  // spent on them.
  void projectile(const std::string& name, const std::string& sprite, float radius, bool solid) {
    if (name.empty() || store_.find(name)) return;
    gl::GameObject& root = store_.create(name);
    root.setTag("Bullet");
    root.setLayer(physicsLayer(world_, "EnemyBullet"));
    auto& body = root.addComponent<gl::Rigidbody2D>();
    body.setKinematic(true);
    body.setFixedRotation(!solid);
    body.setBullet(true);
    // A grenade is thrown with an impulse and rolls to a stop against walls.
    if (solid) body.setLinearDamping(3.0f);
    auto& collider = root.addComponent<gl::CircleCollider2D>(radius);
    collider.setTrigger(!solid);
    addSprite(root, sprite, "Effects");
  }

  void casing(std::string_view name, std::string_view sprite) {
    if (store_.find(name)) return;
    gl::GameObject& root = store_.create(std::string(name));
    addSprite(root, std::string(sprite), "Decals");
  }

  // A floor item: tagged with what it is, a trigger the player walks into, a soft pulse and the
  // "Flicker" its lifetime asks for before it expires.
  void pickup(std::string_view tag) {
    const std::string name = "Pickup_" + std::string(tag);
    if (store_.find(name)) return;
    gl::GameObject& root = store_.create(name);
    root.setTag(std::string(tag));
    root.setLayer(physicsLayer(world_, "Pickups"));
    root.addComponent<gl::Rigidbody2D>().setKinematic(true);
    root.addComponent<gl::CircleCollider2D>(0.45f).setTrigger(true);
    addSprite(root, pickupSprite(tag), "Default");
    root.addComponent<gl::Animator>(pickupAnimation());
  }

 private:
  const gl::Sprite* addSprite(gl::GameObject& object, const std::string& name,
                              std::string_view layer) {
    SpritePtr sprite = assets_.atlas.share(name);
    if (!sprite && !name.empty() && !reported_) {
      // The content check names every missing sprite; one line here is enough to say why a
      // template draws nothing.
      gl::log("Arena: templates name sprites the atlas doesn't have, first '" + name + "'");
      reported_ = true;
    }
    auto& r = object.addComponent<gl::SpriteRenderer>(sprite);
    r.setSortingLayer(layer);
    return sprite.get();
  }

  std::string tailFor(const Enemy& record) const {
    // The tail of the same look as the body: "dog_01" wags "dog_tail_01".
    const std::string body = record.EnemySprite.empty() ? "" : record.EnemySprite.front();
    const size_t cut = body.find_last_of('_');
    const std::string tail =
        cut == std::string::npos ? "dog_tail_00" : "dog_tail" + body.substr(cut);
    return assets_.atlas.find(tail) ? tail : "dog_tail_00";
  }

  const std::shared_ptr<const gl::AnimatorController>& pickupAnimation() {
    if (pickupAnimation_) return pickupAnimation_;
    gl::AnimatorControllerDef def;
    def.name = "Pickup";
    def.parameters = {{"Flicker", gl::AnimatorParameterType::Trigger}};
    gl::AnimatorState glow{"Glow", {}, 1.0f};
    glow.clip.scale.keys = {{0.0f, {0.0f, 0.0f}}, {0.6f, {0.12f, 0.12f}}, {1.2f, {0.0f, 0.0f}}};
    gl::AnimatorState flicker{"Flicker", {}, 1.0f};
    flicker.clip.color.keys = {{0.0f, gl::Color::white()},
                               {0.1f, gl::Color::white().withAlpha(0.2f)},
                               {0.2f, gl::Color::white()}};
    def.states = {glow, flicker};
    def.transitions = {{.from = "", .to = "Flicker", .conditions = {{.parameter = "Flicker"}}}};
    std::string error;
    pickupAnimation_ = gl::AnimatorController::create(def, &error);
    if (!pickupAnimation_) gl::log("Arena: the pickup animation is broken: " + error);
    return pickupAnimation_;
  }

  gl::World& world_;
  const GameAssets& assets_;
  gl::TemplateStore& store_;
  std::shared_ptr<const gl::AnimatorController> pickupAnimation_;
  bool reported_ = false;
};

}  // namespace

int physicsLayer(const gl::World& world, std::string_view name) {
  if (const gl::PhysicsWorld* physics = gl::PhysicsWorld::of(world))
    return physics->layers().index(name);
  static const gl::PhysicsLayers defaults;
  return defaults.index(name);
}

std::string pickupSprite(std::string_view floorItemTag) {
  return "pickup_" + std::string(floorItemTag);
}

std::string_view casingSprite(std::string_view casingTemplate) {
  for (const CasingEntry& c : kCasings)
    if (c.templateName == casingTemplate) return c.sprite;
  return "";
}

std::string_view enemyWeaponSprite(const Enemy& record) {
  if (record.enemyType == EnemyType::StunWand) return "weapon_StunWand";
  struct Held {
    std::string_view drop, sprite;
  };
  // What an enemy drops is what it held: the guard's baton becomes the player's pipe.
  static constexpr std::array kHeld = {Held{"Pickup_Pistol", "weapon_Pistol"},
                                       Held{"Pickup_Shotgun", "weapon_Shotgun"},
                                       Held{"Pickup_MachineGun", "weapon_MachineGun"},
                                       Held{"Pickup_Sniper", "weapon_Sniper"},
                                       Held{"Pickup_MiniGun", "weapon_Minigun"},
                                       Held{"Pickup_Pipe", "weapon_Baton"},
                                       Held{"Pickup_Knife", "weapon_Knife"}};
  for (const Held& h : kHeld)
    if (record.WeaponToSpawn == h.drop) return h.sprite;
  return "";
}

void buildTemplates(gl::World& world, const GameAssets& assets) {
  TemplateBuilder build(world, assets);
  const ContentData& content = assets.content;
  for (const Enemy& record : content.enemies) {
    build.enemy(record);
    const std::string bullet =
        !record.BulletSprite.empty() ? record.BulletSprite : std::string("bullet_enemy");
    const bool grenade = record.enemyType == EnemyType::Demolition;
    build.projectile(record.bulletTemplate, grenade ? "grenade" : bullet, grenade ? 0.15f : 0.12f,
                     grenade);
  }
  for (const CasingEntry& c : kCasings)
    build.casing(c.templateName, c.sprite);
  for (std::string_view tag : floorItemTags())
    build.pickup(tag);
}

}  // namespace gravelock::arena
