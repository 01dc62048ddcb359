// The player's firearms: the shooting step of every kind, the burst, the bullet's flight and hit
// rule, the ammunition store and its reload; then the same in the arena the game builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/arena/ArenaScene.h"
#include "content/arena/ArenaWorld.h"
#include "content/arena/RiseAndFade.h"
#include "core/ObjectPool.h"
#include "core/PrefKeys.h"
#include "core/StaticVariables.h"
#include "difficulty/PlayerModel.h"
#include "enemies/DeadSpriteFade.h"
#include "enemies/attackPlayer.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "player/PlayerRig.h"
#include "player/WeaponManager.h"
#include "player/bullet.h"
#include "presentation/Shake.h"
#include "records/StatManager.h"
#include "records/Stats.h"
#include "support/CountingNew.h"
#include "waves/PickedUpCheck.h"
#include "waves/WaveManager.h"
#include "waves/destroyafterseconds.h"

namespace gltest {
namespace {

using gravelock::AmmoScript;
using gravelock::attackPlayer;
using gravelock::bullet;
using gravelock::CharacterStats;
using gravelock::ObjectPool;
using gravelock::StaticVariables;
using gravelock::Stats;
using Weapon = CharacterStats::Weapon;

constexpr float kEnemyHealth = 1.0e6f;
// Local to the aim pivot. It is also the muzzle's world position as long as the pivot sits
// unrotated at the origin, and the flight distance of a first step is measured from it on that
// basis.
constexpr gl::Vec2 kMuzzle{0.0f, 0.9f};

// Table rows print as their names.
template <class Row>
requires requires(const Row& r) {
  // The constraint limits this printer to row types with a name member. Parameters without one,
  // such as a plain Weapon, keep the test framework's own printing.
  r.name;
}
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

// Triggers and nothing else: a trigger stays set, so a test reads which ones a shot fired.
std::shared_ptr<const gl::AnimatorController> shootController() {
  gl::AnimatorControllerDef def;
  def.name = "Shoot";
  def.parameters = {{"Shoot", gl::AnimatorParameterType::Trigger, 0}};
  def.states = {{"Idle", {}, 1.0f}};
  return gl::AnimatorController::create(def);
}

// A sprite with nothing but a name, which is enough for a test to tell which of the bullet's looks
// was put on.
std::shared_ptr<const gl::Sprite> namedSprite(const std::string& name) {
  auto s = std::make_shared<gl::Sprite>();
  s->name = name;
  return s;
}

// An empty result is read as "no bullet in the air", so this relies on the search leaving out the
// template and the spent copies waiting in the pool. The order of the bullets is not fixed; tests
// that care sort or pick by rotation.
std::vector<bullet*> flying(gl::World& world) {
  std::vector<bullet*> out;
  world.findObjectsOfType<bullet>(out);
  return out;
}

template <class T>
int activeCount(const gl::World& world) {
  std::vector<T*> found;
  world.findObjectsOfType<T>(found);
  return static_cast<int>(found.size());
}

// The templates in the store carry the same tags as their copies. The counts come out right only
// because a world search does not reach the store.
int countTagged(gl::World& world, const char* tag) {
  std::vector<gl::GameObject*> found;
  world.findAllWithTag(tag, found);
  return static_cast<int>(found.size());
}

// The character built by hand with everything its guns use: an aim pivot pointing up from the
// origin with the muzzle 0.9 above, the gunslinger's second gun pointing down, the bullet and its
// effects, casings, firing sounds, the shoot and muzzle animators and the ammunition store with
// its HUD, in a world with physics and a silent sound service. One physics step per frame.
class Firearms : public testing::Test {
 protected:
  // The inmate goes into the stored preferences while the rig is being built, ahead of SetUp, so
  // the character already finds it when it starts. Zero gives the regular character.
  explicit Firearms(int inmate = 0)
      : rig({.storedInts = {{gravelock::PrefKeys::ORBIS_CURRENT_CHARACTER, inmate}}}) {}

  void SetUp() override {
    gl::World& w = rig.world();
    CharacterStats& c = *rig.cs;
    // The arena's matrix for the player's bullets: only walls stop them.
    for (const char* other : {"Default", "Player", "Enemy", "Bullet", "EnemyBullet"})
      physics->setCollision("Bullet", other, false);

    rig.addWeapons();
    // Child 0 of the pivot holds one object per kind, so the child index is the Weapon value;
    // addWeapons has to run first to put them there. Only the first kind and the pistol count as
    // picked up, and the tests that press NextWeaponButton expect to land on the fist from the
    // pistol.
    for (int k = 0; k < CharacterStats::kWeaponCount; ++k)
      c.AimingGO->transform()
          .child(0)
          .child(k)
          .gameObject()
          .addComponent<gravelock::PickedUpCheck>()
          .pickedUp = k == 0 || k == static_cast<int>(Weapon::Pistol);
    gl::GameObject& spawn = rig.child("bulletSpawn", c.AimingGO.get());
    spawn.transform().setLocalPosition(kMuzzle);
    c.bulletSpawn = spawn;
    gl::GameObject& second = rig.child("RevolverSecondGun", c.AimingGO.get(), false);
    // Turned half round, the gun's own "up" points down in the world: the muzzle 0.5 along it ends
    // up below the pivot.
    second.transform().setLocalRotation(180.0f);
    // The order of the two children matters. The revolver test reads child 0 as the gun with the
    // animator and child 1 as the muzzle.
    rig.child("Gun", &second).addComponent<gl::Animator>(shootController());
    rig.child("Muzzle", &second).transform().setLocalPosition({0.0f, 0.5f});
    c.RevolverSecondGun = second;
    for (int k = 0; k < 8; ++k)
      c.WeaponShoot.push_back(rig.child("Shoot").addComponent<gl::Animator>(shootController()));
    for (int k = 0; k < 11; ++k)
      c.animMuzzle.push_back(rig.child("Muzzle").addComponent<gl::Animator>(shootController()));

    // The templates and the references to them are all in place before rig.start(), so whatever
    // the character sets up at its start finds them.
    gl::TemplateStore& store = w.templates();
    for (int k = 0; k < 8; ++k) {
      gl::GameObject& casing = store.create("Casing" + std::to_string(k));
      casing.setTag("Casing");
      casing.addComponent<gravelock::destroyafterseconds>().removetime = 2.0f;
      c.BulletCasing.push_back(casing);
      // One separate clip per index, so comparing clip pointers tells which kind's sound was
      // played.
      c.fire.push_back(gl::AudioClip::fromFloat("fire" + std::to_string(k),
                                                std::array<float, 4>{0.1f, -0.1f, 0.1f, -0.1f}));
    }
    gl::GameObject& voice = store.create("FireSound");
    voice.setTag("FireSound");
    // The voice must not sound by merely being spawned. With this off, a source found playing
    // proves that the bullet started it.
    voice.addComponent<gl::AudioSource>().setPlayOnAwake(false);
    voice.addComponent<gravelock::destroyafterseconds>().removetime = 0.5f;

    gl::GameObject& shot = store.create("PlayerBullet");
    shot.setTag("Bullet");
    shot.setLayer(layer("Bullet"));
    auto& body = shot.addComponent<gl::Rigidbody2D>();
    // Physics contacts cannot turn the bullet, so its rotation stays the direction it was fired
    // in. The tests use it to tell pellets and the backward shot apart.
    body.setFixedRotation(true);
    body.setMass(0.01f);
    shot.addComponent<gl::CircleCollider2D>(0.08f);
    shot.addComponent<gl::SpriteRenderer>();
    bullet& b = shot.addComponent<bullet>();
    for (int k = 0; k < 8; ++k)
      b.BulletSprite.push_back(namedSprite("bullet" + std::to_string(k)));
    // Each impact has a tag of its own, so a test can count wall hits without counting hits on
    // enemies.
    b.bulletImpact = impact("WallImpact");
    b.bulletImpact2 = impact("EnemyImpact");
    b.bulletImpact3 = impact("EnergyImpact");
    b.SoundObject = voice;
    c.bulletTemplate = b;

    ammo = &rig.body->addComponent<AmmoScript>();
    c.ammoScript = *ammo;
    ammo->GeneralClipGUI = rig.widget<gl::Text>("Clip");
    ammo->GeneralClipMaxGUI = rig.widget<gl::Text>("Reserve");
    ammo->ReloadGUI = rig.widget<gl::ProgressBar>("ReloadBar");
    ammo->ReloadGraphic = rig.child("ReloadGraphic");
    ammo->XButton = rig.child("XButton");
    ammo->Infinite = rig.child("Infinite");

    model = &rig.addQuietModel();
    weapons = &rig.body->addComponent<gravelock::WeaponManager>();

    rig.start();
    // The tests read bookings from this model. The static is set after the start so that it points
    // here whatever the starting objects did to it.
    gravelock::PlayerModel::PM = *model;
    // Movement stays locked: the sticks would aim the pivot and set the fire input themselves.
    c.cancelInvoke("AllowToMove");
    aimUp();
  }

  // Builds the template of one hit effect. Its copies last 0.2 s, so a test that counts them has
  // to look soon after the hit.
  gl::Ref<gl::GameObject> impact(const char* tag) {
    gl::GameObject& t = rig.world().templates().create(tag);
    t.setTag(tag);
    t.addComponent<gravelock::destroyafterseconds>().removetime = 0.2f;
    return t;
  }

  int layer(const char* name) const { return physics->layers().index(name); }
  ObjectPool& pool() { return ObjectPool::instance(rig.world()); }
  CharacterStats& cs() { return *rig.cs; }
  float now() { return static_cast<float>(rig.world().time().time); }
  // Rotation 0 is straight up here, and the turns in the tables are measured from it.
  void aimUp() { cs().AimingGO->transform().setRotation(0.0f); }

  // Puts a gun in hand through UpdateWeapon, which is also where the damage is rolled and the
  // kind's interval set. A test that wants its own shotInterval therefore writes it after this
  // call. All the Show flags are raised whatever the kind, so a test can switch between guns
  // freely.
  void select(Weapon kind) {
    cs().ShowPistol = cs().ShowMachineGun = cs().ShowShotgun = cs().ShowSniper = true;
    cs().ShowMinigun = true;
    cs().UpdateWeapon(static_cast<int>(kind));
    aimUp();
  }

  // One step with the fire input held.
  void shootOnce() {
    // The input is dropped again after the step, so time that passes later adds no shots. This
    // gives a full shot for the kinds that fire at once, but not for the machine gun, whose burst
    // fires its first round only on the fifth held step.
    cs().CanShoot = true;
    rig.steps(1);
    cs().CanShoot = false;
  }

  // An enemy that only takes hits: its own behaviour is switched off.
  attackPlayer& enemyAt(gl::Vec2 at, float radius) {
    // The template is made on the first call only, so the radius of that call holds for every
    // later enemy in the same test. Layer, collider and canvas are added before CreatePool so that
    // the pooled copies have them too.
    if (!guard) {
      guard = &rig.arena.enemyTemplate({.name = "Guard", .health = kEnemyHealth});
      guard->gameObject().setLayer(layer("Enemy"));
      guard->gameObject().addComponent<gl::CircleCollider2D>(radius);
      rig.world().templates().createChild(guard->gameObject(), "WorldCanvas");
      pool().CreatePool(*guard);
    }
    attackPlayer& e = pool().Spawn(*guard, at);
    e.setEnabled(false);
    e.transform().setPosition(at);
    // Written on each spawn because a pooled copy may bring back values from an earlier life.
    // seenPlayer starts false so that finding it true later proves a hit set it.
    e.health = kEnemyHealth;
    e.seenPlayer = false;
    return e;
  }

  PlayerRig rig;
  // After the rig, so they leave the world first.
  std::unique_ptr<gl::PhysicsWorld> physics = std::make_unique<gl::PhysicsWorld>(rig.world());
  gl::AudioService audio{rig.world(), {.output = gl::AudioOutput::Silent}};
  // These pointers own nothing; the objects belong to the rig's world. The first three are filled
  // in SetUp, while guard stays null until the first enemyAt and then points at the template, not
  // at a live enemy.
  AmmoScript* ammo = nullptr;
  gravelock::PlayerModel* model = nullptr;
  gravelock::WeaponManager* weapons = nullptr;
  attackPlayer* guard = nullptr;
};

// ---- One shot of each kind
// ------------------------------------------------------------------------

struct KindCase {
  const char* name;
  int inmate;  // 0, or the special inmate who carries the kind
  Weapon kind;
  // Whole degrees in ascending order, because the test rounds and sorts what it finds before
  // comparing the two lists.
  std::vector<float> turns;  // each bullet's rotation off the aim
  int clipUsed;              // shots the kind's clip loses
  bool piercing;
  int look;  // the bullet's sprite and sound (Revolver: sprite 2, sound 6)
  int sound;
  int casings;
  // Speed times the 0.02 s step: 0.3 means 15 units a second and 0.1 means 5. It is checked only
  // for kinds that fire a single bullet.
  float travel;  // how far a bullet flies in its first step
  float scale;
};

// The parameter is read in the constructor because the inmate has to be known before the rig
// exists; SetUp would be too late.
class FirearmKind : public Firearms, public testing::WithParamInterface<KindCase> {
 protected:
  FirearmKind() : Firearms(GetParam().inmate) {}
};

// Fires one step's worth and then checks everything that shot leaves behind: bullets, clip,
// bookings, animator triggers, casings and sounds. Bookings are per shot and sounds per bullet, so
// a shotgun blast counts as one shot with five voices.
TEST_P(FirearmKind, OneShotFiresItsBulletsAndBooksOnce) {
  const KindCase& c = GetParam();
  // A special inmate already carries the kind, so nothing is selected for him. The aim is still
  // straightened below, for both branches.
  if (c.inmate == 0) select(c.kind);
  aimUp();
  ASSERT_EQ(cs().TypeofWeapon, c.kind);
  // Null for a kind without a clip, such as the cannon. Both the count before and the count after
  // then read as zero used.
  int* clip = ammo->clipLeft(static_cast<int>(c.kind));
  const int clipBefore = clip ? *clip : 0;
  // The time the coming step will carry. The gun books its next shot from the step's own time, so
  // the expected value is this plus the interval.
  const float stepTime = now() + kStep;

  shootOnce();

  const std::vector<bullet*> bullets = flying(rig.world());
  ASSERT_EQ(bullets.size(), c.turns.size());
  std::vector<float> turns;
  for (const bullet* b : bullets) {
    // Rounding strips the small float error of the rotation, so the whole list can be compared for
    // exact equality below.
    turns.push_back(std::round(b->transform().rotation()));
    EXPECT_EQ(b->SniperBullet, c.piercing);
    const auto* look = b->gameObject().getComponent<gl::SpriteRenderer>();
    EXPECT_EQ(look->sprite()->name, "bullet" + std::to_string(c.look));
    EXPECT_FLOAT_EQ(b->transform().localScale().x, c.scale);
  }
  std::sort(turns.begin(), turns.end());
  EXPECT_EQ(turns, c.turns);
  // The forward bullet has flown its first step from the muzzle.
  const bullet* forward = bullets.front();
  for (const bullet* b : bullets)
    if (std::abs(std::round(b->transform().rotation()) - c.turns.front()) < 0.5f) forward = b;
  // A fan or a two-way shot leaves several bullets, not all of them from this muzzle or along the
  // aim, so the distance is checked for single bullets only.
  if (c.turns.size() == 1) {
    EXPECT_NEAR(gl::distance(forward->transform().position(), kMuzzle), c.travel, 1e-3f);
  }

  EXPECT_EQ(clip ? clipBefore - *clip : 0, c.clipUsed);
  EXPECT_EQ(model->bulletsUsed, 1) << "one booking, however many bullets";
  EXPECT_EQ(ammo->shotsFired, 1);
  EXPECT_NEAR(cs().shootTime, stepTime + cs().shotInterval, 1e-4f);
  EXPECT_TRUE(cs().WSanim->getBool("Shoot"));
  EXPECT_TRUE(cs().GeneralMuzzle->getBool("Shoot"));
  EXPECT_EQ(countTagged(rig.world(), "Casing"), c.casings);

  // Each bullet plays its kind's sound from a pooled source.
  std::vector<gl::GameObject*> voices;
  rig.world().findAllWithTag("FireSound", voices);
  ASSERT_EQ(voices.size(), bullets.size());
  for (gl::GameObject* v : voices) {
    const auto* source = v->getComponent<gl::AudioSource>();
    EXPECT_EQ(source->clip(), cs().fire[static_cast<size_t>(c.sound)]);
    EXPECT_TRUE(source->isPlaying());
  }
}

// The shotgun row stands for five pellets 8 degrees apart, from -16 to 16, at the price of one
// shell. The machine gun has no row, since a single held step only begins its burst and fires
// nothing yet.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FirearmKind,
    testing::Values(
        KindCase{"Pistol", 0, Weapon::Pistol, {0}, 1, false, 0, 0, 1, 0.3f, 1.0f},
        KindCase{"Minigun", 0, Weapon::Minigun, {0}, 1, false, 4, 4, 1, 0.3f, 1.0f},
        KindCase{"Shotgun", 0, Weapon::Shotgun, {-16, -8, 0, 8, 16}, 1, false, 1, 2, 1, 0.3f, 1.0f},
        KindCase{"Sniper", 0, Weapon::Sniper, {1}, 1, true, 3, 3, 1, 0.3f, 1.0f},
        // The cyborg's cannon: big slow rounds, no ammunition, no casing.
        KindCase{"Cannon", 41, Weapon::Cannon, {1}, 0, false, 5, 5, 0, 0.1f, 1.3f},
        // The gunslinger fires backwards too, from the second gun.
        KindCase{"Revolver", 42, Weapon::Revolver, {1, 180}, 0, false, 2, 6, 0, 0.3f, 1.0f},
        KindCase{"PistolAgent", 43, Weapon::PistolAgent, {1}, 0, true, 7, 7, 0, 0.1f, 1.0f}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Firearms, TheRevolversSecondShotLeavesTheSecondGunsMuzzle) {
  // The gunslinger as a regular kind here; CheckSpecial would select it every step anyway.
  cs().TypeofWeapon = Weapon::Revolver;
  // Set by hand because writing TypeofWeapon directly skips UpdateWeapon, which would have given
  // the kind its interval.
  cs().shotInterval = 0.3f;
  shootOnce();
  const gl::GameObject& second = *cs().RevolverSecondGun;
  EXPECT_TRUE(second.activeSelf());
  const gl::Vec2 muzzle = second.transform().child(1).position();
  // Stays false if no bullet faces 180 degrees, so a missing second shot fails as well as a
  // misplaced one. The limit of 0.31 is one step's flight of 0.3 plus a little slack.
  bool fromSecondGun = false;
  for (const bullet* b : flying(rig.world()))
    if (std::abs(std::round(b->transform().rotation()) - 180.0f) < 0.5f)
      fromSecondGun = gl::distance(b->transform().position(), muzzle) < 0.31f;
  EXPECT_TRUE(fromSecondGun);
  EXPECT_TRUE(
      second.transform().child(0).gameObject().getComponent<gl::Animator>()->getBool("Shoot"));
}

TEST_F(Firearms, StunnedWithAGunShakesTheCameraAndLocksMovementInsteadOfFiring) {
  select(Weapon::Pistol);
  // Movement is unlocked first, otherwise the lock from the start would make the final check pass
  // without the shot doing anything.
  CharacterStats::allowMovement = true;
  cs().Stun();
  shootOnce();
  EXPECT_TRUE(flying(rig.world()).empty());
  EXPECT_FLOAT_EQ(gravelock::Shake::shake, 1.0f);
  EXPECT_FALSE(CharacterStats::allowMovement);
  EXPECT_EQ(ammo->PistolClipLeft, ammo->PistolClip);
}

TEST_F(Firearms, AnEmptyClipOrARunningReloadKeepsTheGunSilent) {
  select(Weapon::Pistol);
  // With the reserve empty too, no automatic reload can begin, so the silence comes from the clip
  // alone.
  ammo->PistolClipLeft = 0;
  ammo->PistolMaxAmmo = 0;  // nothing to reload with
  shootOnce();
  EXPECT_TRUE(flying(rig.world()).empty());

  // Now the clip has rounds to fire, so only the running reload can be what holds the gun back.
  ammo->PistolClipLeft = 10;
  ammo->PistolMaxAmmo = 10;
  // The store works out its counts in its step. This one lets it take in the numbers just written
  // by hand before a reload is asked for.
  rig.steps(1);
  ammo->StartReloading();
  ASSERT_TRUE(ammo->reloading);
  shootOnce();
  EXPECT_TRUE(flying(rig.world()).empty());
  EXPECT_EQ(model->bulletsUsed, 0);
}

// ---- Damage
// --------------------------------------------------------------------------------------

class DamageRoll : public Firearms, public testing::WithParamInterface<Weapon> {};

// Every hit between two selections deals the damage the first one rolled, twice on a critical.
TEST_P(DamageRoll, IsRolledOncePerSelection) {
  attackPlayer& enemy = enemyAt({0.0f, 4.0f}, 1.0f);
  for (int selection = 0; selection < 2; ++selection) {
    // Going by way of the fist makes the second pass a real change of weapon, and so a new
    // selection with its own roll, rather than picking the gun already held.
    select(Weapon::Fist);
    select(GetParam());
    const float damage = cs().Damage;
    // These counters are static and run on through both passes, so each pass compares only the
    // growth since its own start.
    const int criticalsBefore = Stats::Criticals;
    const int totalBefore = gravelock::StatManager::criticalsTotal;
    int hits = 0, criticals = 0;
    cs().CanShoot = true;
    for (int step = 0; step < stepsFor(2.0f); ++step) {
      const float before = enemy.health;
      rig.steps(1);
      const float dealt = before - enemy.health;
      // Health that did not move means no bullet landed in this step.
      if (dealt == 0.0f) continue;
      ++hits;
      // Two plain hits in one step would look the same as one critical, so the reading needs at
      // most one hit a step. Even the minigun, the fastest kind here, fires only on every third
      // step.
      if (dealt == 2.0f * damage)
        ++criticals;
      else
        EXPECT_FLOAT_EQ(dealt, damage) << "step " << step;
    }
    cs().CanShoot = false;
    EXPECT_GE(hits, 3);
    EXPECT_EQ(Stats::Criticals - criticalsBefore, criticals);
    EXPECT_EQ(gravelock::StatManager::criticalsTotal - totalBefore, criticals);
    EXPECT_TRUE(enemy.seenPlayer);
    EXPECT_EQ(enemy.Target.get(), rig.body);
    // Longer than the two seconds a bullet can fly, so none fired under this roll is left to
    // strike during the next pass and be measured against the new damage.
    rig.seconds(2.5f);  // every bullet spent
  }
}

std::string kindName(const testing::TestParamInfo<Weapon>& info) {
  // Indexed by the Weapon value. The blanks belong to kinds the suite does not run; adding one to
  // the suite needs its name here first, because the test framework does not accept an empty name.
  static constexpr std::array<const char*, 8> kNames = {"",           "", "",       "Pistol",
                                                        "MachineGun", "", "Sniper", "Minigun"};
  return kNames[static_cast<size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamageRoll,
                         testing::Values(Weapon::Pistol, Weapon::MachineGun, Weapon::Sniper,
                                         Weapon::Minigun),
                         kindName);

TEST_F(Firearms, AShotgunVolleyCostsOneShotAndEveryPelletDealsTheFullDamage) {
  select(Weapon::Shotgun);
  const float damage = cs().Damage;
  // Wide enough for the whole fan.
  attackPlayer& enemy = enemyAt({0.0f, 3.5f}, 2.0f);
  shootOnce();
  EXPECT_EQ(ammo->ShotgunClipLeft, ammo->ShotgunClip - 1);
  EXPECT_EQ(model->bulletsUsed, 1);
  rig.seconds(0.5f);
  EXPECT_TRUE(flying(rig.world()).empty()) << "each pellet is spent on its hit";
  // Each critical adds one more full damage: five pellets with one critical make six times the
  // damage. The sum needs the critical count to be zero when the test begins.
  EXPECT_FLOAT_EQ(kEnemyHealth - enemy.health, damage * static_cast<float>(5 + Stats::Criticals));
}

// ---- Fire rate
// -------------------------------------------------------------------------------------

struct RateCase {
  const char* name;
  Weapon kind;
  int movementMultiply;
  float interval;  // 0 keeps the kind's own
  // The interval divided by movementMultiply: the pistol's 0.5 s becomes 0.25 s when the
  // multiplier is 2.
  float wait;      // from a shot to the next one allowed
  int shots;       // in a second of held fire
};

class FireRate : public Firearms, public testing::WithParamInterface<RateCase> {};

TEST_P(FireRate, BooksTheIntervalHalvedByThePowderAndFiresAtMostOncePerStep) {
  const RateCase& c = GetParam();
  select(c.kind);
  // Has to come after select, which would otherwise put the kind's own interval back.
  if (c.interval > 0.0f) cs().shotInterval = c.interval;
  StaticVariables::MovementMultiply = c.movementMultiply;
  // Large clips keep a reload from cutting into the measured second. Both guns are filled, so the
  // same body serves every row.
  ammo->PistolClip = ammo->PistolClipLeft = 1000;
  ammo->MinigunClip = ammo->MinigunClipLeft = 1000;
  const float stepTime = now() + kStep;
  shootOnce();
  EXPECT_NEAR(cs().shootTime - stepTime, c.wait, 1e-4f);

  // Waits out the booking of the single shot above, so the measured second opens with a gun that
  // is free to fire. The counter is then cleared to count only that second.
  rig.seconds(1.0f);
  model->bulletsUsed = 0;
  cs().CanShoot = true;
  rig.steps(stepsFor(1.0f));
  EXPECT_EQ(model->bulletsUsed, c.shots);
  EXPECT_LE(model->bulletsUsed, stepsFor(1.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FireRate,
    testing::Values(RateCase{"Pistol", Weapon::Pistol, 1, 0.0f, 0.5f, 2},
                    RateCase{"PistolPowder", Weapon::Pistol, 2, 0.0f, 0.25f, 4},
                    // 0.05 s waits out the next two steps; with the powder one.
                    RateCase{"Minigun", Weapon::Minigun, 1, 0.0f, 0.05f, 17},
                    RateCase{"MinigunPowder", Weapon::Minigun, 2, 0.0f, 0.025f, 25},
                    // Shorter than a step: still one shot a step.
                    RateCase{"FasterThanTheStep", Weapon::Minigun, 2, 0.001f, 0.0005f, 50}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Firearms, ALongFrameOfManyStepsStillFiresOncePerStep) {
  select(Weapon::Minigun);
  // Far shorter than a step, so the only limit left is the one shot per step.
  cs().shotInterval = 0.001f;
  cs().CanShoot = true;
  // Input is read in the physics step and not once a frame: a gun tied to the frame would fire
  // once here instead of five times.
  rig.world().frame(0.1f);  // five physics steps
  EXPECT_EQ(model->bulletsUsed, 5);
}

TEST_F(Firearms, TheBurstIsThreeShotsATenthApartThenTheIntervalHoldsTheNext) {
  select(Weapon::MachineGun);
  cs().CanShoot = true;
  // Collects the steps in which the clip went down. A shot is recognised by its round leaving the
  // clip, so the burst can be timed without looking at bullets.
  std::vector<int> shotSteps;
  for (int step = 0; step < stepsFor(1.2f); ++step) {
    const int left = ammo->MachineGunClipLeft;
    rig.steps(1);
    if (ammo->MachineGunClipLeft < left) shotSteps.push_back(step);
  }
  // In 60 steps there is room for two bursts: shots on steps 4, 9 and 14, then the next three from
  // about step 33 on. The checks below index into the second burst and need all six.
  ASSERT_GE(shotSteps.size(), 6u);
  // The timer runs down through the step that starts the burst: the first shot ends its tenth.
  EXPECT_EQ(shotSteps[0], stepsFor(0.1f) - 1);
  EXPECT_EQ(shotSteps[1] - shotSteps[0], stepsFor(0.1f));
  EXPECT_EQ(shotSteps[2] - shotSteps[1], stepsFor(0.1f));
  // The last shot's booking holds the next burst back for the interval, then its tenth.
  EXPECT_GE(shotSteps[3] - shotSteps[2], stepsFor(0.3f + 0.1f) - 1);
  EXPECT_EQ(shotSteps[4] - shotSteps[3], stepsFor(0.1f));
  EXPECT_EQ(model->bulletsUsed, static_cast<int>(shotSteps.size()));
}

TEST_F(Firearms, TheBurstStopsWhenTheClipRunsDry) {
  select(Weapon::MachineGun);
  // One round short of a burst, with no reserve to reload from, so the burst has to break off
  // after its second shot.
  ammo->MachineGunClipLeft = 2;
  ammo->MachineGunMaxAmmo = 0;
  cs().CanShoot = true;
  rig.seconds(1.0f);
  EXPECT_EQ(ammo->MachineGunClipLeft, 0);
  EXPECT_EQ(model->bulletsUsed, 2);
  // The burst flag must be cleared when the burst breaks off; the third shot that would normally
  // end it never comes.
  EXPECT_FALSE(cs().shootBurst);
}

// ---- The bullet
// ------------------------------------------------------------------------------------

struct PierceCase {
  const char* name;
  int inmate;
  Weapon kind;
  int hits;
};

class Piercing : public Firearms, public testing::WithParamInterface<PierceCase> {
 protected:
  Piercing() : Firearms(GetParam().inmate) {}
};

TEST_P(Piercing, IsSpentAfterItsHitsWhicheverEnemiesTheyWere) {
  const PierceCase& c = GetParam();
  if (c.inmate == 0) select(c.kind);
  // Two enemies in a row, each one deep enough for a few hits of its own.
  enemyAt({0.0f, 3.0f}, 0.7f);
  enemyAt({0.0f, 4.4f}, 0.7f);
  shootOnce();
  std::vector<bullet*> shot = flying(rig.world());
  ASSERT_EQ(shot.size(), 1u);
  // A reference of its own, because the bullet drops out of the world search once it is spent, and
  // its hit count is read after that.
  const gl::Ref<bullet> b = *shot.front();
  float lastY = 0.0f;
  for (int step = 0; step < stepsFor(2.0f) && b->gameObject().activeSelf(); ++step) {
    // Taken before the step, so at the end it holds the last place where the bullet was still seen
    // active.
    lastY = b->transform().position().y;
    rig.steps(1);
  }
  EXPECT_FALSE(b->gameObject().activeSelf());
  // The count outlives the bullet's return to the pool; it is cleared when the copy is handed out
  // again.
  EXPECT_EQ(b->peopleHit, c.hits);
  EXPECT_LT(lastY, 4.4f + 0.7f) << "spent inside the enemies, not past them";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Piercing,
                         testing::Values(PierceCase{"Sniper", 0, Weapon::Sniper, 3},
                                         PierceCase{"Agent", 43, Weapon::PistolAgent, 6}),
                         [](const auto& row) { return std::string(row.param.name); });

// Sends one pooled copy through two lives, first as a sniper round and then as a pistol round, and
// checks that nothing of the first life shows in the second: neither the piercing, the hit count,
// the sprite nor a finished sound.
TEST_F(Firearms, AReusedBulletIsNeitherPiercingNorSilent) {
  attackPlayer& enemy = enemyAt({0.0f, 3.0f}, 1.0f);
  select(Weapon::Sniper);
  shootOnce();
  const gl::Ref<bullet> first = *flying(rig.world()).front();
  rig.seconds(1.0f);
  ASSERT_FALSE(first->gameObject().activeSelf()) << "spent by its three hits";
  ASSERT_EQ(first->peopleHit, 3);
  rig.seconds(1.0f);  // its sound is over and back in the pool

  select(Weapon::Pistol);
  const float before = enemy.health;
  shootOnce();
  const std::vector<bullet*> now = flying(rig.world());
  ASSERT_EQ(now.size(), 1u);
  // Every check after this one is about leftovers in a reused copy and would prove nothing on a
  // fresh bullet.
  ASSERT_EQ(now.front(), first.get()) << "the pool handed out the sniper's copy again";
  EXPECT_FALSE(first->SniperBullet);
  EXPECT_EQ(first->peopleHit, 0);
  EXPECT_EQ(first->gameObject().getComponent<gl::SpriteRenderer>()->sprite()->name, "bullet0");
  std::vector<gl::GameObject*> voices;
  rig.world().findAllWithTag("FireSound", voices);
  // Exactly one voice: the sniper's has ended, and the pistol's is playing again from the start
  // with its own clip.
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices.front()->getComponent<gl::AudioSource>()->clip(), cs().fire[0]);
  EXPECT_TRUE(voices.front()->getComponent<gl::AudioSource>()->isPlaying());

  rig.seconds(0.5f);
  EXPECT_FALSE(first->gameObject().activeSelf()) << "a pistol round is spent on its hit";
  const float dealt = before - enemy.health;
  EXPECT_TRUE(dealt == cs().Damage || dealt == 2.0f * cs().Damage) << dealt;
}

TEST_F(Firearms, ABulletThatMissesGoesBackToThePoolAfterTwoSeconds) {
  select(Weapon::Pistol);
  shootOnce();
  const gl::Ref<bullet> b = *flying(rig.world()).front();
  // Together with the firing step this is 1.92 s, just short of the two-second life; the next 0.2
  // s carries it past.
  rig.seconds(1.9f);
  EXPECT_TRUE(b->gameObject().activeSelf());
  rig.seconds(0.2f);
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(pool().Count(*cs().bulletTemplate), 1);
}

TEST_F(Firearms, AKillFromTheLeftTipsTheEnemyOver) {
  // The bullet flies up along x = 0 and the enemy's centre is at 0.3, so it strikes left of the
  // centre yet well within the radius of 0.5.
  attackPlayer& enemy = enemyAt({0.3f, 3.0f}, 0.5f);
  // Lowered after enemyAt, which fills the health up, so that the first hit is the kill.
  enemy.health = 1.0f;
  select(Weapon::Pistol);
  shootOnce();
  rig.seconds(0.5f);
  EXPECT_LE(enemy.health, 0.0f);
  EXPECT_TRUE(enemy.flipped);
}

TEST_F(Firearms, AWallStopsABulletWithAnImpact) {
  gl::GameObject& wall = rig.world().createObject("Wall");
  wall.setTag("Wall");
  // This layer is not among those switched off for bullets in SetUp, which is why the wall can
  // stop one.
  wall.setLayer(layer("Collisions"));
  wall.transform().setPosition({0.0f, 3.0f});
  wall.addComponent<gl::CircleCollider2D>(0.5f);
  select(Weapon::Pistol);
  shootOnce();
  const gl::Ref<bullet> b = *flying(rig.world()).front();
  rig.seconds(0.3f);
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(countTagged(rig.world(), "WallImpact"), 1);
  // Still below the wall's centre, so the bullet stopped at the near side instead of passing
  // through.
  EXPECT_LT(b->transform().position().y, 3.0f);
}

// ---- Ammunition --------------------------------------------------------------------------------

struct ReloadCase {
  const char* name;
  // Rounds missing from a full clip when the reload starts.
  int used;
  int reserve;
  int clipAfter;
  int reserveAfter;
};

class Reload : public Firearms, public testing::WithParamInterface<ReloadCase> {};

TEST_P(Reload, FillsTheClipFromTheReserve) {
  const ReloadCase& c = GetParam();
  select(Weapon::Pistol);
  ammo->PistolClipLeft = ammo->PistolClip - c.used;
  ammo->PistolMaxAmmo = c.reserve;
  rig.steps(1);
  ammo->StartReloading();
  ASSERT_TRUE(ammo->reloading);
  // Looks once just before the second is over and once just after it, which shows that the rounds
  // arrive together at the end and not bit by bit.
  rig.seconds(0.9f);
  EXPECT_EQ(ammo->PistolClipLeft, ammo->PistolClip - c.used) << "a second to reload";
  EXPECT_TRUE(ammo->ReloadGUI->gameObject().activeSelf());
  rig.seconds(0.2f);
  EXPECT_FALSE(ammo->reloading);
  EXPECT_EQ(ammo->PistolClipLeft, c.clipAfter);
  EXPECT_EQ(ammo->PistolMaxAmmo, c.reserveAfter);
  EXPECT_FALSE(ammo->ReloadGUI->gameObject().activeSelf());
}

// The pistol's clip holds 15. With 3 used and 10 in reserve, 3 move over: 15 and 7. With 12 used
// and only 5 in reserve, all 5 move: 3 + 5 = 8 and 0.
INSTANTIATE_TEST_SUITE_P(Clips, Reload,
                         testing::Values(ReloadCase{"ThreeUsed", 3, 10, 15, 7},
                                         ReloadCase{"ShortReserve", 12, 5, 8, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Firearms, AnEmptyClipReloadsByItself) {
  select(Weapon::Pistol);
  ammo->PistolClipLeft = 1;
  // Fires the last round. The store notices the empty clip in its own step and starts the reload
  // without anyone calling StartReloading.
  shootOnce();
  rig.steps(1);
  EXPECT_TRUE(ammo->reloading);
  rig.seconds(1.1f);
  EXPECT_EQ(ammo->PistolClipLeft, 10) << "the reserve of 10 was all there was";
  EXPECT_EQ(ammo->PistolMaxAmmo, 0);
}

TEST_F(Firearms, NextWeaponCancelsAReloadWhoseWaitThenRefillsNothing) {
  select(Weapon::Pistol);
  // The weapon manager keeps an index of its own, which select does not touch. NextWeaponButton
  // moves on from that index, so it has to be set to the pistol first.
  weapons->SetCurrentWeaponIndex(static_cast<int>(Weapon::Pistol));
  ammo->PistolClipLeft = 12;
  rig.steps(1);
  ammo->StartReloading();
  rig.seconds(0.5f);
  weapons->NextWeaponButton();
  EXPECT_FALSE(ammo->reloading);
  EXPECT_EQ(cs().TypeofWeapon, Weapon::Fist);
  EXPECT_FALSE(ammo->ReloadGUI->gameObject().activeSelf());
  EXPECT_EQ(ammo->ReloadGUI->current(), ammo->ReloadGUI->maxValue);
  EXPECT_FALSE(ammo->ReloadGraphic->activeSelf());

  // The pistol is back in hand while the cancelled wait would run out, at 0.5 s from here. If that
  // wait still counted, it would now find a clip to fill.
  weapons->SetCurrentWeaponIndex(static_cast<int>(Weapon::Pistol));
  rig.seconds(1.0f);
  EXPECT_EQ(ammo->PistolClipLeft, 12);
  EXPECT_EQ(ammo->PistolMaxAmmo, 10);
}

TEST_F(Firearms, AReloadStartedAgainAfterACancelTakesItsOwnFullTime) {
  select(Weapon::Pistol);
  weapons->SetCurrentWeaponIndex(static_cast<int>(Weapon::Pistol));
  ammo->PistolClipLeft = 12;
  rig.steps(1);
  ammo->StartReloading();
  rig.seconds(0.5f);
  // Counted from the first StartReloading: cancelled at 0.5 s, started again at 0.6 s. The first
  // check falls at 1.4 s, after the old end at 1.0 s and before the new one at 1.6 s; the last
  // falls at 1.7 s.
  weapons->cancelReload();
  rig.seconds(0.1f);
  ammo->StartReloading();
  rig.seconds(0.8f);  // past the cancelled reload's second
  EXPECT_EQ(ammo->PistolClipLeft, 12);
  EXPECT_TRUE(ammo->reloading);
  rig.seconds(0.3f);
  EXPECT_EQ(ammo->PistolClipLeft, 15);
}

TEST_F(Firearms, TheHudShowsTheClipAndReserveOrInfinityAndOffersAReloadOnlyWhenItCan) {
  // Before any selection the character has his fists, which have no clip: no number is shown,
  // infinity is on and there is nothing to reload.
  rig.steps(1);
  EXPECT_EQ(ammo->GeneralClipGUI->text(), "");
  EXPECT_TRUE(ammo->Infinite->activeSelf());
  EXPECT_FALSE(ammo->XButton->activeSelf());

  select(Weapon::Pistol);
  rig.steps(1);
  EXPECT_EQ(ammo->GeneralClipGUI->text(), "15");
  EXPECT_EQ(ammo->GeneralClipMaxGUI->text(), "10");
  EXPECT_FALSE(ammo->Infinite->activeSelf());
  EXPECT_FALSE(ammo->XButton->activeSelf()) << "a full clip";
  EXPECT_EQ(ammo->ReloadGUI->maxValue, 60);

  shootOnce();
  rig.steps(1);
  EXPECT_EQ(ammo->GeneralClipGUI->text(), "14");
  EXPECT_EQ(ammo->PistolClipUsed, 1);
  EXPECT_TRUE(ammo->XButton->activeSelf());
  EXPECT_TRUE(ammo->ReloadGraphic->activeSelf());

  ammo->StartReloading();
  rig.steps(1);
  EXPECT_FALSE(ammo->XButton->activeSelf());
  EXPECT_TRUE(ammo->ReloadGUI->gameObject().activeSelf());

  // The fists never reload for the gun put away.
  weapons->SetCurrentWeaponIndex(static_cast<int>(Weapon::Pistol));
  weapons->NextWeaponButton();
  ASSERT_EQ(cs().TypeofWeapon, Weapon::Fist);
  // An empty pistol with rounds in reserve would reload by itself if it were in hand. The wait of
  // 1.5 s is longer than a whole reload, so one started by mistake would show.
  ammo->PistolClipLeft = 0;
  rig.seconds(1.5f);
  EXPECT_FALSE(ammo->reloading);
  EXPECT_EQ(ammo->PistolClipLeft, 0);
}

TEST_F(Firearms, APickupsOverflowIsCutToTheClip) {
  // The shotgun is not selected here: the store cuts a clip down in its own step, also for a gun
  // that is not in hand.
  ammo->ShotgunClipLeft = 30;
  rig.steps(1);
  EXPECT_EQ(ammo->ShotgunClipLeft, ammo->ShotgunClip);
}

// ---- Allocation ------------------------------------------------------------------------------

TEST_F(Firearms, SteadyFireWithHitsReloadsAndTheHudAllocatesNothing) {
  enemyAt({0.0f, 3.0f}, 0.6f);
  select(Weapon::MachineGun);
  // A reserve that cannot run out in twenty seconds, so the firing and reloading go on through the
  // whole measurement.
  ammo->MachineGunMaxAmmo = 100000;
  cs().CanShoot = true;
  // Warm-up: every pool holds what a burst, a hit and a reload take (a clip lasts 6 s).
  rig.seconds(10.0f);
  const int before = model->bulletsUsed;
  // Read only after the warm-up, so the pools' first growth is not counted. From here every
  // bullet, casing, sound, effect and HUD text has to come from storage that already exists.
  const size_t allocations = allocationCount();
  rig.seconds(10.0f);
  EXPECT_EQ(allocationCount() - allocations, 0u);
  // Guards against an empty success: a gun that had fallen silent would allocate nothing either.
  EXPECT_GT(model->bulletsUsed - before, 30) << "kept firing, a reload included";
}

// ---- In the arena the game builds ------------------------------------------------------------

class ArenaFirearms : public testing::Test {
 protected:
  void SetUp() override {
    // The scene comes from the game's own builder, and the one frame lets its objects start before
    // the player is looked up.
    a.load(gravelock::arena::kSceneName);
    a.frames(1);
    player = CharacterStats::CS.get();
    ASSERT_NE(player, nullptr);
  }

  // Takes the guard's template from the arena itself, so its colliders and layers are the game's
  // and not the simple circle used by the hand-built fixture. As there, its behaviour is switched
  // off so that it stays where it is put.
  attackPlayer& enemyAt(gl::Vec2 at) {
    gl::GameObject* t = a.world.templates().find(gravelock::enemyTemplateName("StandardGuard"));
    attackPlayer& e = ObjectPool::instance(a.world).Spawn(*t->getComponent<attackPlayer>(), at);
    e.setEnabled(false);
    e.transform().setPosition(at);
    e.health = kEnemyHealth;
    return e;
  }

  ArenaWorld a;
  CharacterStats* player = nullptr;
};

TEST_F(ArenaFirearms, ABulletPassesIntoAnEnemysBodyAndItsRayFindsIt) {
  const gl::Vec2 here = player->transform().position();
  attackPlayer& enemy = enemyAt(here + gl::Vec2{3.0f, 0.0f});
  // Written directly, with no selection and so no roll: the damage is known to be 17, and a hit
  // can take only 17 or, on a critical, 34.
  player->TypeofWeapon = Weapon::Pistol;
  player->Damage = 17.0f;
  // Into the left half of the body, flying up: its ray towards +x crosses the body.
  bullet& b = ObjectPool::instance(a.world).Spawn(
      *player->bulletTemplate, enemy.transform().position() - gl::Vec2{0.2f, 0.1f});
  a.frames(1);
  EXPECT_FALSE(b.gameObject().activeSelf()) << "spent on the enemy";
  const float dealt = kEnemyHealth - enemy.health;
  EXPECT_TRUE(dealt == 17.0f || dealt == 34.0f) << "touching the body first spent it: " << dealt;
}

TEST_F(ArenaFirearms, APlayerWithAPistolFiresItAndTheHudCountsDown) {
  gravelock::AmmoScript* ammoStore = player->ammoScript.get();
  ASSERT_NE(ammoStore, nullptr);
  player->ShowPistol = true;
  gravelock::WeaponManager::WM->SetCurrentWeaponIndex(static_cast<int>(Weapon::Pistol));
  // Aim and fire as the analog stick does.
  gl::Input input;
  input.attach(a.world, nullptr);
  a.frames(130);  // the movement lock lifts
  // Pushing the stick both aims and fires. It is let go after two frames, far less than the
  // pistol's half second between shots, so exactly one round leaves the clip: 15 becomes 14.
  input.injectStick(gl::Stick::Aim, {1.0f, 0.0f});
  a.frames(2);
  input.injectStick(gl::Stick::Aim, {});
  // Gives the HUD time to show the new count before it is read.
  a.frames(2);
  EXPECT_EQ(ammoStore->PistolClipLeft, 14);
  EXPECT_EQ(ammoStore->GeneralClipGUI->text(), "14");
  EXPECT_TRUE(ammoStore->XButton->activeInHierarchy()) << "docked in the player's HUD";
  EXPECT_EQ(ammoStore->shotsFired, 1);
}

// Draws a gunfight off-screen and saves it to look at ($GL_SCREENSHOT_DIR, else the test's
// temporary folder): the first riot wave against a machine gun, shot in a frame with the muzzle
// flash up, casings on the floor and hit numbers over the guards.
TEST_F(ArenaFirearms, AGunfightShowsMuzzleFlashesCasingsAndHitNumbers) {
  gl::Input input;
  input.attach(a.world, nullptr);
  input.setScreenSize(1920, 1080);
  gl::UiSystem ui;
  ui.attach(a.world);
  player->ShowMachineGun = true;
  gravelock::WeaponManager::WM->SetCurrentWeaponIndex(static_cast<int>(Weapon::MachineGun));
  gravelock::AmmoScript& store = *player->ammoScript;
  store.MachineGunMaxAmmo = 300;

  auto nearestEnemy = [&]() -> const attackPlayer* {
    const attackPlayer* nearest = nullptr;
    // The starting value doubles as the reach: an enemy 14 units away or more is never chosen, and
    // with nobody nearer the result is null.
    float best = 14.0f;
    if (const gravelock::WaveManager* wm = gravelock::WaveManager::WM.get())
      for (const auto& e : wm->EnemiesSpawned)
        if (e && !e->Dead && e->gameObject().activeInHierarchy()) {
          const float d = gl::distance(e->transform().position(), player->transform().position());
          if (d < best) {
            best = d;
            nearest = e.get();
          }
        }
    return nearest;
  };
  auto aimAtNearest = [&] {
    const attackPlayer* e = nearestEnemy();
    // With no target the stick is set to zero, which also releases the trigger, so no rounds are
    // wasted between guards.
    input.injectStick(
        gl::Stick::Aim,
        e ? (e->transform().position() - player->transform().position()).normalized() : gl::Vec2{});
  };
  // Tells whether the present moment is worth a picture: the flash showing, at least four casings
  // close by and at least one readable hit number. It only reads the world, so it can be asked
  // both before and after a frame.
  auto ready = [&] {
    std::vector<gravelock::arena::RiseAndFade*> popups;
    a.world.findObjectsOfType(popups);
    // Hit numbers in full view over guards still standing: opaque enough, and drawn at their
    // size on the guard's canvas.
    const auto numbers = std::count_if(popups.begin(), popups.end(), [](const auto* p) {
      // A hit number hangs below its guard, so looking up through the parents finds the guard it
      // belongs to. Numbers without one, or over a dead one, do not count.
      const auto* enemy = p->gameObject().template getComponentInParent<attackPlayer>();
      const auto* group = p->gameObject().template getComponent<gl::CanvasGroup>();
      return enemy && !enemy->Dead && group && group->alpha > 0.5f &&
             p->transform().lossyScale().x > 0.01f;
    });
    std::vector<gravelock::DeadSpriteFade*> casings;
    a.world.findObjectsOfType(casings);
    // Casings are told apart by place alone: anything with this fade within one unit of the player
    // counts as his.
    const auto ours = std::count_if(casings.begin(), casings.end(), [&](const auto* c) {
      return gl::distance(c->transform().position(), player->transform().position()) < 1.0f;
    });
    return player->GeneralMuzzle->isInState("Flash") && ours >= 4 && numbers >= 1;
  };
  gl::RenderService render(gl::RenderBackend::createSoftware(1920, 1080));
  render.addPass(ui);
  const char* dir = std::getenv("GL_SCREENSHOT_DIR");
  const std::filesystem::path path =
      std::filesystem::path(dir ? dir : testing::TempDir()) / "gunfight.png";
  // The countdown, then the guards come; the gun opens up on the nearest one in reach. They are
  // as tough as a third stage makes them, so they stand a few hits and show their numbers. The
  // picture is taken once a frame starts ready, and kept if it was still so when drawn.
  bool taken = false;
  // A limit of 2400 frames, so the test fails at the check below instead of running forever when
  // the moment never comes.
  for (int frame = 0; frame < 40 * 60 && !taken; ++frame) {
    // Written anew each frame, ahead of the step, so it applies to guards whichever frame they
    // appear in.
    gravelock::WaveManager::HealthMultiplier = 3.0f;
    aimAtNearest();
    // Frames that cannot give the picture run without the renderer, so the slow software drawing
    // is done only for likely ones.
    if (!ready()) {
      a.frames(1);
      continue;
    }
    // The renderer is part of the world for this one frame only, and the request goes in before
    // the frame so that this frame is the one saved.
    a.world.addService(render);
    render.requestScreenshot(path.string());
    a.frames(1);
    a.world.removeService(render);
    // The frame has moved the world on, so the flash may be over by the time it is drawn. In that
    // case the loop goes on, and the next attempt writes to the same path.
    taken = render.screenshotSaved() == true && ready();
  }
  render.removePass(ui);
  ASSERT_TRUE(taken) << path;
  EXPECT_GT(store.shotsFired, 3);
  // The HUD is compared with the clip as it stands, not with a fixed number, because how many
  // rounds were fired by then depends on the fight.
  EXPECT_EQ(player->ammoScript->GeneralClipGUI->text(),
            std::to_string(player->ammoScript->MachineGunClipLeft));
}

}  // namespace
}  // namespace gltest
