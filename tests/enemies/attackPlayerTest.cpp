/*
 * Checks the life of a pooled enemy: spawning, walking, attacking, taking hits, dying and going
 * back to the pool. A test usually builds a template, takes a copy with the pool's Spawn, advances
 * the world in physics steps, then reads the enemy's public fields or counts what has appeared in
 * the world. The player is normally added before the spawn, because activation is when the enemy
 * takes its target. Multipliers, the speed factor, the pause flag and the kill counters are
 * static, so enemies share them, and a reused enemy must not carry anything over from its former
 * life.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "core/StaticVariables.h"
#include "enemies/EnemyBullet.h"
#include "enemies/LookTowardsPlayer.h"
#include "enemies/attackPlayer.h"
#include "frontend/PauseMenu.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "player/MeleeWeapon.h"
#include "records/StatManager.h"
#include "records/Stats.h"
#include "waves/TinyArena.h"

namespace gltest {
namespace {

using gravelock::attackPlayer;
using gravelock::CharacterStats;
using gravelock::Enemy;
using gravelock::EnemyAttackType;
using gravelock::EnemyBullet;
using gravelock::EnemyType;
using gravelock::ObjectPool;
using gravelock::StaticVariables;
using gravelock::StatManager;
using gravelock::Stats;
using gravelock::WaveManager;

// Waits in these tests are counted in steps of this length. A step is 0.02 s, so a shoot rate of
// 0.5 s is 25 steps.
constexpr float kStep = gl::Time::kFixedDeltaTime;

// Google Test builds a new fixture object for each test, so the arena with its world, pool and
// template store is fresh every time.
struct EnemyTest : testing::Test {
  TinyArena arena;
  ObjectPool& pool() { return ObjectPool::instance(arena.world); }
  gl::World& world() { return arena.world; }
  gl::TemplateStore& store() { return arena.world.templates(); }
  // Frames one physics step long, so each runs exactly one step.
  void steps(int n) {
    for (int i = 0; i < n; ++i)
      world().frame(kStep);
  }
  double now() { return world().time().time; }
};

TEST_F(EnemyTest, EachActivationTakesTheRecordsValuesUnderTheMultipliers) {
  arena.addPlayer();
  // Health is the record's value times the multiplier, 40 × 1.5 = 60. The damage roll for a base
  // of 10 is 9 or 10, and the base is added to it, which gives 19 or 20.
  attackPlayer& tpl = arena.enemyTemplate({.name = "Guard", .health = 40, .damage = 10});
  WaveManager::HealthMultiplier = 1.5f;
  attackPlayer& enemy = pool().Spawn(tpl, {0, 0});
  EXPECT_FLOAT_EQ(enemy.health, 60.0f);
  EXPECT_TRUE(enemy.Damage == 19.0f || enemy.Damage == 20.0f) << enemy.Damage;
  EXPECT_EQ(enemy.Target.get(), &arena.player->gameObject());

  // The first life is left in a bad state on purpose. The pool hands the same object out again,
  // and it must come back alive with 40 × 2 = 80 health, built from the record and not from the
  // leftover 3 or the earlier 60.
  enemy.health = 3.0f;
  enemy.Dead = true;
  pool().Recycle(enemy);
  WaveManager::HealthMultiplier = 2.0f;
  attackPlayer& again = pool().Spawn(tpl, {0, 0});
  ASSERT_EQ(&again, &enemy);
  EXPECT_FLOAT_EQ(again.health, 80.0f);
  EXPECT_FALSE(again.Dead);
}

// Damage = DamageMultiplier × r + d, with r drawn from d − d/10 up to (not including) d + d/10.
struct DamageCase {
  int base;
  float multiplier;
  std::set<float> possible;
};
// Google Test calls this to describe the parameter in its output; without it a failing case would
// show as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << "base " << c.base << " x" << c.multiplier;
}
class SpawnDamage : public EnemyTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(SpawnDamage, IsRolledFromTheBaseAndTheMultiplier) {
  attackPlayer& tpl = arena.enemyTemplate({.name = "Guard", .damage = GetParam().base});
  WaveManager::DamageMultiplier = GetParam().multiplier;
  std::set<float> seen;
  // The seen set must equal the possible one, so the loop has to be long enough to meet every
  // value. With four equally likely values, 60 draws leave about one chance in ten million of
  // missing one.
  for (int n = 0; n < 60; ++n) {
    attackPlayer& e = pool().Spawn(tpl, {0, 0});
    seen.insert(e.Damage);
    pool().Recycle(e);
  }
  EXPECT_EQ(seen, GetParam().possible);
}

INSTANTIATE_TEST_SUITE_P(Bases, SpawnDamage,
                         testing::Values(DamageCase{10, 1.0f, {19.0f, 20.0f}},
                                         DamageCase{5, 1.0f, {10.0f}},
                                         DamageCase{20, 2.0f, {56.0f, 58.0f, 60.0f, 62.0f}}));

// The shift is drawn separately for x and y, each with six possible values. Comparing whole sets
// proves both that no value falls outside the range and that both ends, -3 and 2, really occur.
TEST_F(EnemyTest, ASpawnedEnemyStepsAsideByWholeUnitsFromMinusThreeToTwo) {
  attackPlayer& tpl = arena.enemyTemplate({.name = "Guard"});
  std::set<int> xs, ys;
  for (int n = 0; n < 200; ++n) {
    attackPlayer& e = pool().Spawn(tpl, {10, 10});
    const gl::Vec2 shift = e.transform().position() - gl::Vec2{10, 10};
    EXPECT_EQ(shift.x, std::round(shift.x));
    xs.insert(static_cast<int>(shift.x));
    ys.insert(static_cast<int>(shift.y));
    pool().Recycle(e);
  }
  const std::set<int> expected{-3, -2, -1, 0, 1, 2};
  EXPECT_EQ(xs, expected);
  EXPECT_EQ(ys, expected);
}

TEST_F(EnemyTest, TheStepAsideNeverCrossesAWall) {
  auto physics = std::make_unique<gl::PhysicsWorld>(arena.world);
  gl::GameObject& wall = world().createObject("Wall");
  wall.setTag("Wall");
  wall.setLayer(3);
  // The wall is 1 wide around x = 8, so it covers 7.5 to 8.5. From x = 10 a step of -1 ends at 9,
  // in front of it; -2 ends at 8, inside it; -3 ends at 7, beyond it. The last two are refused and
  // show up as 0.
  wall.transform().setPosition({8.0f, 10.0f});
  wall.addComponent<gl::BoxCollider2D>(gl::Vec2{1, 20});
  attackPlayer& tpl = arena.enemyTemplate({.name = "Guard"});
  // The mask is set on the template before the first Spawn, so that every copy starts with it. It
  // has to contain the wall's layer, or the wall would not count as an obstacle.
  tpl.ObstacleLayer = gl::PhysicsLayers::bit(3);
  std::set<int> xs;
  for (int n = 0; n < 200; ++n) {
    attackPlayer& e = pool().Spawn(tpl, {10, 10});
    xs.insert(static_cast<int>(std::lround(e.transform().position().x - 10.0f)));
    pool().Recycle(e);
  }
  // Two and three units west would be on the wall's far side; there it stays where it spawned.
  EXPECT_EQ(xs, (std::set<int>{-1, 0, 1, 2}));
}

// Its place round the player may lie beyond a wall: it walks up to the wall and slides along
// it, but never through.
TEST_F(EnemyTest, AWalkStopsAtAWallAndSlidesAlongIt) {
  auto physics = std::make_unique<gl::PhysicsWorld>(arena.world);
  // The player is more than 16 units from every point of this walk, so the catch-up factor of five
  // applies: 4 × 5 × 0.02 = 0.4 units a step. The wall is therefore tested against long steps.
  arena.addPlayer({0, 30});
  gl::GameObject& wall = world().createObject("Wall");
  wall.setTag("Wall");
  wall.setLayer(3);
  wall.transform().setPosition({8.0f, 10.0f});
  wall.addComponent<gl::BoxCollider2D>(gl::Vec2{1, 20});
  attackPlayer& tpl = arena.enemyTemplate({.name = "Guard", .moveSpeed = 4.0f});
  tpl.ObstacleLayer = gl::PhysicsLayers::bit(3);
  attackPlayer& e = pool().Spawn(tpl, {12, 10});
  // Spawn moves the enemy aside by a random amount, so the position is put back to get an exact
  // starting point.
  e.transform().setPosition({12, 10});
  e.targetPosition = {4, 14};
  steps(200);
  const gl::Vec2 at = e.transform().position();
  // The wall's near face is at x = 8.5. The enemy must end between that and 9.2, while y still
  // reaches the target's 14: only the part of the movement that leads into the wall is lost.
  EXPECT_GT(at.x, 8.5f) << "never through the wall";
  EXPECT_LT(at.x, 9.2f) << "up to it";
  EXPECT_NEAR(at.y, 14.0f, 0.05f) << "and along it";
}

TEST_F(EnemyTest, ANewEnemyPutsTheSpeedFactorBackToOne) {
  attackPlayer& tpl = arena.enemyTemplate({.name = "Guard"});
  StaticVariables::EnemySpeed = 0.0f;
  attackPlayer& e = pool().Spawn(tpl, {0, 0});
  // The factor is checked one frame after the spawn in both halves. The reset to 1 belongs to the
  // first life of a new object; if it ran at each activation, every reused enemy would cancel a
  // slowdown that is still in force.
  arena.frames(1);
  EXPECT_FLOAT_EQ(StaticVariables::EnemySpeed, 1.0f);
  StaticVariables::EnemySpeed = 0.7f;
  pool().Recycle(e);
  pool().Spawn(tpl, {0, 0});
  arena.frames(1);
  EXPECT_FLOAT_EQ(StaticVariables::EnemySpeed, 0.7f) << "a reused one does not";
}

// Walks at the record's MoveSpeed (the speed factor is the boss's alone), with or without a
// body, and stops on arrival.
class Walking : public EnemyTest, public testing::WithParamInterface<bool> {};

TEST_P(Walking, WalksToItsTargetAtItsOwnSpeedAndStops) {
  const bool withBody = GetParam();
  auto physics = std::make_unique<gl::PhysicsWorld>(arena.world);
  // The player is close enough to the whole path to keep the catch-up factor out of it: even at
  // the target (10, 0) the distance is only about 11.2, below the limit of 16.
  arena.addPlayer({0, 5});
  attackPlayer& tpl = arena.enemyTemplate({.name = "Guard", .moveSpeed = 4.0f});
  if (withBody) {
    // The body and collider go on the template, so the spawned copy has them from its first step.
    tpl.gameObject().addComponent<gl::Rigidbody2D>().setFixedRotation(true);
    tpl.gameObject().addComponent<gl::CircleCollider2D>(0.4f);
  }
  attackPlayer& e = pool().Spawn(tpl, {0, 0});
  e.transform().setPosition({0, 0});
  e.targetPosition = {10, 0};
  // A new enemy sets the speed factor back to 1 when it starts. One step is run first so that the
  // 0.5 set afterwards stays in place for the measurement.
  steps(1);
  StaticVariables::EnemySpeed = 0.5f;
  const gl::Vec2 start = e.transform().position();
  steps(50);
  // 50 steps of 0.02 s at 4 units a second are 4 units. If the speed factor of 0.5 counted here,
  // the enemy would have gone only 2.
  EXPECT_NEAR(e.transform().position().x - start.x, 50 * kStep * 4.0f, 0.05f);
  EXPECT_NEAR(e.transform().position().y, 0.0f, 1e-3f);
  EXPECT_FALSE(e.InPosition);
  // Less than 6 units remain, and 300 steps would allow 24. The enemy has long arrived by the end,
  // so the second position check proves that it rests and does not jitter around the target.
  steps(300);
  EXPECT_TRUE(e.InPosition);
  EXPECT_LE(gl::distance(e.transform().position(), {10, 0}), attackPlayer::kInPositionDistance);
  const gl::Vec2 settled = e.transform().position();
  steps(30);
  EXPECT_EQ(e.transform().position(), settled);
  // The physics world is a local and is destroyed before the fixture's arena. The enemy with its
  // body and collider is removed first, while that physics world still exists.
  arena.world.destroy(e.gameObject());
  arena.frames(1);
}

INSTANTIATE_TEST_SUITE_P(Body, Walking, testing::Bool());

// Far from the player an enemy catches up five times faster.
struct CatchUpCase {
  float playerDistance;
  float factor;
};
void PrintTo(const CatchUpCase& c, std::ostream* os) {
  *os << c.playerDistance << " units away";
}
class CatchUp : public EnemyTest, public testing::WithParamInterface<CatchUpCase> {};

TEST_P(CatchUp, BeyondSixteenUnitsTheWalkIsFiveTimesFaster) {
  // The player stands on the x axis and the enemy walks up the y axis, so one step hardly changes
  // the distance between them: from 15.9 it grows to about 15.9001 and stays under the limit of
  // 16.
  arena.addPlayer({-GetParam().playerDistance, 0});
  attackPlayer& tpl = arena.enemyTemplate({.name = "Guard", .moveSpeed = 3.0f});
  attackPlayer& e = pool().Spawn(tpl, {0, 0});
  e.transform().setPosition({0, 0});
  e.targetPosition = {0, 100};
  steps(1);
  const float before = e.transform().position().y;
  // Only the second step is measured. At speed 3 it covers 3 × 0.02 = 0.06 units at normal pace
  // and 0.3 when catching up.
  steps(1);
  EXPECT_NEAR(e.transform().position().y - before, 3.0f * GetParam().factor * kStep, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Distances, CatchUp,
                         testing::Values(CatchUpCase{10.0f, 1.0f}, CatchUpCase{15.9f, 1.0f},
                                         CatchUpCase{16.5f, 5.0f}, CatchUpCase{30.0f, 5.0f}));

TEST_F(EnemyTest, WithoutAPlayerOrOnceDeadItStandsStill) {
  attackPlayer& tpl = arena.enemyTemplate({.name = "Guard"});
  attackPlayer& e = pool().Spawn(tpl, {0, 0});
  e.transform().setPosition({0, 0});
  e.targetPosition = {10, 0};
  arena.frames(30);
  EXPECT_EQ(e.transform().position(), (gl::Vec2{0, 0})) << "no player character";

  arena.addPlayer({0, 20});
  // The enemy was activated before there was a player, so it found no target then. The test has to
  // supply it by hand.
  e.Target = arena.player->gameObject();
  arena.frames(30);
  const gl::Vec2 moved = e.transform().position();
  EXPECT_GT(moved.x, 1.0f);
  arena.kill(e);
  arena.frames(30);
  EXPECT_EQ(e.transform().position(), moved);
}

TEST_F(EnemyTest, AKillingBlowRemovesItFromTheWaveOnceAndItReturnsFiveSecondsLater) {
  gravelock::WaveManager& wm = arena.standard();
  wm.SkipCountdown = true;
  ASSERT_GT(arena.runUntilSpawning(), 0);
  arena.frames(1);
  ASSERT_EQ(wm.EnemiesSpawned.size(), 1u);
  attackPlayer& e = *wm.EnemiesSpawned[0];
  // The two blows of 10 and 20 add up to exactly the enemy's health. The first must leave it in
  // the wave's list, and the second must take it out.
  e.DamagedByPlayer(10.0f, false, false);
  EXPECT_FALSE(e.Dead);
  EXPECT_EQ(wm.EnemiesSpawned.size(), 1u);
  e.DamagedByPlayer(20.0f, true, false);
  EXPECT_TRUE(e.Dead);
  EXPECT_FLOAT_EQ(e.health, 0.0f) << "health exactly 0 is a kill";
  // The list may be empty or may already hold another enemy, so the test asks only that this one
  // is no longer at its head. The size is then kept, to show that a third blow removes nobody
  // else.
  EXPECT_TRUE(wm.EnemiesSpawned.empty() || wm.EnemiesSpawned[0].get() != &e);
  const size_t left = wm.EnemiesSpawned.size();
  e.DamagedByPlayer(50.0f, false, false);
  EXPECT_EQ(wm.EnemiesSpawned.size(), left);
  // The return is bracketed: the body is still active 290 frames after the kill and inactive after
  // 310. Once parked, it hangs under the pool's own transform.
  arena.frames(290);
  EXPECT_TRUE(e.gameObject().activeInHierarchy());
  arena.frames(20);
  EXPECT_FALSE(e.gameObject().activeInHierarchy());
  EXPECT_EQ(e.transform().parent(), &ObjectPool::instance(arena.world).transform());
}

// ---- Enemies laid out as the content builds them ---------------------------------------

// A record with the fields the attacks read; the deque keeps it where templates point.
struct RecordFields {
  std::string name;
  EnemyType kind = EnemyType::Normal;
  EnemyAttackType attack = EnemyAttackType::Melee;
  int damage = 10;
  float health = 30.0f;
  float attackDistance = 2.0f;
  float shootRate = 1.0f;
  // The large default keeps reloads out of every test that does not ask for one; the reload test
  // sets a clip of 1.
  int bulletsinclip = 100;
  float reloadtime = 1.0f;
  bool allowWeaponDrop = false;
};

// Adds what a complete enemy needs: templates for its projectiles, casings and drops, the child
// layout of a real one, and helpers to count what has appeared. The pointers refer to templates in
// the store, which are set up in SetUp before rig() hands them to an enemy.
struct RiggedTest : EnemyTest {
  gl::GameObject* bullet = nullptr;
  gl::GameObject* grenade = nullptr;
  gl::GameObject* casing = nullptr;
  gl::GameObject* weaponPickup = nullptr;
  gl::GameObject* droppedItem = nullptr;
  gl::GameObject* hitText = nullptr;

  void SetUp() override {
    bullet = &store().create("Bullet");
    bullet->addComponent<gl::SpriteRenderer>();
    bullet->addComponent<EnemyBullet>();
    grenade = &store().create("Grenade");
    grenade->addComponent<gl::SpriteRenderer>();
    grenade->addComponent<EnemyBullet>();
    casing = &store().create("Casing");
    casing->setTag("Casing");
    weaponPickup = &store().create("WeaponPickup");
    weaponPickup->setTag("WeaponPickup");
    droppedItem = &store().create("DroppedItem");
    droppedItem->setTag("DroppedItem");
    // The player's floating number: a text element inside.
    hitText = &store().create("HitText");
    store().createChild(*hitText, "Label").addComponent<gl::Text>();
  }

  // The hit number is taken from the player's hittext, so tests that expect one must create the
  // player through this helper and not through the arena alone.
  CharacterStats& player(gl::Vec2 at = {}) {
    arena.addPlayer(at);
    arena.player->hittext = *hitText;
    return *arena.player;
  }

  const Enemy& record(const RecordFields& fields) {
    Enemy& r = arena.records.emplace_back();
    r.name = fields.name;
    r.enemyType = fields.kind;
    r.enemyAttackType = fields.attack;
    r.Damage = fields.damage;
    r.Health = fields.health;
    r.AttackDistance = fields.attackDistance;
    r.ShootRate = fields.shootRate;
    r.bulletsinclip = fields.bulletsinclip;
    r.reloadtime = fields.reloadtime;
    r.AllowWeaponDrop = fields.allowWeaponDrop;
    r.DifficultyWeight = 1.0f;
    return r;
  }

  // The content's layout: the world canvas with the health bar first, the body under its
  // dying pivot, the aiming pivot holding the weapon with the flash and the muzzle under it.
  attackPlayer& rig(const RecordFields& fields) {
    const Enemy& r = record(fields);
    gl::GameObject& t = store().create("Enemy_" + r.name);
    t.setTag("Enemy");
    gl::GameObject& canvas = store().createChild(t, "WorldCanvas");
    store().createChild(canvas, "HealthBar").addComponent<gl::ProgressBar>();
    gl::GameObject& pivot = store().createChild(t, "DyingGO");
    gl::GameObject& body = store().createChild(pivot, "Body");
    // These values differ from 0 and 1 on purpose: the body size tests can then tell scaling the
    // template's values from overwriting them.
    body.transform().setLocalPosition({0.0f, 0.5f});
    body.transform().setLocalScale({1.5f, 1.5f});
    body.addComponent<gl::SpriteRenderer>();
    gl::GameObject& aiming = store().createChild(t, "AimingGO");
    aiming.transform().setLocalPosition({0.1f, 0.2f});
    aiming.addComponent<gravelock::LookTowardsPlayer>();
    gl::GameObject& weapon = store().createChild(aiming, "Weapon");
    store().createChild(weapon, "MuzzleFlash");
    store().createChild(weapon, "Muzzle").transform().setLocalPosition({0.0f, 0.4f});
    if (fields.attack == EnemyAttackType::Melee) weapon.addComponent<gravelock::MeleeWeapon>();

    attackPlayer& e = t.addComponent<attackPlayer>();
    e.EnemyType = &r;
    e.DyingGO = pivot;
    e.ChildSprite = body;
    e.AimingGO = aiming;
    e.ChosenWeapon = weapon;
    e.Grenade = *grenade;
    auto assets = std::make_shared<attackPlayer::RecordAssets>();
    assets->bulletTemplate = *bullet;
    assets->BulletCasing = *casing;
    assets->WeaponToSpawn = *weaponPickup;
    assets->DroppedItem = *droppedItem;
    // Two different sprites, so that a random choice between looks can be observed.
    assets->EnemySprite = {std::make_shared<gl::Sprite>(), std::make_shared<gl::Sprite>()};
    assets->BulletSprite = std::make_shared<gl::Sprite>();
    e.recordAssets = assets;
    return e;
  }

  // A copy at a place of its own, told to stay there.
  attackPlayer& spawnAt(attackPlayer& tpl, gl::Vec2 at) {
    attackPlayer& e = pool().Spawn(tpl, at);
    e.transform().setPosition(at);
    e.targetPosition = at;
    return e;
  }

  // Counts objects in the world only. Templates in the store carry the same tags and are not
  // included, so the result is 0 until something has been dropped or ejected.
  int active(std::string_view tag) {
    std::vector<gl::GameObject*> found;
    world().findAllWithTag(tag, found);
    return static_cast<int>(found.size());
  }
  // Bullets and grenades both carry an EnemyBullet, so this finds either kind; its Grenade flag
  // tells them apart.
  std::vector<EnemyBullet*> projectiles() {
    std::vector<EnemyBullet*> found;
    world().findObjectsOfType(found);
    return found;
  }
};

// A swing draws the next wait afresh and starts the timer again.
struct SwingWatch {
  std::vector<double> at;
  float lastWait = 0.0f;
  // Must be called after every step. A swing is recognised by a changed wait, and both the enemy's
  // wait and lastWait start at 0, so nothing is recorded before the first real swing.
  void look(const attackPlayer& e, double now) {
    if (e.RandomSwingTime != lastWait) {
      at.push_back(now);
      lastWait = e.RandomSwingTime;
      EXPECT_EQ(e.shootTime, 0.0f);
    }
  }
};

struct SwingCase {
  const char* name;
  EnemyType kind;
  float playerDistance;
  bool swings;
};
void PrintTo(const SwingCase& c, std::ostream* os) {
  *os << c.name << " at " << c.playerDistance;
}
class Swings : public RiggedTest, public testing::WithParamInterface<SwingCase> {};

TEST_P(Swings, TheFirstComesAtOnceInReachAndTheRestEvery1_6To2_5Seconds) {
  const SwingCase& c = GetParam();
  player({0, 0});
  attackPlayer& tpl = rig({.name = c.name, .kind = c.kind, .attackDistance = 1.0f});
  attackPlayer& e = spawnAt(tpl, {c.playerDistance, 0});
  SwingWatch watch;
  const double start = now();
  // 1000 steps are 20 s. Even if every wait were the longest, 2.5 s plus a step, there would be
  // eight swings, so asking for at least six leaves room.
  for (int i = 0; i < 1000; ++i) {
    steps(1);
    watch.look(e, now());
  }
  if (!c.swings) {
    EXPECT_TRUE(watch.at.empty());
    return;
  }
  ASSERT_GE(watch.at.size(), 6u);
  EXPECT_NEAR(watch.at[0] - start, kStep, 1e-6) << "the wait starts at 0: the first step swings";
  for (size_t k = 1; k < watch.at.size(); ++k) {
    const double gap = watch.at[k] - watch.at[k - 1];
    EXPECT_GE(gap, attackPlayer::kSwingIntervalMin - 1e-6);
    // A swing can only happen on a step, so it may come up to one step later than the wait that
    // was drawn. The lower limit needs no such allowance.
    EXPECT_LE(gap, attackPlayer::kSwingIntervalMax + kStep + 1e-6);
  }
}

// All four cases have an attack distance of 1. The guard swings at 1.5 units and not at 3, while
// the zombie swings even at 12: distance does not hold it back.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Swings,
    testing::Values(SwingCase{"StandardGuardMelee", EnemyType::Normal, 1.5f, true},
                    SwingCase{"StandardGuardMelee", EnemyType::Normal, 3.0f, false},
                    SwingCase{"Zombie", EnemyType::Zombie, 1.5f, true},
                    SwingCase{"Zombie", EnemyType::Zombie, 12.0f, true}));

TEST_F(RiggedTest, AMeleeEnemySwingsOnlyOnceItComesWithinReach) {
  player({0, 0});
  attackPlayer& tpl = rig({.name = "Riot", .attackDistance = 1.0f});
  attackPlayer& e = spawnAt(tpl, {6, 0});
  e.targetPosition = {1, 0};
  SwingWatch watch;
  double arrivedInReach = -1.0;
  for (int i = 0; i < 200 && watch.at.empty(); ++i) {
    steps(1);
    // Both times are read after the same step, so they can be compared for equality: the swing
    // must come on the very step that first brings the enemy to 2.1 units or less, not one later.
    if (arrivedInReach < 0 && e.transform().position().x <= 2.1f) arrivedInReach = now();
    watch.look(e, now());
  }
  ASSERT_EQ(watch.at.size(), 1u);
  EXPECT_DOUBLE_EQ(watch.at[0], arrivedInReach);
}

// What one volley of each routed name fires: projectiles, the damage they carry, casings.
struct VolleyCase {
  const char* name;
  EnemyType kind;
  int projectiles;
  bool grenade;
  int casings;
};
void PrintTo(const VolleyCase& c, std::ostream* os) {
  *os << c.name;
}
class Volley : public RiggedTest, public testing::WithParamInterface<VolleyCase> {};

// The enemy stands 4 units away with an attack distance of 6, so it is in reach from the first
// step and the shoot timer alone decides when it fires.
TEST_P(Volley, FiresWhatItsNameRoutesAndCountsOneVolley) {
  const VolleyCase& c = GetParam();
  player({0, 0});
  attackPlayer& tpl = rig({.name = c.name,
                           .kind = c.kind,
                           .attack = EnemyAttackType::Gun,
                           .damage = 5,
                           .attackDistance = 6.0f,
                           .shootRate = 0.5f});
  attackPlayer& e = spawnAt(tpl, {4, 0});
  // Base 5 can only roll to 10. Each projectile must carry that full amount, so the five pellets
  // of a shotgun do not share it between them.
  const float rolled = e.Damage;
  int stepsTaken = 0;
  // bulletsused goes up once for a volley, however many projectiles that has, and even when the
  // name fires nothing. The limit of 100 ends the loop if no volley comes.
  while (e.bulletsused == 0 && stepsTaken < 100) {
    steps(1);
    ++stepsTaken;
  }
  EXPECT_EQ(stepsTaken, 25) << "0.5 s of steps in reach";
  EXPECT_EQ(e.shootTime, 0.0f);
  std::vector<EnemyBullet*> shot = projectiles();
  EXPECT_EQ(static_cast<int>(shot.size()), c.projectiles);
  for (const EnemyBullet* p : shot) {
    EXPECT_EQ(p->Grenade, c.grenade);
    EXPECT_FLOAT_EQ(p->Damage, rolled);
  }
  EXPECT_EQ(active("Casing"), c.casings);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, Volley,
    testing::Values(VolleyCase{"StandardGuard", EnemyType::Normal, 1, false, 1},
                    VolleyCase{"Sniper", EnemyType::Normal, 1, false, 1},
                    VolleyCase{"Warden", EnemyType::Boss, 1, false, 1},
                    VolleyCase{"Captain", EnemyType::Normal, 5, false, 1},
                    VolleyCase{"SwatDemolition", EnemyType::Demolition, 1, true, 0},
                    // A gun record the routing does not know: a volley counted, nothing fired.
                    VolleyCase{"Unrouted", EnemyType::Normal, 0, false, 0}));

TEST_F(RiggedTest, ShotgunPelletsFanOutFrom150To210DegreesOffTheAim) {
  player({0, 0});
  attackPlayer& tpl =
      rig({.name = "Captain", .attack = EnemyAttackType::Gun, .attackDistance = 6.0f});
  attackPlayer& e = spawnAt(tpl, {4, 0});
  const float aim = e.AimingGO->transform().rotation();
  // The attack is called directly, without a step, so the aim read just before is still the one
  // the pellets are turned from.
  e.ShotgunAttack();
  std::multiset<int> turns;
  for (const EnemyBullet* p : projectiles())
    turns.insert(
        static_cast<int>(std::lround(std::remainder(p->transform().rotation() - aim, 360.0f))));
  // The pellets are 15 degrees apart. Remainder folds the turns into the range from -180 to 180,
  // so 195 appears as -165 and 210 as -150. A multiset keeps equal turns apart, so it also proves
  // that there are exactly five.
  EXPECT_EQ(turns, (std::multiset<int>{150, 165, 180, -165, -150}));
}

TEST_F(RiggedTest, TheMachineGunBurstIsThreeShotsCarryingTheBaseDamageCountedOnce) {
  player({0, 0});
  attackPlayer& tpl = rig({.name = "Swat",
                           .attack = EnemyAttackType::Gun,
                           .damage = 5,
                           .attackDistance = 6.0f,
                           .shootRate = 5.0f});
  attackPlayer& e = spawnAt(tpl, {4, 0});
  EXPECT_FLOAT_EQ(e.Damage, 10.0f) << "the rolled damage of base 5";
  // 5 s of shoot rate are 250 steps, and one more is run as a margin. By then the burst has begun
  // and is already counted, but its three shots are still to come.
  steps(251);
  EXPECT_EQ(e.bulletsused, 1);
  EXPECT_TRUE(e.shootBurst);
  std::vector<double> shots;
  std::vector<float> carried;
  for (int i = 0; i < 30; ++i) {
    const size_t before = projectiles().size();
    steps(1);
    // Named with an underscore so that it does not hide the fixture's now(), which is called two
    // lines further down.
    std::vector<EnemyBullet*> now_ = projectiles();
    if (now_.size() > before) {
      shots.push_back(now());
      for (const EnemyBullet* p : now_)
        carried.push_back(p->Damage);
    }
  }
  ASSERT_EQ(shots.size(), 3u);
  // Shots can only fall on steps of 0.02 s, so the tolerance is one step and a little more. The 30
  // steps watched are 0.6 s, far too short for the next volley to add shots.
  EXPECT_NEAR(shots[1] - shots[0], 0.1, 0.021);
  EXPECT_NEAR(shots[2] - shots[1], 0.1, 0.021);
  for (float d : carried)
    EXPECT_FLOAT_EQ(d, 5.0f);
  EXPECT_FALSE(e.shootBurst);
  EXPECT_EQ(e.bulletsused, 1);
}

TEST_F(RiggedTest, AReloadHoldsFireForItsTimeAndAbandonedInThePoolItDoesNotHoldItForGood) {
  player({0, 0});
  attackPlayer& tpl = rig({.name = "StandardGuard",
                           .attack = EnemyAttackType::Gun,
                           .attackDistance = 6.0f,
                           .shootRate = 0.2f,
                           .bulletsinclip = 1,
                           .reloadtime = 100.0f});
  attackPlayer& e = spawnAt(tpl, {4, 0});
  // The wait of 0.2 s is 10 steps, so 12 are enough for one volley. It empties the clip, which
  // puts the count back to 0 and starts the reload.
  steps(12);
  EXPECT_EQ(e.bulletsused, 0) << "the clip of one is spent: a reload started";
  EXPECT_TRUE(e.reload);
  steps(50);
  EXPECT_TRUE(e.reload);
  EXPECT_EQ(e.bulletsused, 0) << "no volley while reloading";

  // Put away mid-reload and taken out again.
  pool().Recycle(e);
  // Only about 1.3 s of the 100 s reload have passed when the enemy is taken out again. If reload
  // is false then, it was cleared by the new life and did not simply run out.
  steps(5);
  attackPlayer& again = spawnAt(tpl, {4, 0});
  ASSERT_EQ(&again, &e);
  EXPECT_FALSE(again.reload);
  const size_t before = projectiles().size();
  steps(11);
  EXPECT_GT(projectiles().size(), before) << "it fires again";
}

TEST_F(RiggedTest, WhilePausedItNeitherWalksNorAttacks) {
  player({0, 0});
  attackPlayer& tpl = rig({.name = "Riot", .attackDistance = 1.0f});
  // At 1.5 units the enemy is within reach and would swing on its first step, and its target lies
  // 3 units away. Only the pause can keep it still for the 100 steps.
  attackPlayer& e = spawnAt(tpl, {1.5f, 0});
  e.targetPosition = {1.5f, 3.0f};
  gravelock::PauseMenu::isPaused = true;
  steps(100);
  EXPECT_EQ(e.transform().position(), (gl::Vec2{1.5f, 0}));
  // A drawn wait is at least 1.6 s, so a value of 0 means that no swing has taken place.
  EXPECT_EQ(e.RandomSwingTime, 0.0f) << "no swing";
  gravelock::PauseMenu::isPaused = false;
  steps(1);
  EXPECT_GT(e.RandomSwingTime, 0.0f);
  EXPECT_GT(e.transform().position().y, 0.0f);
}

// The walk check looks behind the enemy, away from the player: a wall there stops the walk,
// anything else leaves it as it was, nothing at all lets it walk.
struct ObstacleCase {
  const char* behind;  // tag of what stands 3 units behind; "" for nothing
  bool walking;
};
void PrintTo(const ObstacleCase& c, std::ostream* os) {
  *os << (*c.behind ? c.behind : "nothing") << " behind";
}
class Obstacle : public RiggedTest, public testing::WithParamInterface<ObstacleCase> {};

TEST_P(Obstacle, DecidesTheWalkOncePerLeg) {
  auto physics = std::make_unique<gl::PhysicsWorld>(world());
  player({0, 0});
  attackPlayer& tpl = rig({.name = "Riot"});
  gl::AnimatorControllerDef def;
  def.name = "Body";
  def.parameters = {{"Walk", gl::AnimatorParameterType::Bool}};
  def.states = {{"Idle", {}, 1.0f}};
  // The animator goes on the body sprite of the template; the copy must find it there when it
  // spawns, which the check on anim confirms below.
  tpl.ChildSprite->addComponent<gl::Animator>(gl::AnimatorController::create(def));
  tpl.ObstacleLayer = gl::PhysicsLayers::bit(3);
  if (*GetParam().behind) {
    gl::GameObject& wall = world().createObject("Wall");
    wall.setTag(GetParam().behind);
    // The layer is the same for each tag, so the obstacle is found in either case and its tag
    // alone decides.
    wall.setLayer(3);
    wall.transform().setPosition({9, 0});
    wall.addComponent<gl::BoxCollider2D>(gl::Vec2{1, 10});
  }
  attackPlayer& e = spawnAt(tpl, {6, 0});
  e.targetPosition = {6, 4};
  ASSERT_TRUE(e.anim);
  // Starting from true separates the cases: a wall has to turn the flag off actively, while for a
  // door it is left alone and so stays true.
  e.anim->setBool("Walk", true);  // as a previous leg may have left it
  steps(1);
  EXPECT_TRUE(e.trigAnim);
  EXPECT_EQ(e.anim->getBool("Walk"), GetParam().walking);
  steps(200);
  // Walk drives only the animation. The enemy reaches its target in all three cases, even where a
  // wall behind it has switched the flag off.
  EXPECT_TRUE(e.InPosition);
  EXPECT_FALSE(e.anim->getBool("Walk")) << "arrived";
  world().destroy(e.gameObject());
  steps(1);
}

INSTANTIATE_TEST_SUITE_P(Behind, Obstacle,
                         testing::Values(ObstacleCase{"", true}, ObstacleCase{"Wall", false},
                                         ObstacleCase{"Door", true}));

TEST_F(RiggedTest, DeathMakesTheBodyKinematicAndTheNextLifeGetsTheTemplatesBodyBack) {
  auto physics = std::make_unique<gl::PhysicsWorld>(world());
  player({0, 0});
  attackPlayer& tpl = rig({.name = "Guard"});
  tpl.gameObject().addComponent<gl::Rigidbody2D>();
  tpl.gameObject().addComponent<gl::CircleCollider2D>(0.4f);
  attackPlayer& e = spawnAt(tpl, {5, 0});
  steps(1);
  e.DamagedByPlayer(1e6f, false, false);
  // A dead body is no longer pushed and its collider is off. Both must be undone at the next
  // spawn, or the reused enemy would pass through everything.
  EXPECT_TRUE(e.rg2d->isKinematic());
  EXPECT_FALSE(e.Col->enabled());
  pool().Recycle(e);
  attackPlayer& again = spawnAt(tpl, {5, 0});
  ASSERT_EQ(&again, &e);
  EXPECT_FALSE(again.rg2d->isKinematic()) << "pushed by the crowd and stopped by walls again";
  EXPECT_TRUE(again.Col->enabled());
  world().destroy(again.gameObject());
  steps(1);
}

// ---- Hit numbers -----------------------------------------------------------------------------

struct HitCase {
  float damage;
  bool crit;
  bool boost;
  const char* text;
  gl::Color colour;
};
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.damage << (c.crit ? " critical" : "") << (c.boost ? " boosted" : "");
}
class HitNumber : public RiggedTest, public testing::WithParamInterface<HitCase> {};

// The canvas is looked up on the first hit and used from the second one on. The high health keeps
// every blow in the table from killing the enemy, so only the number is under test.
TEST_P(HitNumber, TheFirstHitOnANewEnemyShowsNoNumberAndLaterOnesDo) {
  const HitCase& c = GetParam();
  player({0, 0});
  attackPlayer& tpl = rig({.name = "Riot", .health = 100000.0f});
  attackPlayer& e = spawnAt(tpl, {5, 0});
  e.DamagedByPlayer(1.0f, false, false);
  std::vector<gl::Text*> texts;
  world().findObjectsOfType(texts);
  EXPECT_TRUE(texts.empty()) << "the first hit only finds the canvas";
  ASSERT_TRUE(e.WorldCanvas);
  EXPECT_EQ(e.WorldCanvas.get(), &e.transform().child(0).gameObject());

  e.DamagedByPlayer(c.damage, c.crit, c.boost);
  texts.clear();
  world().findObjectsOfType(texts);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text(), c.text);
  EXPECT_EQ(texts[0]->color, c.colour);
  // The text sits on a child of the popup, so its parent is the popup itself. That must hang under
  // the enemy's canvas at the origin, so that it moves with the enemy.
  const gl::Transform& popup = texts[0]->transform().parent()->gameObject().transform();
  EXPECT_EQ(popup.parent(), &e.WorldCanvas->transform());
  EXPECT_EQ(popup.localPosition(), (gl::Vec2{0, 0}));

  // A reused object keeps its canvas: its first hit in the new life shows.
  pool().Recycle(e);
  attackPlayer& again = spawnAt(tpl, {5, 0});
  ASSERT_EQ(&again, &e);
  again.DamagedByPlayer(c.damage, c.crit, c.boost);
  texts.clear();
  world().findObjectsOfType(texts);
  // No frame has been run since the first number appeared, so it is still there: one text from the
  // former life and one from this hit make two.
  EXPECT_EQ(texts.size(), 2u);
}

// The number shows the damage as passed in, without trailing zeros, so 100 is not written as
// 100.0. A critical hit puts its word on a line above and turns red, and this wins over the yellow
// of a boosted hit when both apply.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HitNumber,
    testing::Values(HitCase{12.5f, false, false, "12.5", gl::Color{1, 1, 1, 1}},
                    HitCase{100.0f, false, true, "100", gl::Color{1, 0.92f, 0.016f, 1}},
                    HitCase{25.0f, true, false, "CRITICAL\n 25", gl::Color{1, 0, 0, 1}},
                    HitCase{200.0f, true, true, "CRITICAL\n 200", gl::Color{1, 0, 0, 1}},
                    HitCase{1.3f, false, false, "1.3", gl::Color{1, 1, 1, 1}}));

// ---- Looks -----------------------------------------------------------------------------------

struct SizeCase {
  EnemyType kind;
  float scale;
  float raise;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << gravelock::enemyTypeName(c.kind);
}
class BodySize : public RiggedTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(BodySize, IsScaledFromTheTemplateAtEverySpawnSoReuseNeverGrowsIt) {
  const SizeCase& c = GetParam();
  player({0, 0});
  attackPlayer& tpl = rig({.name = "Big", .kind = c.kind});
  // Three lives of the same object reveal scaling that builds up. A boss body must be 1.5 × 2 = 3
  // each time; if each spawn scaled the last result, it would be 3, 6 and then 12.
  for (int life = 0; life < 3; ++life) {
    attackPlayer& e = spawnAt(tpl, {5, 0});
    const gl::Transform& body = e.ChildSprite->transform();
    EXPECT_FLOAT_EQ(body.localScale().x, 1.5f * c.scale) << "life " << life;
    EXPECT_FLOAT_EQ(body.localScale().y, 1.5f * c.scale);
    EXPECT_FLOAT_EQ(body.localPosition().y, 0.5f + c.raise);
    const gl::Transform& aim = e.AimingGO->transform();
    if (c.kind == EnemyType::Boss) {
      // The boss also has its aiming pivot changed: it is raised to 0.383 and scaled to 1.5, while
      // x keeps the template's 0.1. The other kinds keep the template's position.
      EXPECT_EQ(aim.localPosition(), (gl::Vec2{0.1f, 0.383f}));
      EXPECT_EQ(aim.localScale(), (gl::Vec2{1.5f, 1.5f}));
    } else {
      EXPECT_EQ(aim.localPosition(), (gl::Vec2{0.1f, 0.2f}));
    }
    steps(3);
    e.DamagedByPlayer(1e6f, false, false);
    // The cast drops any fraction, so two more steps make sure the corpse time is over and the
    // body has been put away. The next life then gets this same object.
    steps(static_cast<int>(attackPlayer::kCorpseSeconds / kStep) + 2);
    ASSERT_FALSE(e.gameObject().activeInHierarchy()) << "back in the pool";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BodySize,
                         testing::Values(SizeCase{EnemyType::Normal, 1.0f, 0.0f},
                                         SizeCase{EnemyType::MiniBoss, 1.2f, 0.2f},
                                         SizeCase{EnemyType::Boss, 2.0f, 0.6f}));

TEST_F(RiggedTest, EachSpawnDrawsABodyFromTheRecordsLooksAndTheDyingPivotShowsTheSame) {
  player({0, 0});
  attackPlayer& tpl = rig({.name = "Guard"});
  std::set<const gl::Sprite*> drawn;
  // With two looks equally likely, 30 spawns practically never miss one, so the drawn set can be
  // compared with the full set of the record.
  for (int n = 0; n < 30; ++n) {
    attackPlayer& e = spawnAt(tpl, {5, 0});
    const auto* body = e.ChildSprite->getComponent<gl::SpriteRenderer>();
    drawn.insert(body->sprite().get());
    // The body is the pivot's first child, so both paths lead to the same renderer. The look is
    // drawn once, and there is no second sprite to keep in step.
    EXPECT_EQ(e.DyingGO->transform().child(0).gameObject().getComponent<gl::SpriteRenderer>(),
              body);
    pool().Recycle(e);
  }
  std::set<const gl::Sprite*> looks;
  for (const auto& s : tpl.recordAssets->EnemySprite)
    looks.insert(s.get());
  EXPECT_EQ(drawn, looks);
}

// The melee weapon is set up by the routing table; the stun wand is marked exactly for its kind.
struct MuzzleCase {
  const char* name;
  EnemyType kind;
  EnemyAttackType attack;
  bool muzzle;
};
void PrintTo(const MuzzleCase& c, std::ostream* os) {
  *os << c.name;
}
class Muzzle : public RiggedTest, public testing::WithParamInterface<MuzzleCase> {};

TEST_P(Muzzle, IsTheWeaponsSecondChildUnlessTheRuleSaysNone) {
  const MuzzleCase& c = GetParam();
  player({0, 0});
  attackPlayer& tpl = rig({.name = c.name, .kind = c.kind, .attack = c.attack});
  attackPlayer& e = spawnAt(tpl, {5, 0});
  // rig() gives every weapon a flash and a muzzle, so a null ShootFrom comes from the rule and not
  // from a child that is absent.
  const gl::GameObject* expected =
      c.muzzle ? &e.ChosenWeapon->transform().child(1).gameObject() : nullptr;
  EXPECT_EQ(e.ShootFrom.get(), expected);
  // Gun enemies have no MeleeWeapon and skip this check. Of the melee kinds only StunWand may set
  // the flag, so Riot and Dog must leave it false.
  if (auto* melee = e.ChosenWeapon->getComponent<gravelock::MeleeWeapon>()) {
    EXPECT_EQ(melee->isStunWand, c.kind == EnemyType::StunWand);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rule, Muzzle,
    testing::Values(
        MuzzleCase{"StandardGuard", EnemyType::Normal, EnemyAttackType::Gun, true},
        MuzzleCase{"StandardGuardBrute", EnemyType::MiniBoss, EnemyAttackType::Gun, false},
        MuzzleCase{"SwatDemolition", EnemyType::Demolition, EnemyAttackType::Gun, false},
        MuzzleCase{"Demolisher", EnemyType::Demolition, EnemyAttackType::Gun, false},
        MuzzleCase{"RiotBrute", EnemyType::MiniBoss, EnemyAttackType::Gun, false},
        MuzzleCase{"Riot", EnemyType::Normal, EnemyAttackType::Melee, false},
        MuzzleCase{"RiotStun", EnemyType::StunWand, EnemyAttackType::Melee, false},
        MuzzleCase{"Dog", EnemyType::Dog, EnemyAttackType::Melee, false}));

// ---- Death ------------------------------------------------------------------------------------

struct WeaponDropCase {
  int chanceMax;
  bool special;
  bool drops;
};
void PrintTo(const WeaponDropCase& c, std::ostream* os) {
  *os << "1 in " << c.chanceMax << (c.special ? ", special inmate" : "");
}
class WeaponDrop : public RiggedTest, public testing::WithParamInterface<WeaponDropCase> {};

// The draw stays below WeaponChanceMax, so 2 can come up only when that is at least 3. With 1 or 2
// there is never a drop, although the record allows one.
TEST_P(WeaponDrop, NeedsTheDrawToComeOutAsTwo) {
  const WeaponDropCase& c = GetParam();
  if (c.special) arena.prefs.setInt(gravelock::PrefKeys::ORBIS_CURRENT_CHARACTER, 42);
  player({0, 0});
  attackPlayer& tpl = rig({.name = "StandardGuard", .allowWeaponDrop = true});
  tpl.WeaponChanceMax = c.chanceMax;
  steps(1);
  constexpr int kKills = 200;
  // No step is run between the kills, so the dead are not yet back in the pool and the pickups
  // have had no time to go.
  for (int n = 0; n < kKills; ++n)
    spawnAt(tpl, {5, 0}).DamagedByPlayer(1e6f, false, false);
  const int drops = active("WeaponPickup");
  if (c.drops) {
    // The limits are a third and three times the expected count, in whole numbers. For 8 the
    // expected count is 25, so between 9 and 74 drops pass.
    EXPECT_GT(drops, kKills / c.chanceMax / 3);
    EXPECT_LT(drops, kKills / c.chanceMax * 3);
  } else {
    EXPECT_EQ(drops, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, WeaponDrop,
                         testing::Values(WeaponDropCase{1, false, false},
                                         WeaponDropCase{2, false, false},
                                         WeaponDropCase{3, false, true},
                                         WeaponDropCase{8, false, true},
                                         WeaponDropCase{3, true, false}));

TEST_F(RiggedTest, TheRecordsOwnItemDropsOneInTwentyWithinTwoUnits) {
  player({0, 0});
  attackPlayer& tpl = rig({.name = "Guard"});
  constexpr int kKills = 1000;
  std::vector<gl::Vec2> where;
  for (int n = 0; n < kKills; ++n)
    spawnAt(tpl, {5, 5}).DamagedByPlayer(1e6f, false, false);
  std::vector<gl::GameObject*> items;
  world().findAllWithTag("DroppedItem", items);
  // One in twenty of 1000 kills is about 50. The limits are wide enough for ordinary chance and
  // still narrow enough to notice a clearly different rate.
  EXPECT_GT(items.size(), 25u);
  EXPECT_LT(items.size(), 80u);
  for (const gl::GameObject* item : items)
    EXPECT_LE(gl::distance(item->transform().position(), {5, 5}), 2.0f + 1e-4f);
}

struct DeathStatsCase {
  EnemyType kind;
  bool special;
  int kills, brutes, bosses;
};
void PrintTo(const DeathStatsCase& c, std::ostream* os) {
  *os << gravelock::enemyTypeName(c.kind) << (c.special ? ", special inmate" : "");
}
class DeathStats : public RiggedTest, public testing::WithParamInterface<DeathStatsCase> {};

// The run's Stats and the static totals must rise together. The totals count here although the
// test adds no StatManager. A mini-boss or boss adds to the general kills as well as to its own
// counter, and a special inmate adds to none.
TEST_P(DeathStats, CountTheKillAndItsKindUnlessTheInmateIsSpecial) {
  const DeathStatsCase& c = GetParam();
  if (c.special) arena.prefs.setInt(gravelock::PrefKeys::ORBIS_CURRENT_CHARACTER, 42);
  player({0, 0});
  attackPlayer& tpl = rig({.name = "Someone", .kind = c.kind});
  attackPlayer& e = spawnAt(tpl, {5, 0});
  steps(1);
  e.DamagedByPlayer(1e6f, false, false);
  EXPECT_EQ(Stats::Kills, c.kills);
  EXPECT_EQ(StatManager::KillsTotal, c.kills);
  EXPECT_EQ(Stats::BrutesKilled, c.brutes);
  EXPECT_EQ(StatManager::brutesKilledTotal, c.brutes);
  EXPECT_EQ(Stats::BossesKilled, c.bosses);
  EXPECT_EQ(StatManager::bossesKilledTotal, c.bosses);
  // What the death does to the body at once.
  EXPECT_TRUE(e.Dead);
  EXPECT_TRUE(e.showgrey);
  // The weapon hangs under the aiming pivot, so switching off the pivot takes the weapon away with
  // it as soon as the enemy dies.
  EXPECT_FALSE(e.AimingGO->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeathStats,
                         testing::Values(DeathStatsCase{EnemyType::Normal, false, 1, 0, 0},
                                         DeathStatsCase{EnemyType::MiniBoss, false, 1, 1, 0},
                                         DeathStatsCase{EnemyType::Boss, false, 1, 0, 1},
                                         DeathStatsCase{EnemyType::Boss, true, 0, 0, 0}));

TEST_F(RiggedTest, KillAllEnemiesKillsTheActiveOnesAndNeverParkedOrHiddenOnes) {
  WaveManager& director = world().createObject("GameManager").addComponent<WaveManager>();
  player({0, 0});
  attackPlayer& tpl = rig({.name = "Guard", .health = 50.0f});
  attackPlayer& fighting = spawnAt(tpl, {5, 0});
  attackPlayer& parked = spawnAt(tpl, {6, 0});
  attackPlayer& hidden = spawnAt(tpl, {7, 0});
  // Parked and hidden enemies are both inactive, but for different reasons: one is back in the
  // pool, the other still belongs to the fight. Their health must stay at exactly 50, so even a
  // blow that does not kill would be noticed.
  pool().Recycle(parked);
  // As the director's cap on visible enemies hides one.
  hidden.gameObject().setActive(false);
  director.KillAllEnemies();
  EXPECT_TRUE(fighting.Dead);
  EXPECT_FALSE(parked.Dead);
  EXPECT_FLOAT_EQ(parked.health, 50.0f);
  EXPECT_FALSE(hidden.Dead);
  EXPECT_FLOAT_EQ(hidden.health, 50.0f);
  EXPECT_EQ(Stats::Kills, 1);
}

TEST_F(RiggedTest, ASecondBlowOnADyingEnemyCountsNothingAndItReturnsToThePoolOnce) {
  // Set before the director is created, because it must already be in zombie mode directly after
  // addComponent.
  gravelock::UIManager::ZombieMode = true;
  WaveManager& director = world().createObject("GameManager").addComponent<WaveManager>();
  ASSERT_TRUE(director.ZombieMode);
  player({0, 0});
  gl::GameObject& manager = world().createObject("StatManager");
  StatManager& stats = manager.addComponent<StatManager>();
  attackPlayer& tpl = rig({.name = "Zombie", .kind = EnemyType::Zombie});
  attackPlayer& e = spawnAt(tpl, {5, 0});
  steps(1);
  e.DamagedByPlayer(1e6f, false, false);
  ASSERT_TRUE(e.Dead);
  // The kill-all, or a blast on another collider, reaches the body again.
  e.DamagedByPlayer(1e6f, false, false);
  director.KillAllEnemies();
  EXPECT_EQ(Stats::Kills, 1);
  EXPECT_EQ(StatManager::KillsTotal, 1);
  EXPECT_EQ(stats.ZombieKills, 1);
  EXPECT_EQ(StatManager::zombiesKilledTotal, 1);
  // The zombie count is in the store straight after the kill, although this test never calls
  // SaveTotals.
  EXPECT_EQ(arena.prefs.getInt(gravelock::PrefKeys::ZombiesKilled), 1);

  steps(static_cast<int>(attackPlayer::kCorpseSeconds / kStep) + 2);
  ASSERT_FALSE(e.gameObject().activeInHierarchy());
  EXPECT_EQ(pool().Count(tpl), 1) << "parked once, not once per blow";
  attackPlayer& a = spawnAt(tpl, {5, 0});
  attackPlayer& b = spawnAt(tpl, {5, 0});
  // If the body had been parked twice, the pool could hand the same object to both spawns, and two
  // enemies would share one body.
  EXPECT_NE(&a, &b);
}

}  // namespace
}  // namespace gltest
