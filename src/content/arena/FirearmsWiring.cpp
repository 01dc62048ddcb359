/*
 * Equips the player's character with everything its firearms need beyond the weapon objects: the
 * bullet, its impacts, casings, shot sounds, recoil, muzzle flashes and the ammunition panel.
 * attachFirearms is the entry and runs the steps in order. Templates finds or builds the pooled
 * objects, dressGuns puts animators on the weapon slots, and buildAmmoHud creates the widgets and
 * hands them to an AmmoScript that must already exist. The results go into lists on CharacterStats
 * that are read by index, so the order of the tables here is part of the contract.
 */
#include "content/arena/FirearmsWiring.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/GameContent.h"
#include "content/arena/ArenaTemplates.h"
#include "content/art/Weapons.h"
#include "content/sound/GameSoundList.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "player/bullet.h"
#include "waves/destroyafterseconds.h"

namespace gravelock::arena {
namespace {

using SpritePtr = std::shared_ptr<const gl::Sprite>;
using ControllerPtr = std::shared_ptr<const gl::AnimatorController>;
using Weapon = CharacterStats::Weapon;
using gl::Vec2;

// These names are also the keys by which a later build of the arena finds the templates already
// made, so each has to stay unique in the store.
constexpr const char* kBulletTemplate = "PlayerBullet";
constexpr const char* kWallImpact = "BulletImpact";
constexpr const char* kEnemyImpact = "BulletImpact2";
constexpr const char* kEnergyImpact = "BulletImpact3";
constexpr const char* kFireSound = "FireSound";

// Small and light: nothing in its way should feel it before it is spent.
constexpr float kBulletRadius = 0.08f;
constexpr float kBulletMass = 0.01f;
// Several shots of the minigun sound together; each a little quieter keeps the mix clean.
constexpr float kFireVolume = 0.8f;
// Seconds the gun takes to slide back to rest, and below it the distance of the kick in the gun's
// local units.
constexpr float kRecoilSeconds = 0.08f;
constexpr float kRecoilKick = 0.1f;
constexpr float kFlashSeconds = 0.075f;
constexpr float kEjectSeconds = 0.25f;

// The firearms in the order of their casing, shoot-animator and sprite tables, with their muzzle
// animator's index and the size of their flash.
struct Gun {
  // The enum's number is used too: it is the index of the weapon's child under the holder.
  Weapon kind;
  // Index into the player's animMuzzle, which differs from the gun's place in this table.
  int muzzle;
  // Local scale of the muzzle object, so a cannon's flash at 1.6 is twice the size of a pistol's
  // at 0.8.
  float flash;
};
// A gun's position here is its index in WeaponShoot and BulletCasing. The shotgun, for example, is
// entry 2 there but uses muzzle 5. Reordering the rows would give guns each other's casings and
// recoil.
constexpr std::array<Gun, 8> kGuns = {{{Weapon::Pistol, 3, 0.8f},
                                       {Weapon::MachineGun, 4, 0.9f},
                                       {Weapon::Shotgun, 5, 1.3f},
                                       {Weapon::Sniper, 6, 1.0f},
                                       {Weapon::Minigun, 7, 0.85f},
                                       {Weapon::Cannon, 8, 1.6f},
                                       {Weapon::Revolver, 9, 1.0f},
                                       {Weapon::PistolAgent, 10, 0.8f}}};
// One more than the highest muzzle index above, 10. Entries 0 to 2 belong to no firearm in the
// table and stay empty.
constexpr int kMuzzleCount = 11;
// The bullet's sprite table: its index 1 is the shotgun's pellet, 2 the machine gun's round.
constexpr std::array<Weapon, 8> kBulletSprites = {
    Weapon::Pistol,  Weapon::Shotgun, Weapon::MachineGun, Weapon::Sniper,
    Weapon::Minigun, Weapon::Cannon,  Weapon::Revolver,   Weapon::PistolAgent};

// The cast relies on CharacterStats::Weapon and art::WeaponKind numbering the weapons alike; a
// weapon added to one enum has to go into the other at the same place. Casing templates and bullet
// sprites are found by the name this returns.
const char* nameOf(Weapon kind) {
  return art::weaponName(static_cast<art::WeaponKind>(kind));
}

// Builds a frame's sprite name: "muzzle_flash" and 2 give "muzzle_flash_02". The index is written
// as a single digit, so it must lie between 0 and 9.
std::string framed(std::string_view base, int i) {
  std::string name(base);
  name += "_0";
  name += static_cast<char>('0' + i);
  return name;
}

// Returns null, after logging the reason, when the definition is rejected.
ControllerPtr makeController(gl::AnimatorControllerDef def) {
  std::string error;
  // Copied before the definition is moved away, since the message below still needs it.
  const std::string name = def.name;
  ControllerPtr made = gl::AnimatorController::create(std::move(def), &error);
  if (!made) gl::log("Firearms: the animation '" + name + "' is broken: " + error);
  return made;
}

// The transition names no source state and may enter the state it is already in, so a shot fired
// before the last recoil or flash has ended starts it afresh instead of being lost. Without an
// exit time it does not wait for the running clip.
gl::AnimatorTransition onShoot(const char* to) {
  return {.from = "",
          .to = to,
          .conditions = {{.parameter = "Shoot"}},
          .hasExitTime = false,
          .exitTime = 1.0f,
          .canTransitionToSelf = true};
}
// With no condition, the exit time alone triggers it: the clip plays through once and the animator
// then returns to rest by itself.
gl::AnimatorTransition backTo(const char* from, const char* to) {
  return {.from = from, .to = to, .conditions = {}, .hasExitTime = true, .exitTime = 1.0f};
}

// The gun kicks back along its barrel on every shot.
ControllerPtr recoilController() {
  gl::AnimatorControllerDef def;
  def.name = "PlayerGunRecoil";
  def.parameters = {{"Shoot", gl::AnimatorParameterType::Trigger}};
  gl::AnimatorState held{"Held", {}, 1.0f};
  gl::AnimatorState kick{"Recoil", {}, 1.0f};
  kick.clip.loop = false;
  // The first key already holds the full kick, so the gun jumps back at once and spends the 0.08
  // seconds sliding forward to its place.
  kick.clip.position.keys = {{0.0f, {0.0f, -kRecoilKick}}, {kRecoilSeconds, {0.0f, 0.0f}}};
  def.states = {held, kick};
  def.transitions = {onShoot("Recoil"), backTo("Recoil", "Held")};
  return makeController(std::move(def));
}

// Unseen until "Shoot", then one quick burst of the flash's frames.
ControllerPtr flashController(const GameAssets& assets) {
  gl::AnimatorControllerDef def;
  def.name = "PlayerMuzzleFlash";
  def.parameters = {{"Shoot", gl::AnimatorParameterType::Trigger}};
  gl::AnimatorState dark{"Dark", {}, 1.0f};
  // The muzzle object stays active between shots; zero alpha in this state is what hides it.
  dark.clip.color.keys = {{0.0f, gl::Color::white().withAlpha(0.0f)}};
  gl::AnimatorState flash{"Flash", {}, 1.0f};
  flash.clip.loop = false;
  // Three frames in 0.075 seconds make 40 frames a second, so the last frame ends together with
  // the fade. The 3 has to match the number of frames loaded below.
  flash.clip.frameRate = 3.0f / kFlashSeconds;
  for (int i = 0; i < 3; ++i)
    flash.clip.frames.push_back(assets.atlas.share(framed("muzzle_flash", i)));
  flash.clip.color.keys = {{0.0f, gl::Color::white()},
                           {kFlashSeconds, gl::Color::white().withAlpha(0.0f)}};
  flash.clip.scale.keys = {{0.0f, {0.0f, 0.0f}}, {kFlashSeconds, {0.25f, 0.25f}}};
  def.states = {dark, flash};
  def.transitions = {onShoot("Flash"), backTo("Flash", "Dark")};
  return makeController(std::move(def));
}

// Frames that play once, growing and fading, where the effect is spawned.
ControllerPtr burstController(const char* name, std::vector<SpritePtr> frames, float seconds,
                              float grow) {
  gl::AnimatorControllerDef def;
  def.name = name;
  gl::AnimatorState s{name, {}, 1.0f};
  s.clip.loop = false;
  // The rate spreads the frames over the whole duration: three in 0.15 seconds play at 20 a
  // second. It is worked out before the next line moves the frames out, when their count would be
  // lost.
  s.clip.frameRate = static_cast<float>(frames.size()) / seconds;
  s.clip.frames = std::move(frames);
  s.clip.color.keys = {{0.0f, gl::Color::white()}, {seconds, gl::Color::white().withAlpha(0.0f)}};
  s.clip.scale.keys = {{0.0f, {0.0f, 0.0f}}, {seconds, {grow, grow}}};
  def.states = {s};
  return makeController(std::move(def));
}

// A spent casing flies out of the breech, spinning, and comes to rest clear of the shooter's
// feet, where it can be seen.
ControllerPtr ejectController() {
  gl::AnimatorControllerDef def;
  def.name = "CasingEject";
  gl::AnimatorState fly{"Eject", {}, 1.0f};
  // Played once. The middle position key falls at 0.1 seconds, two fifths of the way, so the
  // casing rises faster than it falls.
  fly.clip.loop = false;
  // In the casing's own frame, which the shot turns a quarter left of the shooter's: up and out
  // to the right, then down beside the feet.
  fly.clip.position.keys = {{0.0f, {0.0f, 0.0f}},
                            {kEjectSeconds * 0.4f, {0.15f, -0.35f}},
                            {kEjectSeconds, {-0.6f, -0.45f}}};
  // 540 degrees is one and a half turns over the flight.
  fly.clip.rotation.keys = {{0.0f, 0.0f}, {kEjectSeconds, 540.0f}};
  def.states = {fly};
  return makeController(std::move(def));
}

// The tip of a sprite that points up from its pivot, in its object's units.
float tipOf(const gl::Sprite* s) {
  return s ? (1.0f - s->pivot.y) * static_cast<float>(s->height) / s->pixelsPerUnit : 0.5f;
}

// Finds or builds the templates the bullet needs. Each method asks the store first, so a rebuilt
// arena reuses what an earlier one left there. It keeps references to the world and assets, so it
// should live no longer than they do; attachFirearms uses it as a local.
class Templates {
 public:
  Templates(gl::World& world, const GameAssets& assets)
      : world_(world), assets_(assets), store_(world.templates()) {}

  // The count must be at least 1, because the first sprite is used for the renderer. With a count
  // of 1 the frames argument is the sprite's full name; with more it is a base that framed
  // completes.
  gl::GameObject& effect(const char* name, std::string_view frames, int count, float scale,
                         float seconds, float grow) {
    // A template found by name comes back as it is; the scale, time and frames passed in have no
    // effect on it.
    if (gl::GameObject* made = store_.find(name)) return *made;
    gl::GameObject& root = store_.create(name);
    root.transform().setLocalScale({scale, scale});
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < count; ++i)
      sprites.push_back(assets_.atlas.share(count > 1 ? framed(frames, i) : std::string(frames)));
    // The renderer takes the first sprite before the next line moves the list into the clip;
    // swapping the two would read from an emptied list.
    root.addComponent<gl::SpriteRenderer>(sprites.front()).setSortingLayer("Effects");
    root.addComponent<gl::Animator>(burstController(name, std::move(sprites), seconds, grow));
    // The lifetime equals the clip's length, so the effect goes away just as it has faded out.
    root.addComponent<destroyafterseconds>().removetime = seconds;
    return root;
  }

  gl::GameObject& fireSound() {
    if (gl::GameObject* made = store_.find(kFireSound)) return *made;
    gl::GameObject& root = store_.create(kFireSound);
    auto& source = root.addComponent<gl::AudioSource>();
    // The template holds no clip of its own here, so it must not try to play when it is spawned.
    source.setPlayOnAwake(false);
    source.setVolume(kFireVolume);
    // Long enough for the longest shot to ring out before the pool takes the source back.
    double longest = 0.0;
    for (std::string_view name : sound::kFireSounds)
      if (const auto clip = assets_.sound(name)) longest = std::max(longest, clip->length());
    // A sound that cannot be found does not count towards the longest. The extra 0.05 seconds
    // keeps the source from being cut off right at the clip's end.
    root.addComponent<destroyafterseconds>().removetime = static_cast<float>(longest) + 0.05f;
    return root;
  }

  // The bullet's impacts and sound object are made along with it, so a bullet template that
  // already exists needs none of the steps below.
  bullet& playerBullet() {
    if (gl::GameObject* made = store_.find(kBulletTemplate))
      if (auto* b = made->getComponent<bullet>()) return *b;
    gl::GameObject& root = store_.create(kBulletTemplate);
    root.setTag("Bullet");
    root.setLayer(physicsLayer(world_, "Bullet"));
    // Dynamic, so a wall it flies into reports the collision; moved by its transform.
    auto& body = root.addComponent<gl::Rigidbody2D>();
    // Collisions must not spin the bullet, which would turn its sprite away from its course.
    body.setFixedRotation(true);
    body.setMass(kBulletMass);
    root.addComponent<gl::CircleCollider2D>(kBulletRadius);
    root.addComponent<gl::SpriteRenderer>(assets_.atlas.share("bullet_Pistol"))
        .setSortingLayer("Effects");
    bullet& b = root.addComponent<bullet>();
    // Filled in the order of kBulletSprites, not kGuns: the shotgun and machine gun have swapped
    // places between the two, so an index into one list must not be used for the other. Sprites
    // are added without a check, which keeps later indexes right if one is missing.
    for (Weapon kind : kBulletSprites)
      b.BulletSprite.push_back(assets_.atlas.share(std::string("bullet_") + nameOf(kind)));
    b.bulletImpact = effect(kWallImpact, "impact_spark", 3, 0.45f, 0.15f, 0.4f);
    b.bulletImpact2 = effect(kEnemyImpact, "impact_spark", 3, 0.75f, 0.18f, 0.5f);
    b.bulletImpact3 = effect(kEnergyImpact, "impact_energy", 1, 0.7f, 0.22f, 0.8f);
    b.SoundObject = fireSound();
    return b;
  }

 private:
  gl::World& world_;
  const GameAssets& assets_;
  gl::TemplateStore& store_;
};

// Recoil on every firearm slot and a flash at its tip, as the selection's shoot and muzzle
// animators.
void dressGuns(gl::World& world, CharacterStats& player, const GameAssets& assets) {
  // The aiming object's first child is taken as the weapon holder, and the holder's children as
  // the weapon slots. Putting another child in front of either would move the animators to the
  // wrong objects.
  gl::GameObject* aim = player.AimingGO.get();
  if (!aim || aim->transform().childCount() == 0) {
    gl::log("Firearms: the character has no weapon holder; its guns won't animate");
    return;
  }
  gl::Transform& holder = aim->transform().child(0);
  const ControllerPtr recoil = recoilController();
  const ControllerPtr flash = flashController(assets);
  // Both lists are cleared and given their full size before the loop, so a gun without a slot
  // leaves an empty reference and the other indexes still hold.
  player.WeaponShoot.assign(kGuns.size(), {});
  player.animMuzzle.assign(kMuzzleCount, {});
  for (size_t i = 0; i < kGuns.size(); ++i) {
    const Gun& gun = kGuns[i];
    const int slot = static_cast<int>(gun.kind);
    if (slot >= holder.childCount()) continue;
    gl::GameObject& o = holder.child(slot).gameObject();
    gl::Animator* kick = o.getComponent<gl::Animator>();
    // The controller is shared by the guns; an animator already on a slot is kept together with
    // its own controller.
    if (!kick) kick = &o.addComponent<gl::Animator>(recoil);
    player.WeaponShoot[i] = *kick;

    const auto* look = o.getComponent<gl::SpriteRenderer>();
    gl::GameObject& muzzle = world.createObject("MuzzleFlash");
    // Parented first, so that the position and scale set next are relative to the gun and the
    // flash follows its recoil.
    muzzle.transform().setParent(&o.transform(), false);
    muzzle.transform().setLocalPosition({0.0f, tipOf(look ? look->sprite().get() : nullptr)});
    muzzle.transform().setLocalScale({gun.flash, gun.flash});
    muzzle.addComponent<gl::SpriteRenderer>(assets.atlas.share("muzzle_flash_00"))
        .setSortingLayer("Effects");
    // Stored by muzzle index while the recoil above is stored by table position: the pistol fills
    // WeaponShoot[0] and animMuzzle[3].
    player.animMuzzle[static_cast<size_t>(gun.muzzle)] = muzzle.addComponent<gl::Animator>(flash);
  }
}

// ---- The ammunition panel --------------------------------------------------------------------

constexpr gl::Color kCaption = gl::Color::hex(0xC9CCD1);
constexpr gl::Color kButton = gl::Color::hex(0x2A2E36, 0.92f);
// Points are fractions of the parent, with y growing upwards. Offsets from a top point therefore
// need a negative y to reach inwards, and from a right-hand point a negative x.
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kBottomCentre{0.5f, 0.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
// Right of the weapon panel at the bottom centre (440 wide), clear of the aim stick.
constexpr Vec2 kPanelAt{372.0f, 24.0f};
// Half of 280 is 140, so the left edge lies at 372 - 140 = 232, 12 clear of the weapon panel's
// edge at 220. The reload button is placed from these values too, at 24 + 116 + 10 = 150, so it
// moves along with the panel.
constexpr Vec2 kPanelSize{280.0f, 116.0f};

// Makes a named child with its rectangle pinned at the given point of the parent.
gl::GameObject& at(gl::World& world, const char* name, gl::GameObject& parent, Vec2 point,
                   Vec2 offset, Vec2 size) {
  gl::GameObject& o = gl::createUiObject(world, name, &parent);
  o.getComponent<gl::UiRect>()->anchorAt(point, offset, size);
  return o;
}

// Wrapping is off, so a text wider than its box stays on one line.
gl::Text& label(gl::GameObject& o, std::string_view value, float size, gl::TextAlign align,
                gl::Color color = gl::Color::white()) {
  gl::Text& t = o.addComponent<gl::Text>(value, size, true);
  t.alignment = align;
  t.wrap = false;
  t.color = color;
  return t;
}

// Everything the ammunition store shows, on a holder in the player's HUD.
void buildAmmoHud(gl::World& world, CharacterStats& player, AmmoScript& ammo) {
  // Leaving here keeps the AmmoScript on the player but with none of its widgets set.
  gl::GameObject* hud = player.PlayerHUD.get();
  if (!hud) {
    gl::log("Firearms: the character has no HUD; the ammunition panel stays hidden");
    return;
  }
  // Under the character's HUD, so it shows, fades and hides with the rest of it.
  gl::GameObject& dock = gl::createUiObject(world, "AmmoHUD", hud);
  dock.getComponent<gl::UiRect>()->stretch();

  gl::GameObject& box = at(world, "AmmoPanel", dock, kBottomCentre, kPanelAt, kPanelSize);
  gl::Image& back = box.addComponent<gl::Image>(gl::palette::kPanel);
  back.cornerRadius = 14.0f;
  // The background is decoration and must not catch touches meant for the game.
  back.raycast = false;
  label(at(world, "Caption", box, kTopLeft, {18, -8}, {120, 26}), "AMMO", 20,
        gl::TextAlign::MiddleLeft, kCaption);

  // The count, divider and maximum stand edge to edge: 10 + 132 = 142, where the divider begins,
  // and 142 + 26 = 168, where the maximum begins. Widening one means shifting those after it. The
  // two numbers start out empty.
  ammo.GeneralClipGUI = label(at(world, "GeneralClipGUI", box, kTopLeft, {10, -32}, {132, 66}), "",
                              60, gl::TextAlign::MiddleRight);
  label(at(world, "Divider", box, kTopLeft, {142, -38}, {26, 56}), "/", 40,
        gl::TextAlign::MiddleCenter, kCaption);
  ammo.GeneralClipMaxGUI =
      label(at(world, "GeneralClipMaxGUI", box, kTopLeft, {168, -44}, {100, 46}), "", 34,
            gl::TextAlign::MiddleLeft, kCaption);

  // Covers the same area as the clip numbers, so it is handed over as a whole object that can be
  // switched on and off against them.
  gl::GameObject& infinite = at(world, "Infinite", box, kCentre, {0, -8}, {260, 90});
  label(infinite, "\u221E", 84, gl::TextAlign::MiddleCenter, kCaption);
  ammo.Infinite = infinite;

  gl::GameObject& prompt = at(world, "ReloadGraphic", box, kTopRight, {-14, -6}, {120, 28});
  label(prompt, "RELOAD", 20, gl::TextAlign::MiddleRight, gl::palette::kAccent);
  // The prompt, the progress bar and the button start inactive; the AmmoScript holds references to
  // them for showing them later.
  prompt.setActive(false);
  ammo.ReloadGraphic = prompt;

  gl::GameObject& barObject = at(world, "ReloadGUI", box, kBottomCentre, {0, 10}, {252, 12});
  gl::ProgressBar& bar = barObject.addComponent<gl::ProgressBar>();
  bar.fillColor = gl::palette::kAccent;
  bar.cornerRadius = 4.0f;
  bar.border = 1.0f;
  barObject.setActive(false);
  ammo.ReloadGUI = bar;

  // Above the panel: a touch target, and the key that does the same.
  gl::GameObject& button = at(world, "XButton", dock, kBottomCentre,
                              {kPanelAt.x, kPanelAt.y + kPanelSize.y + 10.0f}, {220, 44});
  // Unlike the panel's background, this image keeps its raycast setting, since the button needs it
  // to be hit.
  gl::Image& look = button.addComponent<gl::Image>(kButton);
  look.cornerRadius = 12.0f;
  gl::Button& press = button.addComponent<gl::Button>();
  // Keeps the button out of keyboard and gamepad navigation, so moving between controls does not
  // land on it during play.
  press.navigable = false;
  press.targetGraphic = look;
  press.colors.highlighted = gl::Color{1.25f, 1.25f, 1.25f, 1.0f};
  press.colors.pressed = gl::palette::kAccent;
  label(at(world, "Label", button, kTopLeft, {16, 0}, {140, 44}), "RELOAD", 22,
        gl::TextAlign::MiddleLeft);
  gl::GameObject& key = at(world, "Key", button, kTopRight, {-8, -8}, {40, 28});
  gl::Image& keyBack = key.addComponent<gl::Image>(gl::Color::hex(0x0B0C0F, 0.85f));
  keyBack.cornerRadius = 6.0f;
  keyBack.raycast = false;
  label(at(world, "Label", key, kCentre, {}, {40, 28}), "R", 18, gl::TextAlign::MiddleCenter,
        kCaption);
  // The click is bound to this very AmmoScript, which is why the component has to be created
  // before the HUD.
  press.onClick.addListener(ammo, &AmmoScript::StartReloading);
  button.setActive(false);
  ammo.XButton = button;
}

}  // namespace

// Needs the character with its aiming object and HUD in place, and the casing templates already in
// the store. Missing ones are logged and that part is skipped, while the rest is still set up.
void attachFirearms(gl::World& world, CharacterStats& player, const GameAssets& assets) {
  Templates templates(world, assets);
  player.bulletTemplate = templates.playerBullet();

  // The casing and sound lists are emptied before filling, so a second call replaces the entries
  // instead of appending to them.
  player.BulletCasing.clear();
  const ControllerPtr eject = ejectController();
  for (const Gun& gun : kGuns) {
    const std::string name = std::string("Casing_") + nameOf(gun.kind);
    gl::GameObject* casing = world.templates().find(name);
    if (!casing) gl::log("Firearms: no casing template '" + name + "'");
    // A missing casing still adds an empty entry; skipping it would shift the casings of the guns
    // that follow.
    player.BulletCasing.emplace_back(casing);
    // The sprite is the casing's child: it flies while the casing's own place stays put.
    if (casing && casing->transform().childCount() > 0) {
      gl::GameObject& look = casing->transform().child(0).gameObject();
      if (!look.getComponent<gl::Animator>()) look.addComponent<gl::Animator>(eject);
    }
  }
  // Filled in the order of kFireSounds, with a sound that is not found keeping its place, so that
  // indexes into this list stay valid.
  player.fire.clear();
  for (std::string_view name : sound::kFireSounds)
    player.fire.push_back(assets.sound(name));

  dressGuns(world, player, assets);

  AmmoScript& ammo = player.gameObject().addComponent<AmmoScript>();
  // The two components refer to each other: the store reaches the stats, and the character reaches
  // its ammunition store. Both links are set before the HUD is built.
  ammo.CS = player;
  player.ammoScript = ammo;
  buildAmmoHud(world, player, ammo);
}

}  // namespace gravelock::arena
