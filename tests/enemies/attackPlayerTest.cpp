#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "core/StaticVariables.h"
#include "enemies/attackPlayer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "waves/TinyArena.h"

namespace gltest {
namespace {

using gravelock::attackPlayer;
using gravelock::ObjectPool;
using gravelock::StaticVariables;
using gravelock::WaveManager;

struct EnemyTest : testing::Test {
  TinyArena arena;
  ObjectPool& pool() { return ObjectPool::instance(arena.world); }
};

TEST_F(EnemyTest, EachActivationTakesTheRecordsValuesUnderTheMultipliers) {
  arena.addPlayer();
  attackPlayer& tpl = arena.enemyTemplate({.name = "Guard", .health = 40, .damage = 10});
  WaveManager::HealthMultiplier = 1.5f;
  attackPlayer& enemy = pool().Spawn(tpl, {0, 0});
  EXPECT_FLOAT_EQ(enemy.health, 60.0f);
  EXPECT_TRUE(enemy.Damage == 19.0f || enemy.Damage == 20.0f) << enemy.Damage;
  EXPECT_EQ(enemy.Target.get(), &arena.player->gameObject());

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
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << "base " << c.base << " x" << c.multiplier;
}
class SpawnDamage : public EnemyTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(SpawnDamage, IsRolledFromTheBaseAndTheMultiplier) {
  attackPlayer& tpl = arena.enemyTemplate({.name = "Guard", .damage = GetParam().base});
  WaveManager::DamageMultiplier = GetParam().multiplier;
  std::set<float> seen;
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

TEST_F(EnemyTest, ANewEnemyPutsTheSpeedFactorBackToOne) {
  attackPlayer& tpl = arena.enemyTemplate({.name = "Guard"});
  StaticVariables::EnemySpeed = 0.0f;
  attackPlayer& e = pool().Spawn(tpl, {0, 0});
  arena.frames(1);
  EXPECT_FLOAT_EQ(StaticVariables::EnemySpeed, 1.0f);
  StaticVariables::EnemySpeed = 0.7f;
  pool().Recycle(e);
  pool().Spawn(tpl, {0, 0});
  arena.frames(1);
  EXPECT_FLOAT_EQ(StaticVariables::EnemySpeed, 0.7f) << "a reused one does not";
}

// Walks at MoveSpeed × EnemySpeed, by its body when it has one, and stops on arrival.
class Walking : public EnemyTest, public testing::WithParamInterface<bool> {};

TEST_P(Walking, WalksToItsTargetAtItsSpeedTimesTheFactorAndStops) {
  const bool withBody = GetParam();
  auto physics = std::make_unique<gl::PhysicsWorld>(arena.world);
  arena.addPlayer({0, 50});
  attackPlayer& tpl = arena.enemyTemplate({.name = "Guard", .moveSpeed = 4.0f});
  if (withBody) {
    tpl.gameObject().addComponent<gl::Rigidbody2D>().setFixedRotation(true);
    tpl.gameObject().addComponent<gl::CircleCollider2D>(0.4f);
  }
  attackPlayer& e = pool().Spawn(tpl, {0, 0});
  e.transform().setPosition({0, 0});
  e.targetPosition = {10, 0};
  arena.frames(1);  // the first frame puts the factor to 1
  StaticVariables::EnemySpeed = 0.5f;
  const int64_t stepsBefore = arena.world.time().fixedStepCount;
  arena.frames(60);
  const auto steps = static_cast<float>(arena.world.time().fixedStepCount - stepsBefore);
  EXPECT_NEAR(e.transform().position().x, steps * 0.02f * 4.0f * 0.5f, 0.05f);
  EXPECT_NEAR(e.transform().position().y, 0.0f, 1e-3f);
  EXPECT_FALSE(e.InPosition);
  arena.frames(600);
  EXPECT_TRUE(e.InPosition);
  EXPECT_LE(gl::distance(e.transform().position(), {10, 0}), attackPlayer::kInPositionDistance);
  const gl::Vec2 settled = e.transform().position();
  arena.frames(30);
  EXPECT_EQ(e.transform().position(), settled);
  arena.world.destroy(e.gameObject());
  arena.frames(1);
}

INSTANTIATE_TEST_SUITE_P(Body, Walking, testing::Bool());

TEST_F(EnemyTest, WithoutAPlayerOrOnceDeadItStandsStill) {
  attackPlayer& tpl = arena.enemyTemplate({.name = "Guard"});
  attackPlayer& e = pool().Spawn(tpl, {0, 0});
  e.transform().setPosition({0, 0});
  e.targetPosition = {10, 0};
  arena.frames(30);
  EXPECT_EQ(e.transform().position(), (gl::Vec2{0, 0})) << "no player character";

  arena.addPlayer({0, 20});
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
  e.DamagedByPlayer(10.0f, false, false);
  EXPECT_FALSE(e.Dead);
  EXPECT_EQ(wm.EnemiesSpawned.size(), 1u);
  e.DamagedByPlayer(20.0f, true, false);
  EXPECT_TRUE(e.Dead);
  EXPECT_FLOAT_EQ(e.health, 0.0f) << "health exactly 0 is a kill";
  EXPECT_TRUE(wm.EnemiesSpawned.empty() || wm.EnemiesSpawned[0].get() != &e);
  const size_t left = wm.EnemiesSpawned.size();
  e.DamagedByPlayer(50.0f, false, false);
  EXPECT_EQ(wm.EnemiesSpawned.size(), left);
  arena.frames(290);
  EXPECT_TRUE(e.gameObject().activeInHierarchy());
  arena.frames(20);
  EXPECT_FALSE(e.gameObject().activeInHierarchy());
  EXPECT_EQ(e.transform().parent(), &ObjectPool::instance(arena.world).transform());
}

}  // namespace
}  // namespace gltest
