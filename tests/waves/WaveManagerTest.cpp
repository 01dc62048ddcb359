/*
 * Drives the wave director frame by frame in a TinyArena and checks how it starts waves, spends
 * the enemy budget, places enemies and shows its counters. Tests mostly set the wave and limits
 * before the first frame, run until spawning is switched on, then step on and read the director's
 * lists. Some call WaveCheck directly, doing by hand what the wave loop would have done before it.
 * The director and the class-level fields share state, so the order matters: the arena comes first
 * because it resets those fields, then the mode, then the director.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "TinyArena.h"
#include "platform/Log.h"
#include "records/AchievementManager.h"
#include "waves/ChosenWaveHandler.h"
#include "waves/ItemSpawner.h"
#include "waves/WaveHud.h"

namespace gltest {
namespace {

using gravelock::EnemyType;
using gravelock::WaveManager;

// Gives an empty name for an enemy that no longer exists or has no record, so a list with such an
// entry fails a comparison instead of reading through null.
std::string recordOf(const gl::Ref<gravelock::attackPlayer>& enemy) {
  return enemy && enemy->EnemyType ? enemy->EnemyType->name : "";
}

struct WaveTest : testing::Test {
  TinyArena arena;
  WaveManager* wm = nullptr;
  // No frame has run when a test body starts, so fields changed there are in place for the
  // director's first frame.
  void SetUp() override {
    wm = &arena.standard();
    wm->SkipCountdown = true;
  }
};

// Every riot set holds just the guard, so the result doesn't depend on the random choice. The used
// weight goes 5, 10, 15, 20 over four frames, and the fifth frame finds the budget spent and
// switches spawning off.
TEST_F(WaveTest, TheBudgetOf20BuysFourEnemiesOfWeight5OnePerFrame) {
  ASSERT_GT(arena.runUntilSpawning(), 0);
  for (int expected = 1; expected <= 4; ++expected) {
    arena.frames(1);
    EXPECT_EQ(wm->EnemiesSpawned.size(), static_cast<size_t>(expected));
    EXPECT_EQ(wm->WeightUsed, expected * 5);
  }
  EXPECT_TRUE(wm->spawn) << "the budget is found spent at the next step";
  arena.frames(1);
  EXPECT_FALSE(wm->spawn);
  arena.frames(120);
  EXPECT_EQ(wm->EnemiesSpawned.size(), 4u);
  EXPECT_EQ(wm->spawnCount, 4);
  EXPECT_EQ(wm->runStats.enemiesSpawned, 4);
}

// A pending brute joins the first enemy of a riot wave, from the stage's row of the table,
// except in the fifth wave of a stage; the flag is spent either way.
struct BruteCase {
  int wave;
  const char* brute;  // nullptr: none
};
void PrintTo(const BruteCase& c, std::ostream* os) {
  *os << "wave " << c.wave << (c.brute ? std::string(", ") + c.brute : std::string(", no brute"));
}
class BruteByWave : public WaveTest, public testing::WithParamInterface<BruteCase> {};

TEST_P(BruteByWave, SpawnsWithTheFirstEnemyOrNotAtAllAndClearsTheFlag) {
  wm->CurrentWave = GetParam().wave;
  WaveManager::SpawnBrute = true;
  ASSERT_GT(arena.runUntilSpawning(), 0);
  arena.frames(1);
  EXPECT_FALSE(WaveManager::SpawnBrute);
  std::vector<std::string> names;
  for (const auto& e : wm->EnemiesSpawned)
    names.push_back(recordOf(e));
  if (GetParam().brute) {
    EXPECT_EQ(names, (std::vector<std::string>{"Guard", GetParam().brute}));
    // One frame spawns both, so the used weight is already 8 where a guard alone would give 5.
    EXPECT_EQ(wm->WeightUsed, 5 + 3) << "a brute is weighed like any enemy";
  } else {
    EXPECT_EQ(names, (std::vector<std::string>{"Guard"}));
  }
  arena.frames(60);
  const auto brutes = std::count_if(wm->EnemiesSpawned.begin(), wm->EnemiesSpawned.end(),
                                    [](const auto& e) { return recordOf(e).starts_with("Brute"); });
  EXPECT_EQ(brutes, GetParam().brute ? 1 : 0) << "one brute at most, and only with the flag";
}

// Waves 5, 15 and 45 are each the fifth of their stage and get no brute. The other four all lie in
// the first stage, and each expects a different brute.
INSTANTIATE_TEST_SUITE_P(Riot, BruteByWave,
                         testing::Values(BruteCase{5, nullptr}, BruteCase{15, nullptr},
                                         BruteCase{45, nullptr}, BruteCase{1, "Brute1"},
                                         BruteCase{4, "Brute2"}, BruteCase{6, "Brute3"},
                                         BruteCase{9, "Brute4"}));

TEST_F(WaveTest, TheBossComesWithTheFirstEnemyAndIsNotWeighed) {
  wm->CurrentWave = 10;
  ASSERT_GT(arena.runUntilSpawning(), 0);
  EXPECT_TRUE(wm->SpawnBoss);
  arena.frames(1);
  ASSERT_EQ(wm->EnemiesSpawned.size(), 2u);
  EXPECT_EQ(recordOf(wm->EnemiesSpawned[0]), "Guard");
  EXPECT_EQ(recordOf(wm->EnemiesSpawned[1]), "Boss");
  // The boss record weighs 10, so counting it would give 15 here. Left out, it leaves room for the
  // four guards that the budget of 20 pays for.
  EXPECT_EQ(wm->WeightUsed, 5);
  EXPECT_FALSE(wm->SpawnBoss);
  EXPECT_EQ(wm->EnemiesSpawnedForCount.size(), 2u);
  arena.frames(10);
  const auto bosses = std::count_if(wm->EnemiesSpawned.begin(), wm->EnemiesSpawned.end(),
                                    [](const auto& e) { return recordOf(e) == "Boss"; });
  EXPECT_EQ(bosses, 1);
  EXPECT_EQ(wm->EnemiesSpawned.size(), 5u) << "four guards spend the budget, plus the boss";
}

TEST_F(WaveTest, TheRiotTableSetsSizeAndSetAndTheFirstWaveOfAStageItsMultipliers) {
  struct Row {
    int wave, spawnLimit;
    float health, damage, score;
  };
  // The multipliers are class-level: a wave inside a stage keeps whatever they were.
  WaveManager::HealthMultiplier = 7.0f;
  WaveManager::DamageMultiplier = 8.0f;
  WaveManager::ScoreMultiplier = 9.0f;
  // The order of the rows matters, because each one inherits the multipliers of the row before.
  // Wave 12 keeps the 7, 8 and 9 set above, 23 keeps what 11 set and 48 what 31 set. The limit
  // depends on the place within the stage: 11, 21, 31, 41 and 1 all give 15.
  const Row rows[] = {{12, 19, 7.0f, 8.0f, 9.0f},  {11, 15, 2.0f, 1.0f, 1.25f},
                      {23, 24, 2.0f, 1.0f, 1.25f}, {21, 15, 2.0f, 2.0f, 1.5f},
                      {31, 15, 2.5f, 2.0f, 1.75f}, {48, 49, 2.5f, 2.0f, 1.75f},
                      {41, 15, 2.5f, 2.5f, 2.0f},  {1, 15, 1.0f, 1.0f, 1.0f}};
  for (const Row& row : rows) {
    wm->CurrentWave = row.wave;
    wm->WaveCheck();
    EXPECT_EQ(wm->spawnLimit, row.spawnLimit) << row.wave;
    EXPECT_EQ(wm->EnemiesLeft, row.spawnLimit) << row.wave;
    EXPECT_FLOAT_EQ(WaveManager::HealthMultiplier, row.health) << row.wave;
    EXPECT_FLOAT_EQ(WaveManager::DamageMultiplier, row.damage) << row.wave;
    EXPECT_FLOAT_EQ(WaveManager::ScoreMultiplier, row.score) << row.wave;
  }
  wm->PlayerCount = 2;
  wm->CurrentWave = 7;
  wm->WaveCheck();
  EXPECT_EQ(wm->spawnLimit, 88);
  // Wave 51 lies past the last wave of the table, so the limit of 88 from wave 7 with two players
  // has to stay.
  wm->CurrentWave = 51;
  wm->WaveCheck();
  EXPECT_EQ(wm->spawnLimit, 88) << "beyond the campaign nothing changes";
}

TEST(WaveStart, ARunStartedAtWave11TakesTheSecondStagesMultipliersAndPicture) {
  // The chooser comes from the menu scene, before the arena's director.
  TinyArena fresh;
  fresh.addPlayer();
  fresh.addSpawnPoints({{10, 0}, {-10, 0}, {0, 10}});
  fresh.world.createObject("Chooser").addComponent<gravelock::ChosenWaveHandler>().startingWave =
      11;
  WaveManager& director = fresh.addDirector();
  buildWaveHud(fresh.world, director);
  fresh.frames(2);
  EXPECT_EQ(director.CurrentWave, 11);
  EXPECT_FLOAT_EQ(WaveManager::HealthMultiplier, 2.0f);
  EXPECT_FLOAT_EQ(WaveManager::DamageMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(WaveManager::ScoreMultiplier, 1.25f);
  ASSERT_TRUE(director.StageGO);
  EXPECT_TRUE(director.StageGO->enabled());
  // Stages counts from 0, so wave 11, the first of the second stage, takes entry 1.
  EXPECT_EQ(director.StageGO->sprite.name, director.Stages[1].name);
  // The labels drop trailing zeros: 2.0 reads "x2", while 1.25 keeps its decimals.
  EXPECT_EQ(director.EnemyHealth->text(), "x2");
  EXPECT_EQ(director.EnemyStrength->text(), "x1");
  EXPECT_EQ(director.ScoreText->text(), "x1.25");
}

TEST(WaveStart, ZombieRunsStartAtWaveOneWhateverWasChosen) {
  TinyArena fresh;
  // Set after the arena's reset and before the director exists; the director's own ZombieMode,
  // checked below, follows it.
  gravelock::UIManager::ZombieMode = true;
  fresh.world.createObject("Chooser").addComponent<gravelock::ChosenWaveHandler>().startingWave =
      21;
  WaveManager& director = fresh.standard();
  fresh.frames(2);
  EXPECT_TRUE(director.ZombieMode);
  EXPECT_EQ(director.CurrentWave, 1);
}

struct ZombieTest : testing::Test {
  TinyArena arena;
  WaveManager* wm = nullptr;
  void SetUp() override {
    gravelock::UIManager::ZombieMode = true;
    wm = &arena.standard();
    wm->SkipCountdown = true;
    // Lower than the ten zombies of the first wave, so the cap is reached while some are still to
    // come.
    wm->MaxEnemiesOnScreen = 6;
  }
};

TEST_F(ZombieTest, WavesOf10Then12NeverMoreThanTheCapAlive) {
  ASSERT_GT(arena.runUntilSpawning(), 0);
  EXPECT_EQ(wm->spawnLimit, 10);
  // One step of 0.35 on top of the starting 1. The second wave adds another and reaches 1.7, as
  // checked at the end.
  EXPECT_FLOAT_EQ(WaveManager::HealthMultiplier, 1.35f) << "raised before the first wave too";
  arena.frames(30);
  EXPECT_EQ(arena.aliveCount(), 6);
  EXPECT_EQ(wm->spawnCount, 6);
  ASSERT_TRUE(wm->EnemiesSpawned[0]);
  EXPECT_FLOAT_EQ(wm->EnemiesSpawned[0]->health, 30.0f * 1.35f);

  // Each death makes room for one more, until ten have come.
  int killed = 0;
  // Starts with six spawned out of ten, so four kills end the loop. The dead leave EnemiesSpawned,
  // which makes the front entry a living zombie each time, and a single frame is enough to bring
  // the replacement.
  while (wm->spawnCount < wm->spawnLimit) {
    ASSERT_EQ(arena.aliveCount(), 6);
    arena.kill(*wm->EnemiesSpawned.front());
    ++killed;
    EXPECT_EQ(arena.aliveCount(), 5);
    arena.frames(1);
    EXPECT_EQ(arena.aliveCount(), 6);
  }
  EXPECT_EQ(killed, 4);
  // Unlike EnemiesSpawned, this list still holds the four that died, so it reaches the full ten.
  EXPECT_EQ(wm->EnemiesSpawnedForCount.size(), 10u);
  arena.kill(*wm->EnemiesSpawned.front());
  arena.frames(30);
  EXPECT_EQ(arena.aliveCount(), 5) << "the wave's ten have all come";
  EXPECT_LE(wm->runStats.maxEnemiesAliveSeen, 6);

  // What the wave loop does when a wave is cleared: the next wave number, then WaveCheck.
  wm->CurrentWave += 1;
  wm->WaveCheck();
  EXPECT_EQ(wm->spawnLimit, 12);
  // The new limit is there as soon as WaveCheck returns, but the count goes back to 0 in a later
  // frame, so the multiplier is read after this wait.
  arena.runUntil([&] { return wm->spawnCount == 0; });
  EXPECT_FLOAT_EQ(WaveManager::HealthMultiplier, 1.7f);
}

TEST_F(WaveTest, TheBarShowsAtSixLeftAndTheNumberFromFive) {
  buildWaveHud(arena.world, *wm);
  // The eight guards take two kills to reach six left, where the bar shows, and a third to reach
  // five, where the number replaces it.
  wm->maxEnemyDifficultyWeight = 40;  // eight guards
  ASSERT_GT(arena.runUntilSpawning(), 0);
  arena.runUntil([&] { return !wm->spawn; });
  ASSERT_EQ(wm->EnemiesSpawned.size(), 8u);
  gl::GameObject& bar = wm->EnemyCountBar->gameObject();
  gl::GameObject& number = wm->EnemiesToKill->gameObject();
  arena.kill(*wm->EnemiesSpawned.front());
  arena.kill(*wm->EnemiesSpawned.front());
  arena.frames(1);
  EXPECT_EQ(wm->EnemiesLeft, 6);
  EXPECT_TRUE(bar.activeInHierarchy());
  EXPECT_FALSE(number.activeInHierarchy());
  EXPECT_EQ(wm->EnemyCountBar->current(), 6);
  EXPECT_EQ(wm->EnemyCountBar->maxValue, 8);

  arena.kill(*wm->EnemiesSpawned.front());
  arena.frames(1);
  EXPECT_FALSE(bar.activeInHierarchy());
  EXPECT_TRUE(number.activeInHierarchy());
  EXPECT_TRUE(wm->EnemiesToKill->isActiveAndEnabled());
  EXPECT_EQ(wm->EnemiesToKill->text(), "5");
  EXPECT_EQ(wm->WaveCounter->text(), "Wave 1");
}

TEST_F(WaveTest, WithSkipCountdownNoCountdownShowsBetweenWavesAndTheItemSpawnerStays) {
  buildWaveHud(arena.world, *wm);
  gl::GameObject& spawnerObject = arena.world.createObject("ItemSpawner");
  auto& spawner = spawnerObject.addComponent<gravelock::ItemSpawner>();
  ASSERT_GT(arena.runUntilSpawning(), 0);
  EXPECT_FALSE(wm->CountdownText->enabled()) << "the round has begun";
  ASSERT_GT(arena.runUntil([&] { return !wm->spawn; }), 0);
  // A marker value: renewing the item spawner would put it back to 0, as the countdown test below
  // shows, so finding 3 at the end means the spawner was left alone.
  gravelock::ItemSpawner::ItemAmount = 3;

  // What the wave loop does once the wave is cleared.
  wm->WeightUsed = 0;
  // The wave number has to change before WaveCheck, which sets up whatever wave it finds there.
  wm->CurrentWave = 2;
  wm->WaveCheck();
  // Counts the frames with the text or the Countdown flag up, so that a countdown lasting a single
  // frame is caught too.
  int shown = 0;
  const int frames = arena.runUntil([&] {
    if (wm->CountdownText->enabled() || wm->Countdown) ++shown;
    return wm->spawn;
  });
  ASSERT_GT(frames, 0);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(gravelock::ItemSpawner::i.get(), &spawner);
  EXPECT_EQ(gravelock::ItemSpawner::ItemAmount, 3);
}

TEST_F(WaveTest, TheCountdownShowsItsTextThenCountsDownAndRenewsTheItemSpawner) {
  // Turns the countdown back on, which the fixture had switched off; it must happen before the
  // first frame.
  wm->SkipCountdown = false;
  buildWaveHud(arena.world, *wm);
  auto& spawner = arena.world.createObject("ItemSpawner").addComponent<gravelock::ItemSpawner>();
  arena.frames(1);
  EXPECT_TRUE(wm->CountdownText->enabled());
  EXPECT_EQ(wm->CountdownText->text(), WaveManager::kCountdownMessage);
  gravelock::ItemSpawner::ItemAmount = 4;

  // Collects each text once, when it differs from the one before, so the list holds the order
  // shown and not how long each stayed.
  std::vector<std::string> seen;
  ASSERT_GT(arena.runUntil([&] {
    if (wm->CountdownText->enabled() && (seen.empty() || seen.back() != wm->CountdownText->text()))
      seen.push_back(wm->CountdownText->text());
    return wm->spawn;
  }),
            0);
  // The message and the numbers 10 to 1 make eleven entries. The check also guards the loop below,
  // which reads index 1 for n = 10 up to index 10 for n = 1.
  ASSERT_GE(seen.size(), 11u);
  EXPECT_EQ(seen[0], WaveManager::kCountdownMessage);
  for (int n = 10; n >= 1; --n)
    EXPECT_EQ(seen[static_cast<size_t>(11 - n)], std::to_string(n));
  EXPECT_FALSE(wm->CountdownText->enabled());
  ASSERT_TRUE(gravelock::ItemSpawner::i);
  EXPECT_NE(gravelock::ItemSpawner::i.get(), &spawner) << "a new copy took over";
  EXPECT_EQ(gravelock::ItemSpawner::ItemAmount, 0);
}

// The spawn point is one of the three furthest from the player, or of all of them when there
// are fewer.
struct SpawnCase {
  int locations;
  std::set<int> reachable;  // by distance rank, 1 = nearest
};
void PrintTo(const SpawnCase& c, std::ostream* os) {
  *os << c.locations << " locations";
}
class FurthestSpawn : public testing::TestWithParam<SpawnCase> {};

TEST_P(FurthestSpawn, ChoosesAmongTheFurthestThereAre) {
  TinyArena arena;
  arena.addPlayer({2, 0});
  // Listed out of order; rank k stands k units from the player.
  for (int k = GetParam().locations; k >= 1; --k)
    arena.addSpawnPoints({{2.0f + static_cast<float>(k), 0.0f}});
  WaveManager& wm = arena.addDirector();
  arena.frames(1);
  std::set<int> chosen;
  // Each draw picks at random, so many are needed before every reachable point can be expected to
  // turn up. A point outside the allowed ones would also land in the set and fail the comparison.
  for (int draw = 0; draw < 200; ++draw) {
    wm.FindFurthestSpawn();
    // Turns the chosen point back into its rank: the player stands at x = 2, so a point at x = 8
    // is rank 6. Rounding removes any small float error.
    chosen.insert(static_cast<int>(std::lround(wm.GeneralSpawnPosition.x - 2.0f)));
  }
  EXPECT_EQ(chosen, GetParam().reachable);
}

INSTANTIATE_TEST_SUITE_P(Locations, FurthestSpawn,
                         testing::Values(SpawnCase{1, {1}}, SpawnCase{2, {1, 2}},
                                         SpawnCase{3, {1, 2, 3}}, SpawnCase{6, {4, 5, 6}}));

TEST(FurthestSpawnNone, WithoutLocationsItSaysSoOnceAndKeepsThePoint) {
  TinyArena arena;
  arena.addPlayer();
  WaveManager& wm = arena.addDirector();
  // A position no spawn point could have supplied, so finding it unchanged shows that the search
  // left it alone.
  wm.GeneralSpawnPosition = {4, 4};
  gl::LogCapture logs;
  wm.FindFurthestSpawn();
  wm.FindFurthestSpawn();
  EXPECT_EQ(wm.GeneralSpawnPosition, (gl::Vec2{4, 4}));
  EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(WaveTest, EnemiesAreSentToTheirPlaceOnTheRingAroundThePlayer) {
  // Far from the origin, so that a target still at its zero default can't be mistaken for a place
  // on the ring.
  arena.player->transform().setPosition({30, 20});
  wm->maxEnemyDifficultyWeight = 30;
  ASSERT_GT(arena.runUntilSpawning(), 0);
  arena.runUntil([&] { return !wm->spawn; });
  const int left = wm->EnemiesLeft;
  ASSERT_EQ(left, 6);
  arena.frames(900);
  int placed = 0;
  for (int i = 0; i < left; ++i) {
    const gravelock::attackPlayer& e = *wm->EnemiesSpawned[static_cast<size_t>(i)];
    // Spreads the enemies by their index in the list. With six left the step is pi / 1.2, about
    // 2.62, so index 0 has angle 5 and index 1 about 7.62. The casts keep 6 / 5 from being cut to
    // 1.
    const float a = static_cast<float>(i) * gl::kPi / (static_cast<float>(left) / 5.0f) + 5.0f;
    const gl::Vec2 ring = gl::Vec2{30, 20} + gl::Vec2{2.0f * std::cos(a), 2.0f * std::sin(a) - 1};
    // A zero target means that this enemy has not been given a place yet; it is skipped here and
    // the count below limits how many may be.
    if (e.targetPosition == gl::Vec2{}) continue;
    ++placed;
    EXPECT_LE(gl::distance(e.targetPosition, ring), 1.1f + 1e-4f) << i;
  }
  EXPECT_GE(placed, 5) << "each gets a place about every hundred frames";
}

TEST_F(WaveTest, AfterSpawningOnlyTheFirstEnemiesBeyondTheCapAreHiddenAndReplaceTheDead) {
  wm->MaxEnemiesOnScreen = 2;
  ASSERT_GT(arena.runUntilSpawning(), 0);
  arena.runUntil([&] { return !wm->spawn; });
  ASSERT_EQ(wm->EnemiesSpawned.size(), 4u);
  arena.frames(1);
  auto active = [&] {
    std::vector<bool> out;
    for (const auto& e : wm->EnemiesSpawned)
      out.push_back(e->gameObject().activeSelf());
    return out;
  };
  // With a cap of 2 the first three stay active and just the fourth is hidden.
  EXPECT_EQ(active(), (std::vector<bool>{true, true, true, false}));
  gravelock::attackPlayer& hidden = *wm->EnemiesSpawned[3];
  // Lowered so that the check at the end can tell a restart at the record's 30 from an enemy that
  // kept its old health.
  hidden.health = 1.0f;
  arena.kill(*wm->EnemiesSpawned[0]);
  arena.frames(1);
  // The dead guard has left the list, so the hidden one is now at index 2; the reference taken
  // above still points to it.
  EXPECT_EQ(active(), (std::vector<bool>{true, true, true}));
  EXPECT_FLOAT_EQ(hidden.health, 30.0f) << "shown again, it starts over";
}

TEST_F(WaveTest, KillAllEnemiesKillsEveryEnemyOnceAndTheyGoBackToThePool) {
  ASSERT_GT(arena.runUntilSpawning(), 0);
  arena.runUntil([&] { return !wm->spawn; });
  // Copied first, because KillAllEnemies empties the director's list and the dead could no longer
  // be reached through it.
  std::vector<gl::Ref<gravelock::attackPlayer>> killed(wm->EnemiesSpawned);
  wm->KillAllEnemies();
  wm->KillAllEnemies();
  EXPECT_TRUE(wm->EnemiesSpawned.empty());
  EXPECT_EQ(wm->EnemiesLeft, 0);
  for (const auto& e : killed)
    EXPECT_TRUE(e->Dead);
  // A body stays for kCorpseSeconds before it is recycled, so the pool counts the four guards only
  // after that time and a few frames more.
  arena.frames(static_cast<int>(gravelock::attackPlayer::kCorpseSeconds * 60) + 5);
  EXPECT_EQ(gravelock::ObjectPool::instance(arena.world).Count(*arena.guard), 4);
}

// The pool destroys everything it keeps once more than 200 are parked; a copy spawned in that
// frame is a fresh one, whichever of the two steps first.
class PurgeOrder : public testing::TestWithParam<bool> {};

TEST_P(PurgeOrder, AnEnemyPurgedInTheFrameItWasHandedOutIsNeverCounted) {
  TinyArena arena;
  const bool poolFirst = GetParam();
  // Asking for the pool before the director is made puts its step first; otherwise it is first
  // asked for here after the director.
  if (poolFirst) gravelock::ObjectPool::instance(arena.world);
  WaveManager& wm = arena.standard();
  wm.SkipCountdown = true;
  gravelock::ObjectPool& pool = gravelock::ObjectPool::instance(arena.world);
  ASSERT_GT(arena.runUntilSpawning(), 0);
  std::vector<gravelock::attackPlayer*> spares;
  // All copies are spawned before the first is recycled; recycling within the loop would hand the
  // same copy out again and the pool would never hold more than 200.
  for (int n = 0; n < 201; ++n)
    spares.push_back(&pool.Spawn(*arena.guard, {50, 50}));
  for (gravelock::attackPlayer* spare : spares)
    pool.Recycle(*spare);
  // This one frame holds both the purge of the 201 parked copies and the director's first spawn,
  // the case under test.
  arena.frames(1);
  ASSERT_EQ(wm.EnemiesSpawned.size(), 1u);
  EXPECT_TRUE(wm.EnemiesSpawned[0]);
  EXPECT_TRUE(wm.EnemiesSpawned[0]->gameObject().activeInHierarchy());
  EXPECT_EQ(wm.WeightUsed, 5);
  arena.runUntil([&] { return !wm.spawn; });
  for (const auto& e : wm.EnemiesSpawned)
    EXPECT_TRUE(e && e->gameObject().activeInHierarchy());
  EXPECT_EQ(wm.EnemiesSpawned.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Steps, PurgeOrder, testing::Bool());

TEST_F(WaveTest, TheSecondWaveOfAStageEarnsAchievementZeroUnlessTheInmateIsSpecial) {
  wm->CurrentWave = 12;
  // The character's own check keeps Special in step with the inmate chosen.
  gravelock::CharacterStats::CharacterSpriteID = 41;
  arena.player->Special = true;
  arena.frames(1);
  EXPECT_EQ(gravelock::AchievementManager::Achievements[0], 0);
  // No frame runs between this line and WaveCheck, so the character's own check gets no chance to
  // put the flag back.
  arena.player->Special = false;
  wm->WaveCheck();
  EXPECT_EQ(gravelock::AchievementManager::Achievements[0], 1);
  EXPECT_EQ(arena.prefs.getIntArray("Achievements").at(0), 1);
}

TEST_F(WaveTest, AnEmptyEnemySetStopsTheWaveInsteadOfReadingPastTheList) {
  wm->set1Enemies.clear();
  gl::LogCapture logs;
  // Spawning is still switched on with an empty set; the step that looks for a template then
  // switches it off, and the single log line shows that it doesn't try again each frame.
  ASSERT_GT(arena.runUntilSpawning(), 0);
  arena.frames(3);
  EXPECT_FALSE(wm->spawn);
  EXPECT_TRUE(wm->EnemiesSpawned.empty());
  EXPECT_EQ(logs.count("WaveManager: wave 1 has no template in EnemiesToSpawn to spawn"), 1);
}

}  // namespace
}  // namespace gltest
