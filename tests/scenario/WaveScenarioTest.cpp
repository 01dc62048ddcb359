// Whole arena runs, headless, of the frames and seed the command line's `--summary` reports on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentArena.h"
#include "waves/WaveSummary.h"

namespace gltest {
namespace {

using nlohmann::json;

// At 60 frames a second this is 25 s of game time, the figure the riot test expects as gameTime.
// The other tests lean on its length too: a riot run has to spend its spawn budget within it, and
// a zombie run has to finish its first wave.
constexpr int kRunFrames = 1500;

// The summary is taken as json while the arena still exists, because the arena, with its world and
// director, is destroyed on return. The director's spawn flag is read at the same moment.
json run(const ArenaOptions& options, int frames = kRunFrames) {
  ContentArena a(options);
  a.frames(frames);
  json summary = gravelock::waveSummary(a.arena.world);
  summary["spawning"] = a.director->spawn;
  return summary;
}

TEST(WaveScenario, ARiotRunSpawnsTheFirstWaveUntilTheBudgetIsSpent) {
  ContentArena a({.seed = 1});
  a.frames(kRunFrames);
  const json s = gravelock::waveSummary(a.arena.world);
  EXPECT_EQ(s["scene"], "Arena");
  EXPECT_EQ(s["mode"], "riot");
  EXPECT_EQ(s["frames"], kRunFrames);
  EXPECT_NEAR(s["gameTime"].get<double>(), kRunFrames / 60.0, 1e-3);
  EXPECT_EQ(s["wave"], 1);
  EXPECT_EQ(s["spawnLimit"], 15);
  // Read from the level's content rather than written as a number, so a change to the level's
  // budget carries into the checks below.
  const int budget = a.content.level.waveManager.maxEnemyDifficultyWeight;
  // The total may pass the budget, since the spawn that reaches it counts in full. With a budget
  // of 20 and 19 used, an enemy of weight 3 gives 22, and spawning stops there.
  EXPECT_GE(s["weightUsed"].get<int>(), budget);
  EXPECT_FALSE(a.director->spawn);
  EXPECT_GT(s["enemiesSpawned"].get<int>(), 0);
  EXPECT_EQ(s["enemiesAlive"], s["enemiesSpawned"]) << "no one fights back yet";
  EXPECT_EQ(s["maxEnemiesAliveSeen"], s["enemiesSpawned"]);
  EXPECT_EQ(s["healthMultiplier"], 1.0);
  EXPECT_EQ(s["damageMultiplier"], 1.0);
  EXPECT_EQ(s["scoreMultiplier"], 1.0);
  EXPECT_EQ(s["itemAmount"], 0);
  // The last spawn took the weight to the budget; one fewer would not have reached it.
  int last = 0;
  for (const auto& e : a.director->EnemiesSpawned)
    last = static_cast<int>(e->EnemyType->DifficultyWeight);
  // Together with the check above this pins the stopping point: in the same example 22 - 3 = 19 is
  // below 20, so the last enemy was still due.
  EXPECT_LT(s["weightUsed"].get<int>() - last, budget);
  // Beyond the cap on visible enemies the rest wait hidden.
  int visible = 0;
  for (const auto& e : a.director->EnemiesSpawned)
    if (e->gameObject().activeInHierarchy()) ++visible;
  // One more than the cap may show: with a cap of 10 and 15 alive, 11 are visible and 4 hidden.
  // With fewer alive than that, all of them show.
  EXPECT_EQ(visible, std::min(a.director->MaxEnemiesOnScreen + 1, s["enemiesAlive"].get<int>()));
}

struct ZombieCase {
  int maxOnScreen;  // -1: the level's
};
void PrintTo(const ZombieCase& c, std::ostream* os) {
  *os << "cap " << c.maxOnScreen;
}
class ZombieScenario : public testing::TestWithParam<ZombieCase> {};

TEST_P(ZombieScenario, TheFirstWaveIsTenAndTheCapIsNeverPassed) {
  ContentArena a({.seed = 1,
                  .zombie = true,
                  .maxEnemiesOnScreen = GetParam().maxOnScreen,
                  .reaperInterval = 0.5f});
  // Read back from the director, so the case of -1 is held to whatever cap the level set.
  const int cap = a.director->MaxEnemiesOnScreen;
  int most = 0;
  // Up to the end of the first wave, which the reaper brings within the run.
  for (int f = 0; f < kRunFrames && !gravelock::WaveManager::WaveComplete; ++f) {
    // Single frames let the test sample the alive count after each one. A longer step could hide a
    // brief rise above the cap.
    a.frames(1);
    most = std::max(most, a.arena.aliveCount());
  }
  // The loop also ends when the frames run out, so this tells a finished wave from a run that was
  // too short.
  EXPECT_TRUE(gravelock::WaveManager::WaveComplete);
  const json s = gravelock::waveSummary(a.arena.world);
  EXPECT_EQ(s["mode"], "zombie");
  EXPECT_EQ(s["wave"], 1);
  EXPECT_EQ(s["spawnLimit"], 10);
  EXPECT_EQ(s["enemiesSpawned"], 10);
  EXPECT_LE(s["maxEnemiesAliveSeen"].get<int>(), cap);
  EXPECT_LE(most, cap);
  EXPECT_EQ(s["healthMultiplier"], 1.35);
}

INSTANTIATE_TEST_SUITE_P(Caps, ZombieScenario, testing::Values(ZombieCase{-1}, ZombieCase{6}));

TEST(WaveScenario, WithACapOfSixExactlySixAreAliveUntilOneDies) {
  // No reaper interval is set here, so the field stays full until the kill below. A wave of ten
  // leaves enemies over to fill the gap.
  ContentArena a({.seed = 2, .zombie = true, .maxEnemiesOnScreen = 6});
  a.frames(kRunFrames);
  EXPECT_EQ(a.arena.aliveCount(), 6);
  EXPECT_EQ(a.director->runStats.maxEnemiesAliveSeen, 6);
  a.arena.kill(*a.director->EnemiesSpawned.front());
  EXPECT_EQ(a.arena.aliveCount(), 5);
  // The count falls at once with the kill, but the replacement needs a frame of the director. It
  // is the seventh spawn: six to fill the cap and one for the gap.
  a.frames(1);
  EXPECT_EQ(a.arena.aliveCount(), 6);
  EXPECT_EQ(a.director->spawnCount, 7);
}

TEST(WaveScenario, ARunFromWave11ReportsTheSecondStagesMultipliers) {
  const json s = run({.seed = 1, .startingWave = 11});
  EXPECT_EQ(s["wave"], 11);
  EXPECT_EQ(s["healthMultiplier"], 2.0);
  EXPECT_EQ(s["damageMultiplier"], 1.0);
  EXPECT_EQ(s["scoreMultiplier"], 1.25);
  EXPECT_EQ(s["spawnLimit"], 15);
}

TEST(WaveScenario, TheSameSeedGivesTheSameRunAndAnotherSeedAnother) {
  // Gives each enemy's x and y in spawn order, paired with the summary as text. The floats are
  // compared exactly, because a repeated seed must reproduce the run and not merely come close.
  auto positions = [](uint64_t seed) {
    ContentArena a({.seed = seed});
    a.frames(kRunFrames);
    std::vector<float> out;
    for (const auto& e : a.director->EnemiesSpawned) {
      out.push_back(e->transform().position().x);
      out.push_back(e->transform().position().y);
    }
    return std::make_pair(out, gravelock::waveSummary(a.arena.world).dump());
  };
  const auto first = positions(5);
  const auto again = positions(5);
  const auto other = positions(6);
  EXPECT_EQ(first.first, again.first);
  EXPECT_EQ(first.second, again.second);
  EXPECT_NE(first.first, other.first);
}

TEST(WaveScenario, TheNextWaveThrowsInANewSpawnerAndItemsExpire) {
  ContentArena a({.seed = 1});
  // Kept for its address alone. The spawner it points to may be gone after the run, so it must not
  // be dereferenced.
  const gravelock::ItemSpawner* first = gravelock::ItemSpawner::i.get();
  a.frames(kRunFrames);
  ASSERT_TRUE(gravelock::ItemSpawner::i);
  EXPECT_NE(gravelock::ItemSpawner::i.get(), first) << "renewed at the countdown";
  gravelock::ItemSpawner::i->SpawnOutsideInmates();
  std::vector<gl::GameObject*> items;
  a.arena.world.findAllWithTag("Item", items);
  ASSERT_EQ(items.size(), 1u);
  // Eleven seconds, one more than the ten an item lives.
  a.frames(11 * 60);
  items.clear();
  a.arena.world.findAllWithTag("Item", items);
  EXPECT_TRUE(items.empty());
}

}  // namespace
}  // namespace gltest
