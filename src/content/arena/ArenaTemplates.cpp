#include "content/arena/ArenaTemplates.h"

#include <array>
#include <memory>
#include <utility>

#include "content/GameContent.h"
#include "content/arena/ArenaScene.h"
#include "content/art/SpriteAtlas.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Palette.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/UiRect.h"

namespace gravelock::arena {
namespace {

using SpritePtr = std::shared_ptr<const gl::Sprite>;
using ControllerPtr = std::shared_ptr<const gl::AnimatorController>;

// Bodies that come to rest once nothing pushes them: what a crowd shoved aside does.
constexpr float kBodyDamping = 8.0f;
// Enemies walk by being placed, straight into whatever is in the way; light bodies make way
// for the inmate (mass 1) rather than shoving it around, and part a crowd among themselves.
constexpr float kEnemyMass = 0.2f;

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
  float bodyScale;  // what the game scales the body to when it spawns
  float top;        // the top of the head above the pivot, after that scaling
};

// Brutes and bosses are drawn 1.2 and 2 times larger and raised by the game when they spawn;
// their colliders and shadows are authored to match what it makes of them.
Kind kindOf(const Enemy& e) {
  switch (e.enemyType) {
    case EnemyType::Boss:
      return {0.8f, 2.0f * kFeetDrop - 0.6f, "shadow_boss", 2.0f, 1.6f};
    case EnemyType::MiniBoss:
      return {0.48f, 1.2f * kFeetDrop - 0.2f, "shadow_brute", 1.2f, 0.85f};
    case EnemyType::Dog:
      return {0.35f, 0.35f, "shadow_dog", 1.0f, 0.35f};
    default:
      return {0.4f, kFeetDrop, "shadow", 1.0f, 0.55f};
  }
}

// The hurt state's length: the flash of a hit.
constexpr float kHurtSeconds = 0.1f;

// The world canvas is drawn a canvas unit to a pixel at 1080p: 48 to a world unit.
constexpr float kCanvasUnitsPerWorldUnit = 48.0f;
constexpr gl::Vec2 kWorldCanvasSize{96.0f, 48.0f};
constexpr gl::Vec2 kHealthBarSize{44.0f, 7.0f};

constexpr float kBlastRadius = 1.8f;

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
    body.setMass(kEnemyMass);
    root.addComponent<gl::CircleCollider2D>(kind.collider);
    // The record's attack sound, on the source its volleys play.
    auto& voice = root.addComponent<gl::AudioSource>(assets_.sound(record.AttackSound));
    voice.setPlayOnAwake(false);

    healthBar(root, kind);

    gl::GameObject& pivot = store_.createChild(root, kDyingGO);
    pivot.transform().setLocalPosition({0.0f, -kFeetDrop});
    gl::GameObject& look = store_.createChild(pivot, kBody);
    look.transform().setLocalPosition({0.0f, kFeetDrop});
    look.setTag("enemytarget");
    // Not on the enemy layer: the player's bullets and fists look for the body's own collider
    // there and must not meet this one first.
    look.setLayer(physicsLayer(world_, kEnemyTargetLayerName));
    addSprite(look, record.EnemySprite.empty() ? "" : record.EnemySprite.front(), "Default");
    look.addComponent<gl::Animator>(bodyAnimation());
    // Brutes and bosses have their bodies scaled up when they spawn; the trigger grows with it.
    look.addComponent<gl::CircleCollider2D>(kind.collider / kind.bodyScale).setTrigger(true);
    if (record.enemyType == EnemyType::Dog) {
      // The tail wags on its own, so it is a sprite of its own at the dog's rump.
      gl::GameObject& tail = store_.createChild(look, kTail);
      tail.transform().setLocalPosition(art::kDogTailRoot);
      addSprite(tail, tailFor(record), "Default");
      tail.addComponent<gl::Animator>(tailAnimation());
    }

    gl::GameObject& shadow = store_.createChild(root, kShadow);
    shadow.setTag("shadow");
    shadow.transform().setLocalPosition({0.0f, -kind.feet});
    addSprite(shadow, kind.shadow, "Shadows");

    gl::GameObject& blood = store_.createChild(root, kBloodSplat);
    blood.transform().setLocalPosition({0.0f, -kind.feet});
    addSprite(blood, "blood_splat_00", "Decals");
    blood.setActive(false);

    if (record.enemyType == EnemyType::Boss) {
      gl::GameObject& icon = store_.createChild(root, kBossIcon);
      icon.transform().setLocalPosition({0.0f, kind.top + 0.35f});
      addSprite(icon, "boss_icon", "Effects");
      icon.setActive(false);
    }

    // Characters look right, and the aiming pivot's up axis is what it points: turned a quarter
    // right, the weapon is held out in front until the enemy aims it.
    gl::GameObject& aiming = store_.createChild(root, kAimingGO);
    aiming.transform().setLocalRotation(-90.0f);
    // Held out a little below the body's middle: ordered by height, it draws in front.
    gl::GameObject& weapon = store_.createChild(aiming, kWeapon);
    weapon.transform().setLocalPosition({0.05f, 0.22f});
    const std::string_view weaponSprite = enemyWeaponSprite(record);
    const gl::Sprite* held =
        weaponSprite.empty() ? nullptr : addSprite(weapon, std::string(weaponSprite), "Default");
    weapon.addComponent<gl::Animator>(weaponAnimation());
    if (record.enemyAttackType == EnemyAttackType::Melee) {
      // The swing's own sound.
      weapon.addComponent<gl::AudioSource>().setPlayOnAwake(false);
    } else if (hasMuzzle(record)) {
      // The muzzle is the weapon's second child, at its tip; the flash before it.
      const float tip =
          held ? (1.0f - held->pivot.y) * static_cast<float>(held->height) / held->pixelsPerUnit
               : 0.5f;
      gl::GameObject& flash = store_.createChild(weapon, kMuzzleFlash);
      flash.transform().setLocalPosition({0.0f, tip});
      addSprite(flash, "muzzle_flash_00", "Effects");
      flash.addComponent<gl::Animator>(muzzleFlashAnimation());
      gl::GameObject& muzzle = store_.createChild(weapon, kMuzzle);
      muzzle.transform().setLocalPosition({0.0f, tip});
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

  // A short-lived effect that plays its frames once where it is spawned.
  void effect(std::string_view name, std::string_view frames, int count, float scale) {
    if (store_.find(name)) return;
    gl::GameObject& root = store_.create(std::string(name));
    root.transform().setLocalScale({scale, scale});
    addSprite(root, framed(frames, 0), "Effects");
    root.addComponent<gl::Animator>(oneShot(std::string(name), frames, count));
  }

  // What a grenade leaves: a trigger on the default layer, which meets the player and the
  // enemies' "enemytarget" triggers alike.
  void blast() {
    if (store_.find(kGrenadeBlast)) return;
    gl::GameObject& root = store_.create(kGrenadeBlast);
    root.setLayer(physicsLayer(world_, "Default"));
    root.addComponent<gl::CircleCollider2D>(kBlastRadius).setTrigger(true);
    root.transform().setLocalScale({2.5f, 2.5f});
    addSprite(root, "smoke_puff_00", "Effects");
    root.addComponent<gl::Animator>(oneShot(kGrenadeBlast, "smoke_puff", 3));
    // The trigger grows with the drawing; authored at the radius the blast reaches.
    root.getComponent<gl::CircleCollider2D>()->setRadius(kBlastRadius / 2.5f);
  }

  // A spent casing lies on the floor, fades and goes back to the pool: the sprite is the
  // object's child, as the fade wants it.
  void casing(std::string_view name, std::string_view sprite) {
    if (store_.find(name)) return;
    gl::GameObject& root = store_.create(std::string(name));
    gl::GameObject& look = store_.createChild(root, "Sprite");
    addSprite(look, std::string(sprite), "Decals");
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
    pickupAnimation_ = controller(std::move(def));
    return pickupAnimation_;
  }

  // The body: a sway while walking ("Walk"), and the hurt state ("GetHurt") whose flash the
  // wiring's hurt flash draws while it plays.
  const ControllerPtr& bodyAnimation() {
    if (bodyAnimation_) return bodyAnimation_;
    gl::AnimatorControllerDef def;
    def.name = "EnemyBody";
    def.parameters = {{"Walk", gl::AnimatorParameterType::Bool},
                      {"GetHurt", gl::AnimatorParameterType::Trigger}};
    gl::AnimatorState idle{"Idle", {}, 1.0f};
    gl::AnimatorState walk{"Walk", {}, 1.0f};
    walk.clip.rotation.keys = {
        {0.0f, 0.0f}, {0.15f, 5.0f}, {0.3f, 0.0f}, {0.45f, -5.0f}, {0.6f, 0.0f}};
    gl::AnimatorState hurt{"Hurt", {}, 1.0f};
    hurt.clip.loop = false;
    hurt.clip.color.keys = {{0.0f, gl::Color::white()}, {kHurtSeconds, gl::Color::white()}};
    def.states = {idle, walk, hurt};
    def.transitions = {
        {.from = "",
         .to = "Hurt",
         .conditions = {{.parameter = "GetHurt"}},
         .canTransitionToSelf = true},
        {.from = "Hurt", .to = "Walk", .conditions = {{.parameter = "Walk"}}, .hasExitTime = true},
        {.from = "Hurt",
         .to = "Idle",
         .conditions = {{.mode = gl::AnimatorConditionMode::IfNot, .parameter = "Walk"}},
         .hasExitTime = true},
        {.from = "Idle", .to = "Walk", .conditions = {{.parameter = "Walk"}}},
        {.from = "Walk",
         .to = "Idle",
         .conditions = {{.mode = gl::AnimatorConditionMode::IfNot, .parameter = "Walk"}}},
    };
    bodyAnimation_ = controller(std::move(def));
    return bodyAnimation_;
  }

  // The held weapon: a kick back on "Shoot", a swing on "Melee".
  const ControllerPtr& weaponAnimation() {
    if (weaponAnimation_) return weaponAnimation_;
    gl::AnimatorControllerDef def;
    def.name = "EnemyWeapon";
    def.parameters = {{"Shoot", gl::AnimatorParameterType::Trigger},
                      {"Melee", gl::AnimatorParameterType::Trigger}};
    gl::AnimatorState held{"Held", {}, 1.0f};
    gl::AnimatorState recoil{"Recoil", {}, 1.0f};
    recoil.clip.loop = false;
    recoil.clip.position.keys = {{0.0f, {0.0f, -0.08f}}, {0.1f, {0.0f, 0.0f}}};
    gl::AnimatorState swing{"Swing", {}, 1.0f};
    swing.clip.loop = false;
    swing.clip.rotation.keys = {{0.0f, 0.0f}, {0.08f, 70.0f}, {0.2f, -40.0f}, {0.3f, 0.0f}};
    def.states = {held, recoil, swing};
    def.transitions = {
        {.from = "",
         .to = "Recoil",
         .conditions = {{.parameter = "Shoot"}},
         .canTransitionToSelf = true},
        {.from = "",
         .to = "Swing",
         .conditions = {{.parameter = "Melee"}},
         .canTransitionToSelf = true},
        {.from = "Recoil", .to = "Held", .conditions = {}, .hasExitTime = true},
        {.from = "Swing", .to = "Held", .conditions = {}, .hasExitTime = true},
    };
    weaponAnimation_ = controller(std::move(def));
    return weaponAnimation_;
  }

  // Unseen until "Shoot", then one quick burst of the flash's frames.
  const ControllerPtr& muzzleFlashAnimation() {
    if (muzzleFlashAnimation_) return muzzleFlashAnimation_;
    gl::AnimatorControllerDef def;
    def.name = "EnemyMuzzleFlash";
    def.parameters = {{"Shoot", gl::AnimatorParameterType::Trigger}};
    gl::AnimatorState dark{"Dark", {}, 1.0f};
    dark.clip.color.keys = {{0.0f, gl::Color::white().withAlpha(0.0f)}};
    gl::AnimatorState flash{"Flash", {}, 1.0f};
    flash.clip.loop = false;
    flash.clip.frameRate = 40.0f;
    for (int i = 0; i < 3; ++i)
      flash.clip.frames.push_back(assets_.atlas.share(framed("muzzle_flash", i)));
    flash.clip.color.keys = {{0.0f, gl::Color::white()},
                             {0.075f, gl::Color::white().withAlpha(0.0f)}};
    def.states = {dark, flash};
    def.transitions = {
        {.from = "",
         .to = "Flash",
         .conditions = {{.parameter = "Shoot"}},
         .canTransitionToSelf = true},
        {.from = "Flash", .to = "Dark", .conditions = {}, .hasExitTime = true},
    };
    muzzleFlashAnimation_ = controller(std::move(def));
    return muzzleFlashAnimation_;
  }

  const ControllerPtr& tailAnimation() {
    if (tailAnimation_) return tailAnimation_;
    gl::AnimatorControllerDef def;
    def.name = "DogTail";
    gl::AnimatorState wag{"Wag", {}, 1.0f};
    wag.clip.rotation.keys = {{0.0f, 0.0f}, {0.1f, 18.0f}, {0.3f, -18.0f}, {0.4f, 0.0f}};
    def.states = {wag};
    tailAnimation_ = controller(std::move(def));
    return tailAnimation_;
  }

  // Plays the numbered frames once and holds the last.
  ControllerPtr oneShot(std::string name, std::string_view frames, int count) {
    gl::AnimatorControllerDef def;
    def.name = std::move(name);
    gl::AnimatorState play{"Play", {}, 1.0f};
    play.clip.loop = false;
    play.clip.frameRate = 16.0f;
    for (int i = 0; i < count; ++i)
      play.clip.frames.push_back(assets_.atlas.share(framed(frames, i)));
    def.states = {play};
    return controller(std::move(def));
  }

  static ControllerPtr controller(gl::AnimatorControllerDef def) {
    const std::string name = def.name;
    std::string error;
    ControllerPtr made = gl::AnimatorController::create(std::move(def), &error);
    if (!made) gl::log("Arena: the animation '" + name + "' is broken: " + error);
    return made;
  }

  static std::string framed(std::string_view kind, int i) {
    std::string name(kind);
    name += "_0";
    name += static_cast<char>('0' + i);
    return name;
  }

  // The world canvas over the head, with the health bar at its bottom; the bar shows only
  // once the enemy is hurt.
  void healthBar(gl::GameObject& root, const Kind& kind) {
    gl::GameObject& canvasObject = store_.createChild(root, kWorldCanvas);
    canvasObject.transform().setLocalPosition({0.0f, kind.top + 0.1f});
    canvasObject.transform().setLocalScale(
        {1.0f / kCanvasUnitsPerWorldUnit, 1.0f / kCanvasUnitsPerWorldUnit});
    canvasObject.addComponent<gl::UiRect>().sizeDelta = kWorldCanvasSize;
    gl::Canvas& canvas = canvasObject.addComponent<gl::Canvas>();
    canvas.mode = gl::CanvasMode::WorldSpace;
    gl::GameObject& barObject = store_.createChild(canvasObject, kHealthBar);
    barObject.addComponent<gl::UiRect>().anchorAt({0.5f, 0.0f}, {0.0f, 0.0f}, kHealthBarSize);
    gl::ProgressBar& bar = barObject.addComponent<gl::ProgressBar>();
    bar.fillColor = gl::palette::kDanger;
    bar.border = 1.0f;
    barObject.setActive(false);
  }

  gl::World& world_;
  const GameAssets& assets_;
  gl::TemplateStore& store_;
  ControllerPtr pickupAnimation_;
  ControllerPtr bodyAnimation_;
  ControllerPtr weaponAnimation_;
  ControllerPtr muzzleFlashAnimation_;
  ControllerPtr tailAnimation_;
  bool reported_ = false;
};

}  // namespace

int physicsLayer(const gl::World& world, std::string_view name) {
  if (const gl::PhysicsWorld* physics = gl::PhysicsWorld::of(world))
    return physics->layers().index(name);
  static const gl::PhysicsLayers defaults = [] {
    gl::PhysicsLayers layers;
    layers.define(kEnemyTargetLayer, kEnemyTargetLayerName);
    return layers;
  }();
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

std::vector<std::string_view> casingTemplateNames() {
  std::vector<std::string_view> names;
  for (const CasingEntry& c : kCasings)
    names.push_back(c.templateName);
  return names;
}

std::string_view enemyWeaponSprite(const Enemy& record) {
  if (record.enemyType == EnemyType::StunWand) return "weapon_StunWand";
  if (record.enemyType == EnemyType::Demolition) return "grenade";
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
  // Dogs bite and zombies claw; every other melee enemy carries a baton it keeps.
  const bool bare = record.enemyType == EnemyType::Dog || record.enemyType == EnemyType::Zombie ||
                    record.name.starts_with("Zombie");
  if (record.enemyAttackType == EnemyAttackType::Melee && !bare) return "weapon_Baton";
  return "";
}

void buildTemplates(gl::World& world, const GameAssets& assets) {
  TemplateBuilder build(world, assets);
  const ContentData& content = assets.content;
  for (const Enemy& record : content.enemies) {
    build.enemy(record);
    const std::string bullet =
        !record.BulletSprite.empty() ? record.BulletSprite : std::string("bullet_enemy");
    const bool grenade = volleyFor(record.name) == EnemyVolley::GrenadeAttack;
    build.projectile(record.bulletTemplate, grenade ? "grenade" : bullet, grenade ? 0.15f : 0.12f,
                     grenade);
  }
  build.effect(kEnemyBulletImpact, "impact_spark", 3, 0.6f);
  build.effect(kEnemyMeleeHit, "impact_spark", 3, 1.0f);
  build.blast();
  for (const CasingEntry& c : kCasings)
    build.casing(c.templateName, c.sprite);
  for (std::string_view tag : floorItemTags())
    build.pickup(tag);
}

}  // namespace gravelock::arena
