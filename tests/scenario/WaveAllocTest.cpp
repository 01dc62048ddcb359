// A wave in steady state allocates nothing: enemies die, go back to the pool and come out
// again, and the director, the HUD and the enemies reuse what they have.
#include <gtest/gtest.h>

#include "ContentArena.h"
#include "support/CountingNew.h"

namespace gltest {
namespace {

TEST(WaveAlloc, ALongZombieWaveInSteadyStateAllocatesNothing) {
  // Kills every quarter second against a cap of six, in a wave long enough to outlast the run.
  ContentArena a({.seed = 1,
                  .zombie = true,
                  .maxEnemiesOnScreen = 6,
                  .skipCountdown = true,
                  .spawnCount = 400,
                  .reaperInterval = 0.25f});
  // Deaths drop pickups at random, so a kind may first drop late in the run: a first copy,
  // not a steady state. Park a few copies of every pickup first, as warm-up.
  std::vector<gl::GameObject*> parked;
  for (const std::string& name : a.content.Items)
    for (int n = 0; n < 4; ++n)
      parked.push_back(&gravelock::ObjectPool::instance(a.arena.world)
                            .Spawn(*a.arena.world.templates().find(name), gl::Vec2{}));
  for (gl::GameObject* item : parked)
    gravelock::ObjectPool::instance(a.arena.world).Recycle(*item);
  // Warm-up: the first corpses return to the pool after five seconds; from then on every
  // spawn can reuse one.
  a.frames(40 * 60);
  const int spawnedBefore = a.director->spawnCount;
  const size_t objectsBefore = a.arena.world.objectCount();
  const size_t before = allocationCount();
  a.frames(20 * 60);
  const size_t allocations = allocationCount() - before;
  EXPECT_GT(a.director->spawnCount - spawnedBefore, 60) << "the wave kept going";
  EXPECT_TRUE(a.director->spawn);
  EXPECT_EQ(a.arena.world.objectCount(), objectsBefore) << "every spawn reused a copy";
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace gltest
