/*
 * Changes the class-level fields of the wave, item, achievement and player classes, calls
 * resetStaticState once and compares them with their starting values. One frame runs first with a
 * director, a player, a chooser and an item spawner in the world, so that the class-level
 * references are filled before the reset. The values then written all differ from the expected
 * ones, so a field the reset forgets keeps its odd value and fails the test.
 */
#include <gtest/gtest.h>

#include "TinyArena.h"
#include "records/AchievementHandler.h"
#include "records/AchievementManager.h"
#include "waves/ChosenWaveHandler.h"
#include "waves/ItemSpawner.h"

namespace gltest {
namespace {

using namespace gravelock;

// Every class-level field of the wave, item, achievement and player classes goes back to its
// process-start value, so no test (and no new run) inherits another's state.
TEST(StaticReset, PutsEveryClassLevelFieldBackToItsStartingValue) {
  TinyArena arena;
  WaveManager& wm = arena.standard();
  arena.world.createObject("Chooser").addComponent<ChosenWaveHandler>();
  arena.world.createObject("Spawner").addComponent<ItemSpawner>();
  arena.frames(1);
  // The later check that these four are empty proves something only if they were set before, so
  // the test stops here when one is not.
  ASSERT_TRUE(WaveManager::WM && ItemSpawner::i && ChosenWaveHandler::instance &&
              CharacterStats::CS);
  (void)wm;
  WaveManager::ScoreTotal = 5;
  WaveManager::WaveComplete = true;
  WaveManager::SpawnBrute = true;
  WaveManager::DamageMultiplier = 2;
  WaveManager::HealthMultiplier = 3;
  WaveManager::ScoreMultiplier = 4;
  UIManager::ZombieMode = true;
  ItemSpawner::ItemAmount = 3;
  ItemSpawner::ItemsStatic.push_back({});
  ItemSpawner::toldTooFewItems = ItemSpawner::toldNoSpawnPlaces = true;
  CharacterStats::CharacterSpriteID = 41;
  CharacterStats::Score = CharacterStats::Combo = CharacterStats::WeaponID = 7;
  CharacterStats::allowMovement = CharacterStats::flipped = true;
  CharacterStats::timeplayed = 9;
  CharacterStats::ScoringSceneLevelToLoad = "Area2";
  CharacterStats::GamesPlayed = 4;
  AchievementManager::Achievements[5] = 1;
  AchievementHandler::completedallgameID[1] = 1;

  resetStaticState();
  // The arena and its objects still exist at this point, so the references are empty because of
  // the reset and not because their targets went away.
  EXPECT_FALSE(WaveManager::WM || ItemSpawner::i || ChosenWaveHandler::instance ||
               CharacterStats::CS);
  EXPECT_EQ(WaveManager::ScoreTotal, 0);
  EXPECT_FALSE(WaveManager::WaveComplete || WaveManager::SpawnBrute || UIManager::ZombieMode);
  // The multipliers go back to 1, which leaves a product unchanged, while the counters go back to
  // 0.
  EXPECT_EQ(WaveManager::DamageMultiplier, 1.0f);
  EXPECT_EQ(WaveManager::HealthMultiplier, 1.0f);
  EXPECT_EQ(WaveManager::ScoreMultiplier, 1.0f);
  EXPECT_EQ(ItemSpawner::ItemAmount, 0);
  EXPECT_TRUE(ItemSpawner::ItemsStatic.empty());
  EXPECT_FALSE(ItemSpawner::toldTooFewItems || ItemSpawner::toldNoSpawnPlaces);
  EXPECT_EQ(CharacterStats::CharacterSpriteID + CharacterStats::Score + CharacterStats::Combo +
                CharacterStats::WeaponID + CharacterStats::GamesPlayed,
            0);
  EXPECT_FALSE(CharacterStats::allowMovement || CharacterStats::flipped);
  EXPECT_EQ(CharacterStats::timeplayed, 0.0f);
  EXPECT_TRUE(CharacterStats::ScoringSceneLevelToLoad.empty());
  EXPECT_EQ(AchievementHandler::SumArray(AchievementManager::Achievements), 0);
  EXPECT_EQ(AchievementHandler::SumArray(AchievementHandler::completedallgameID), 0);
}

}  // namespace
}  // namespace gltest
