#include "content/arena/PlayerTemplate.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "content/GameContent.h"
#include "content/arena/ArenaScene.h"
#include "content/arena/ArenaTemplates.h"
#include "content/arena/RiseAndFade.h"
#include "content/art/Weapons.h"
#include "content/sound/GameSoundList.h"
#include "controls/FlipSprite.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "player/Fists.h"
#include "player/MeleeWeapon.h"
#include "player/WeaponManager.h"
#include "presentation/IgnoreSpriteOrder.h"
#include "waves/PickedUpCheck.h"
#include "waves/destroyafterseconds.h"

namespace gravelock::arena {
namespace {

using SpritePtr = std::shared_ptr<const gl::Sprite>;
using ControllerPtr = std::shared_ptr<const gl::AnimatorController>;
using Weapon = CharacterStats::Weapon;
using gl::AnimatorConditionMode;
using gl::AnimatorParameterType;

// Where things sit on the aiming pivot, whose up axis is the aim: every weapon is held by its
// grip a little in front of the body.
constexpr gl::Vec2 kHolder{0.0f, 0.3f};
constexpr gl::Vec2 kMuzzle{0.0f, 0.9f};
constexpr float kFistMarkerHeight = 0.3f;
// The fists are drawn a size up from the hands at the body's sides, so they read as the weapon.
constexpr float kFistScale = 1.3f;
// The dying pivot's rotation while the character stands: where the death sequence starts it.
constexpr float kStandingTilt = -90.0f;
// A world-space canvas drawn a canvas unit to a screen pixel at the 1080p reference.
constexpr float kCanvasUnit = 1.0f / 48.0f;

constexpr float kPuffSeconds = 0.4f;
// Canvas units a second on the enemy's world canvas (48 to a world unit): the number climbs
// about a body's height before it is gone.
constexpr float kHitTextRise = 60.0f;
constexpr float kHitTextSeconds = 0.8f;
constexpr float kHitTextFade = 0.35f;
constexpr float kSparkSeconds = 0.15f;

const char* const kToneNames[4] = {"White", "Hispanic", "Brown", "DarkerBrown"};

ControllerPtr makeController(gl::AnimatorControllerDef def) {
  std::string error;
  const std::string name = def.name;
  ControllerPtr controller = gl::AnimatorController::create(std::move(def), &error);
  if (!controller) gl::log("Player: the animation '" + name + "' is broken: " + error);
  return controller;
}

gl::AnimatorCondition when(const char* parameter) {
  return {.mode = AnimatorConditionMode::If, .parameter = parameter, .threshold = 0.0f};
}
gl::AnimatorCondition unless(const char* parameter) {
  return {.mode = AnimatorConditionMode::IfNot, .parameter = parameter, .threshold = 0.0f};
}
gl::AnimatorTransition on(const char* from, const char* to, gl::AnimatorCondition condition) {
  return {.from = from,
          .to = to,
          .conditions = {std::move(condition)},
          .hasExitTime = false,
          .exitTime = 1.0f,
          .canTransitionToSelf = false};
}
// Back to rest once a one-off state has played through.
gl::AnimatorTransition after(const char* from, const char* to) {
  return {.from = from,
          .to = to,
          .conditions = {},
          .hasExitTime = true,
          .exitTime = 1.0f,
          .canTransitionToSelf = false};
}
gl::AnimatorTransition fromAny(const char* to, const char* trigger) {
  return {.from = "",
          .to = to,
          .conditions = {when(trigger)},
          .hasExitTime = false,
          .exitTime = 1.0f,
          .canTransitionToSelf = true};
}

gl::AnimatorState state(const char* name) {
  gl::AnimatorState s;
  s.name = name;
  return s;
}

// The body: a bob while walking (twice as quick on the powder's fast walk), a red flash when
// hurt, a cold shiver while stunned.
ControllerPtr bodyController() {
  gl::AnimatorControllerDef def;
  def.name = "PlayerBody";
  def.parameters = {{"Walk", AnimatorParameterType::Bool},
                    {"FastWalk", AnimatorParameterType::Bool},
                    {"Stunned", AnimatorParameterType::Bool},
                    {"GetHurt", AnimatorParameterType::Trigger},
                    // The consumables set these while they last; their look is the HUD's
                    // timer and the fury flame, so the body only carries them.
                    {"SteroidUsed", AnimatorParameterType::Bool},
                    {"HealthRegen", AnimatorParameterType::Bool},
                    {"StaminaBoost", AnimatorParameterType::Bool},
                    {"SpeedUsed", AnimatorParameterType::Bool}};
  gl::AnimatorState idle = state("Idle");
  gl::AnimatorState walk = state("Walk");
  walk.clip.position.keys = {{0.0f, {0.0f, 0.0f}}, {0.14f, {0.0f, 0.06f}}, {0.28f, {0.0f, 0.0f}}};
  gl::AnimatorState fast = walk;
  fast.name = "FastWalk";
  fast.speed = 2.0f;
  gl::AnimatorState stunned = state("Stunned");
  const gl::Color cold{0.62f, 0.78f, 1.0f, 1.0f};
  stunned.clip.color.keys = {{0.0f, gl::Color::white()}, {0.2f, cold}, {0.4f, gl::Color::white()}};
  stunned.clip.rotation.keys = {{0.0f, 0.0f}, {0.1f, 7.0f}, {0.3f, -7.0f}, {0.4f, 0.0f}};
  gl::AnimatorState hurt = state("Hurt");
  hurt.clip.loop = false;
  hurt.clip.color.keys = {{0.0f, gl::Color{1.0f, 0.3f, 0.3f, 1.0f}},
                          {0.08f, gl::Color{1.0f, 0.45f, 0.45f, 1.0f}},
                          {0.25f, gl::Color::white()}};
  def.states = {idle, walk, fast, stunned, hurt};
  def.transitions = {fromAny("Hurt", "GetHurt"),
                     after("Hurt", "Idle"),
                     on("Idle", "Stunned", when("Stunned")),
                     on("Walk", "Stunned", when("Stunned")),
                     on("FastWalk", "Stunned", when("Stunned")),
                     on("Stunned", "Idle", unless("Stunned")),
                     on("Idle", "FastWalk", when("FastWalk")),
                     on("Walk", "FastWalk", when("FastWalk")),
                     on("Idle", "Walk", when("Walk")),
                     on("Walk", "Idle", unless("Walk")),
                     on("FastWalk", "Idle", unless("FastWalk"))};
  return makeController(std::move(def));
}

// The aiming pivot sways a little with the walk, so the weapons move with the body.
ControllerPtr gunController() {
  gl::AnimatorControllerDef def;
  def.name = "PlayerGun";
  def.parameters = {{"Walk", AnimatorParameterType::Bool},
                    {"FastWalk", AnimatorParameterType::Bool}};
  gl::AnimatorState walk = state("Walk");
  walk.clip.position.keys = {{0.0f, {0.0f, 0.0f}}, {0.14f, {0.0f, 0.04f}}, {0.28f, {0.0f, 0.0f}}};
  gl::AnimatorState fast = walk;
  fast.name = "FastWalk";
  fast.speed = 2.0f;
  def.states = {state("Idle"), walk, fast};
  def.transitions = {on("Idle", "FastWalk", when("FastWalk")),
                     on("Walk", "FastWalk", when("FastWalk")), on("Idle", "Walk", when("Walk")),
                     on("Walk", "Idle", unless("Walk")),
                     on("FastWalk", "Idle", unless("FastWalk"))};
  return makeController(std::move(def));
}

// A melee weapon's swings, along the pivot's up axis: the fist jabs to either side in turn, the
// others sweep an arc about the grip.
ControllerPtr meleeController() {
  gl::AnimatorControllerDef def;
  def.name = "PlayerMelee";
  def.parameters = {{"rightHook", AnimatorParameterType::Trigger},
                    {"leftHook", AnimatorParameterType::Trigger},
                    {"Melee", AnimatorParameterType::Trigger}};
  gl::AnimatorState right = state("RightHook");
  right.clip.loop = false;
  right.clip.position.keys = {{0.0f, {0.0f, 0.0f}}, {0.05f, {0.12f, 0.3f}}, {0.15f, {0.0f, 0.0f}}};
  gl::AnimatorState left = state("LeftHook");
  left.clip.loop = false;
  left.clip.position.keys = {{0.0f, {0.0f, 0.0f}}, {0.05f, {-0.12f, 0.28f}}, {0.15f, {0.0f, 0.0f}}};
  gl::AnimatorState swing = state("Melee");
  swing.clip.loop = false;
  swing.clip.rotation.keys = {{0.0f, 0.0f}, {0.05f, 55.0f}, {0.16f, -60.0f}, {0.26f, 0.0f}};
  def.states = {state("Idle"), right, left, swing};
  def.transitions = {fromAny("RightHook", "rightHook"), fromAny("LeftHook", "leftHook"),
                     fromAny("Melee", "Melee"),         after("RightHook", "Idle"),
                     after("LeftHook", "Idle"),         after("Melee", "Idle")};
  return makeController(std::move(def));
}

// The gunslinger's second gun kicks back when it fires.
ControllerPtr recoilController() {
  gl::AnimatorControllerDef def;
  def.name = "PlayerSecondGun";
  def.parameters = {{"Shoot", AnimatorParameterType::Trigger}};
  gl::AnimatorState kick = state("Shoot");
  kick.clip.loop = false;
  kick.clip.position.keys = {{0.0f, {0.0f, -0.1f}}, {0.1f, {0.0f, 0.0f}}};
  def.states = {state("Idle"), kick};
  def.transitions = {fromAny("Shoot", "Shoot"), after("Shoot", "Idle")};
  return makeController(std::move(def));
}

// Frames that play once and fade out as they grow.
ControllerPtr fadeController(const char* name, std::vector<SpritePtr> frames, float seconds,
                             float grow) {
  gl::AnimatorControllerDef def;
  def.name = name;
  gl::AnimatorState s = state(name);
  s.clip.loop = false;
  s.clip.frameRate = static_cast<float>(frames.size()) / seconds;
  s.clip.frames = std::move(frames);
  s.clip.color.keys = {{0.0f, gl::Color::white().withAlpha(0.9f)},
                       {seconds, gl::Color::white().withAlpha(0.0f)}};
  s.clip.scale.keys = {{0.0f, {0.0f, 0.0f}}, {seconds, {grow, grow}}};
  def.states = {s};
  return makeController(std::move(def));
}

// A hit number pops in; RiseAndFade carries it up and fades it.
ControllerPtr popController() {
  gl::AnimatorControllerDef def;
  def.name = "HitText";
  gl::AnimatorState s = state("Pop");
  s.clip.loop = false;
  s.clip.scale.keys = {{0.0f, {-0.4f, -0.4f}}, {0.08f, {0.35f, 0.35f}}, {0.2f, {0.0f, 0.0f}}};
  def.states = {s};
  return makeController(std::move(def));
}

class PlayerBuilder {
 public:
  PlayerBuilder(gl::World& world, const GameAssets& assets) : world_(world), assets_(assets) {}

  PlayerObjects build(gl::Vec2 at, int inmate) {
    gl::GameObject& p = world_.createObject(kPlayer);
    p.setTag("Player");
    p.setLayer(physicsLayer(world_, "Player"));
    p.transform().setPosition(at);
    auto& body = p.addComponent<gl::Rigidbody2D>();
    body.setFixedRotation(true);
    body.setLinearDamping(kPlayerDamping);
    body.setMass(kPlayerMass);
    p.addComponent<gl::CircleCollider2D>(assets_.content.level.player.ColliderSize);
    out_.root = p;

    // First under the body, so the body's first sprite is the inmate. The death sequence sets
    // the pivot to the fall angle less a quarter turn, the fall starting from 0: so the pivot
    // stands a quarter turn right and the sprite a quarter turn back, in a frame of its own in
    // which the walk's bob runs up the screen.
    gl::GameObject& dying = child(p, "DyingGO", {});
    dying.transform().setLocalRotation(kStandingTilt);
    gl::GameObject& upright = child(dying, "Upright", {});
    upright.transform().setLocalRotation(-kStandingTilt);
    gl::GameObject& look = child(upright, "SpriteGO", {});
    addSprite(look, art::inmateSpriteName(inmate), "Default");
    look.addComponent<gl::Animator>(bodyController());
    out_.DyingGO = dying;
    out_.SpriteGO = look;

    gl::GameObject& shadow = child(p, "Shadow", {0.0f, -kFeetDrop});
    shadow.setTag("shadow");
    addSprite(shadow, "shadow", "Shadows");
    out_.Shadow = shadow;

    // The blood of a death lies under the body, shown by the death sequence.
    out_.BloodSplat = hidden(child(p, "BloodSplat", {0.0f, -0.15f}), "blood_splat_00", "Decals");
    out_.BloodPool = hidden(child(p, "BloodPool", {0.05f, -0.3f}), "blood_pool_00", "Decals");

    aiming(p);
    playerCanvas(p);
    return out_;
  }

 private:
  gl::GameObject& child(gl::GameObject& parent, const char* name, gl::Vec2 local) {
    gl::GameObject& o = world_.createObject(name);
    o.transform().setParent(&parent.transform(), false);
    o.transform().setLocalPosition(local);
    return o;
  }

  gl::SpriteRenderer& addSprite(gl::GameObject& o, const std::string& name,
                                std::string_view layer) {
    auto& r = o.addComponent<gl::SpriteRenderer>(assets_.atlas.share(name));
    r.setSortingLayer(layer);
    return r;
  }

  gl::Ref<gl::GameObject> hidden(gl::GameObject& o, const char* sprite, std::string_view layer) {
    addSprite(o, sprite, layer);
    o.setActive(false);
    return o;
  }

  // The pivot turns towards the aim; its first child holds the weapons in slot order.
  void aiming(gl::GameObject& p) {
    gl::GameObject& pivot = child(p, "AimingGO", {});
    pivot.addComponent<gl::Animator>(gunController());
    out_.AimingGO = pivot;

    gl::GameObject& holder = child(pivot, kWeaponHolder, kHolder);
    out_.weaponHolder = holder;
    const ControllerPtr swings = meleeController();
    for (int k = 0; k < CharacterStats::kWeaponCount; ++k) {
      const auto kind = static_cast<art::WeaponKind>(k);
      const char* name = art::weaponName(kind);
      gl::GameObject& slot = child(holder, name, {});
      addSprite(slot, std::string("weapon_") + name, "Default");
      if (k == 0) slot.transform().setLocalScale({kFistScale, kFistScale});
      if (CharacterStats::isMelee(static_cast<Weapon>(k))) {
        slot.addComponent<gl::Animator>(swings);
        slot.addComponent<gl::AudioSource>().setPlayOnAwake(false);
      }
      // Only the fists are in hand when a run starts; the selection shows the others.
      slot.setActive(k == 0);
      out_.slots[static_cast<size_t>(k)] = slot;
    }
    // The holder's last child, which the weapon list leaves out: the marker the selection moves
    // to each weapon's own distance.
    gl::GameObject& marker = child(holder, "Aiming", {0.0f, kFistMarkerHeight});
    addSprite(marker, "aim_marker", "Effects").setColor(gl::Color::white().withAlpha(0.7f));
    out_.Aiming = marker;

    gl::GameObject& muzzle = child(pivot, "bulletSpawn", kMuzzle);
    muzzle.setTag("bulletSpawn");
    out_.bulletSpawn = muzzle;

    // The gunslinger's second gun points backwards; child 0 is its animator, child 1 its muzzle.
    gl::GameObject& second = child(pivot, "RevolverSecondGun", {0.0f, -0.2f});
    second.transform().setLocalRotation(180.0f);
    gl::GameObject& gun = child(second, "Gun", {});
    const gl::SpriteRenderer& revolver = addSprite(gun, "weapon_Revolver", "Default");
    gun.addComponent<gl::Animator>(recoilController());
    const gl::Sprite* s = revolver.sprite().get();
    const float tip =
        s ? (1.0f - s->pivot.y) * static_cast<float>(s->height) / s->pixelsPerUnit : 0.5f;
    child(second, "Muzzle", {0.0f, tip});
    second.setActive(false);
    out_.RevolverSecondGun = second;
  }

  // Pickup icons and texts are put here, above the inmate's head.
  void playerCanvas(gl::GameObject& p) {
    gl::GameObject& canvas = gl::createUiObject(world_, kPlayerCanvas, &p);
    canvas.transform().setLocalPosition({0.0f, 0.9f});
    canvas.transform().setLocalScale({kCanvasUnit, kCanvasUnit});
    canvas.getComponent<gl::UiRect>()->sizeDelta = {240.0f, 120.0f};
    gl::Canvas& c = canvas.addComponent<gl::Canvas>();
    c.mode = gl::CanvasMode::WorldSpace;
    c.sortingOrder = 2;
    out_.PlayerCanvas = canvas;
  }

  gl::World& world_;
  const GameAssets& assets_;
  PlayerObjects out_;
};

class TemplateMaker {
 public:
  TemplateMaker(gl::World& world, const GameAssets& assets)
      : assets_(assets), store_(world.templates()) {}

  PlayerTemplates make() {
    PlayerTemplates t;
    t.DodgeHorizontal = effect(kDodgeHorizontal, "smoke_puff", 3, "Shadows", kPuffSeconds, 0.6f);
    t.Hit = effect(kMeleeHit, "impact_spark", 3, "Effects", kSparkSeconds, 0.3f);
    t.hittext = hitText();
    t.ImpactSound = impactSound();
    return t;
  }

 private:
  // Frames named base_00, base_01, ... that play once and fade as they grow, then go back to the
  // pool.
  gl::GameObject& effect(const char* name, const char* base, int frames, std::string_view layer,
                         float seconds, float grow) {
    if (gl::GameObject* made = store_.find(name)) return *made;
    gl::GameObject& root = store_.create(name);
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < frames; ++i) {
      std::string frame = std::string(base) + "_0" + std::to_string(i);
      sprites.push_back(assets_.atlas.share(frame));
    }
    auto& r = root.addComponent<gl::SpriteRenderer>(sprites.front());
    r.setSortingLayer(layer);
    root.addComponent<gl::Animator>(fadeController(name, std::move(sprites), seconds, grow));
    root.addComponent<destroyafterseconds>().removetime = seconds;
    return root;
  }

  gl::GameObject& hitText() {
    if (gl::GameObject* made = store_.find(kHitText)) return *made;
    // A UI element: the hit enemy puts it on the world canvas over its head.
    gl::GameObject& root = store_.create(kHitText);
    root.addComponent<gl::UiRect>().sizeDelta = {240.0f, 60.0f};
    root.addComponent<gl::CanvasGroup>().blocksRaycasts = false;
    auto& life = root.addComponent<RiseAndFade>();
    life.riseSpeed = kHitTextRise;
    life.lifetime = kHitTextSeconds;
    life.fadeTime = kHitTextFade;
    gl::GameObject& number = store_.createChild(root, "Text");
    number.addComponent<gl::UiRect>().stretch();
    gl::Text& text = number.addComponent<gl::Text>("0", 30.0f, true);
    text.alignment = gl::TextAlign::MiddleCenter;
    text.wrap = false;
    number.addComponent<gl::Animator>(popController());
    return root;
  }

  gl::GameObject& impactSound() {
    if (gl::GameObject* made = store_.find(kImpactSound)) return *made;
    gl::GameObject& root = store_.create(kImpactSound);
    root.addComponent<gl::AudioSource>().setPlayOnAwake(false);
    // Long enough for the longest impact to play out before the pool takes the source back.
    double longest = 0.0;
    for (std::string_view name : sound::kImpactSounds)
      if (const auto clip = assets_.sound(name)) longest = std::max(longest, clip->length());
    root.addComponent<destroyafterseconds>().removetime = static_cast<float>(longest) + 0.05f;
    return root;
  }

  const GameAssets& assets_;
  gl::TemplateStore& store_;
};

void dressHands(Fists& fists, const GameAssets& assets) {
  for (size_t t = 0; t < fists.EthnicHands.size(); ++t) {
    fists.EthnicHands[t] = assets.atlas.share(std::string("hand_") + kToneNames[t]);
    fists.EthnicDeathHands[t] = assets.atlas.share(std::string("hand_dead_") + kToneNames[t]);
  }
  fists.whichholder = Fists::WhichHolder::Player;
}

// Always drawn just above the body, so the hands and weapons read whichever way they point.
void flipWithTheAim(gl::GameObject& sprite) {
  auto& flip = sprite.addComponent<FlipSprite>();
  flip.PlayerGO = true;
  flip.TypeofWeapon = 1;
  sprite.addComponent<IgnoreSpriteOrder>();
}

}  // namespace

PlayerObjects buildPlayer(gl::World& world, const GameAssets& assets, gl::Vec2 at, int inmate) {
  return PlayerBuilder(world, assets).build(at, inmate);
}

PlayerTemplates buildPlayerTemplates(gl::World& world, const GameAssets& assets) {
  return TemplateMaker(world, assets).make();
}

CharacterStats& attachPlayerComponents(const PlayerObjects& player,
                                       const PlayerTemplates& templates, const GameAssets& assets) {
  gl::GameObject& root = *player.root;
  CharacterStats& c = root.addComponent<CharacterStats>();
  const LevelValues& level = assets.content.level;
  c.Health = level.characterStats.Health;
  c.Stamina = level.characterStats.Stamina;
  c.greyAmount = level.characterStats.greyAmount;
  c.PlayerSettings.Health = level.player.Health;
  c.PlayerSettings.MoveSpeed = level.player.MoveSpeed;
  c.PlayerSettings.ColliderSize = level.player.ColliderSize;
  c.maxVel = kPlayerMaxVelocity;
  // The walk pushes with MoveSpeed × step × MoveForce × 1000 newtons; against the damping that
  // settles at MoveSpeed when MoveForce is mass × damping / (step × 1000).
  c.MoveForce = kPlayerMass * kPlayerDamping / (gl::Time::kFixedDeltaTime * 1000.0f);

  c.r = *root.getComponent<gl::Rigidbody2D>();
  c.collider = *root.getComponent<gl::CircleCollider2D>();
  c.SpriteGO = player.SpriteGO;
  c.spriteRenderer = *player.SpriteGO->getComponent<gl::SpriteRenderer>();
  // The body's animator is the sprite's, so its flash tints the body and its bob moves the
  // sprite, not the physics body.
  c.anim = *player.SpriteGO->getComponent<gl::Animator>();
  c.AimingGO = player.AimingGO;
  c.animGun = *player.AimingGO->getComponent<gl::Animator>();
  c.DyingGO = player.DyingGO;
  c.BloodSplat = player.BloodSplat;
  c.BloodPool = player.BloodPool;
  c.Shadow = player.Shadow;
  c.PlayerCanvas = player.PlayerCanvas;
  c.Aiming = player.Aiming;
  c.bulletSpawn = player.bulletSpawn;
  c.RevolverSecondGun = player.RevolverSecondGun;

  c.DodgeHorizontal = templates.DodgeHorizontal;
  c.hittext = templates.hittext;
  c.ImpactSound = templates.ImpactSound;
  c.CharacterSprites.clear();
  for (int id = 0; id < CharacterStats::kInmateCount; ++id)
    c.CharacterSprites.push_back(assets.atlas.share(art::inmateSpriteName(id)));
  c.impact.clear();
  for (std::string_view name : sound::kImpactSounds)
    c.impact.push_back(assets.sound(name));

  root.addComponent<WeaponManager>().CS = c;

  for (int k = 0; k < CharacterStats::kWeaponCount; ++k) {
    gl::GameObject& slot = *player.slots[static_cast<size_t>(k)];
    // The level gives the fists; pickups add the rest.
    slot.addComponent<PickedUpCheck>().pickedUp = k == 0;
    if (CharacterStats::isMelee(static_cast<Weapon>(k))) {
      auto& melee = slot.addComponent<MeleeWeapon>();
      melee.whichholder = MeleeWeapon::WhichHolder::Player;
      melee.Hit = templates.Hit;
      melee.KnifeHit = templates.Hit;
      melee.hittext = templates.hittext;
    }
    if (k == 0) dressHands(slot.addComponent<Fists>(), assets);
    flipWithTheAim(slot);
  }
  return c;
}

}  // namespace gravelock::arena
