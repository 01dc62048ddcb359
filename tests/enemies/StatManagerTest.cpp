// The statistics manager: one for the run, loaded from the store, kept across scene loads.
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "records/StatManager.h"
#include "waves/TinyArena.h"

namespace gltest {
namespace {

using gravelock::StatManager;
namespace keys = gravelock::PrefKeys;

TEST(StatManagerTest, ReadsTheStoredTotalsAndZombieKillsWhenCreated) {
  TinyArena arena;
  arena.prefs.setInt(keys::ZombiesKilled, 7);
  arena.prefs.setInt(keys::KillsTotal, 120);
  arena.prefs.setInt(keys::brutesKilledTotal, 3);
  arena.prefs.setInt(keys::bossesKilledTotal, 2);
  arena.prefs.setInt(keys::zombiesKilledTotal, 9);
  arena.prefs.setInt(keys::criticalsTotal, 11);
  arena.prefs.setInt(keys::RoomsHighscore, 14);
  // The store is filled before the component is added, because the values are expected straight
  // after addComponent, with no frame run in between.
  StatManager& manager = arena.world.createObject("StatManager").addComponent<StatManager>();
  EXPECT_EQ(StatManager::Instance.get(), &manager);
  EXPECT_EQ(manager.ZombieKills, 7);
  // WavesCleared is read from the RoomsHighscore entry, so it starts at the stored 14 and not at
  // zero.
  EXPECT_EQ(manager.WavesCleared, 14);
  EXPECT_EQ(StatManager::KillsTotal, 120);
  EXPECT_EQ(StatManager::brutesKilledTotal, 3);
  EXPECT_EQ(StatManager::bossesKilledTotal, 2);
  EXPECT_EQ(StatManager::zombiesKilledTotal, 9);
  EXPECT_EQ(StatManager::criticalsTotal, 11);

  // The totals are static, and a change stays in memory until SaveTotals writes it: the store
  // holds 120 up to the call and 130 after it.
  StatManager::KillsTotal = 130;
  manager.SaveTotals();
  EXPECT_EQ(arena.prefs.getInt(keys::KillsTotal), 130);
}

TEST(StatManagerTest, SurvivesASceneLoadAndALaterOneGivesWayReadingTheStoreAgain) {
  TinyArena arena;
  arena.world.scenes().registerScene(
      "Other", [](gl::World& w) { w.createObject("StatManager").addComponent<StatManager>(); });
  StatManager& first = arena.world.createObject("StatManager").addComponent<StatManager>();
  StatManager::KillsTotal = 5;  // raised since the last save: dropped by the next load
  arena.prefs.setInt(keys::KillsTotal, 3);
  arena.world.scenes().loadSceneNow("Other");
  // The loaded scene brings a manager of its own. The first one stays the instance, and the two
  // frames leave time for the later one to go before the managers are counted.
  arena.frames(2);
  ASSERT_TRUE(StatManager::Instance);
  EXPECT_EQ(StatManager::Instance.get(), &first);
  std::vector<StatManager*> managers;
  arena.world.findObjectsOfType(managers);
  EXPECT_EQ(managers.size(), 1u);
  EXPECT_EQ(StatManager::KillsTotal, 3);
}

}  // namespace
}  // namespace gltest
