/*
 * Checks how a difficulty model turns the player's health and the time left into a score, a state
 * and the values that shape the next wave. A helper builds one run of a scene on a preference
 * folder, adds the player and raises the evaluation flag; opening the folder again stands for the
 * next run. The score is the mean of the health percentage and the whole seconds left, and its
 * state picks the enemy speed, items and spawn increment. Much of the result lives in static
 * variables, so these are reset around each run. The player must have had a first frame before an
 * evaluation is set up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "core/StaticState.h"
#include "core/StaticVariables.h"
#include "difficulty/DifficultyLevel.h"
#include "difficulty/PlayerModel.h"
#include "records/Stats.h"
#include "waves/ItemSpawner.h"
#include "waves/TinyArena.h"
#include "waves/WaveManager.h"

namespace gltest {
namespace {

using gravelock::CharacterStats;
using gravelock::PlayerModel;
using gravelock::StaticVariables;
using gravelock::WaveManager;
using State = PlayerModel::State;
namespace Keys = gravelock::PrefKeys;

// One run of a gameplay scene: the model, then the player, on a preference folder that a later
// run may open again.
class ModelRun {
 public:
  // The statics are reset before the model exists, so whatever a run starts with comes from the
  // folder or from defaults. The preferences are set before the model is added because the model
  // loads from them. The fixed seed makes the brute rolls repeat from one test run to the next.
  explicit ModelRun(const std::filesystem::path& folder, uint64_t seed = 7)
      : prefs(folder), world(seed) {
    gravelock::resetStaticState();
    world.setPrefs(&prefs);
    world.scenes().registerScene("Arena", [](gl::World&) {});
    world.scenes().loadSceneNow("Arena");
    gl::GameObject& holder = world.createObject("PlayerModel");
    holder.setTag("PlayerModel");
    model = &holder.addComponent<PlayerModel>();
  }
  // This body runs before the members are destroyed, so static references into the world are
  // dropped while the world still stands.
  ~ModelRun() { gravelock::resetStaticState(); }
  // The world keeps a pointer to this run's own preferences, so a copied run would point into the
  // one it was copied from.
  ModelRun(const ModelRun&) = delete;
  ModelRun& operator=(const ModelRun&) = delete;

  // Kept apart from the first frame so that a test can change the player's health before the run
  // start records it.
  CharacterStats& addPlayer() {
    gl::GameObject& p = world.createObject("Player");
    p.setTag("Player");
    player = &p.addComponent<CharacterStats>();
    return *player;
  }
  // Both first frames: the model's load, then the player's run start.
  void start() {
    addPlayer();
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      world.frame(kFrame);
  }
  // An evaluation at the next frame, as the director raises it at a cleared wave.
  void clearWave() {
    model->CheckState = true;
    frames(1);
  }
  // An evaluation one frame from now with the player at `healthPercent` and a time left that
  // truncates to `timeLeft`: the budget is set half a second clear of the integer.
  void evaluate(float healthPercent, int timeLeft) {
    // This relies on the starting health, so the player needs its first frame before this call.
    // With a starting health of 80 and 75 percent, health becomes 60.
    player->Health = player->HealthStarting * healthPercent / 100.0f;
    // Truncation goes toward zero, so the margin must lie on the far side of the integer. 30
    // becomes 30.5 and reads 30 a frame later; -50 becomes -50.4 and reads -50, where adding a
    // half would give -49.
    const float clear = timeLeft >= 0 ? 0.5f : -0.4f;
    model->timeTotal = static_cast<float>(timeLeft) + clear + model->timePlayed;
    clearWave();
  }
  // Full health and the time left that gives `stateValue` (a multiple of 0.5).
  void evaluateTo(float stateValue) { evaluate(100.0f, static_cast<int>(stateValue * 2.0f) - 100); }

  // Declared before the world, so it is destroyed after the world that points to it.
  gl::Preferences prefs;
  gl::World world;
  PlayerModel* model = nullptr;
  CharacterStats* player = nullptr;
};

// The statics are reset on both sides of a test, so neither an earlier test nor this one leaks
// values. The folder lasts for the whole test, which lets a second run read what the first one
// stored.
class PlayerModelTest : public testing::Test {
 protected:
  PlayerModelTest() { gravelock::resetStaticState(); }
  ~PlayerModelTest() override { gravelock::resetStaticState(); }

  TempFolder folder{freshFolder("gravelock-model")};
};

TEST_F(PlayerModelTest, AFirstRunStartsAtFiftyWithNothingStored) {
  ModelRun run(folder.path);
  run.start();
  const PlayerModel& m = *run.model;
  EXPECT_EQ(PlayerModel::PM.get(), run.model);
  EXPECT_EQ(m.Character.get(), run.player);
  EXPECT_FLOAT_EQ(m.StateValue, 50.0f);
  EXPECT_EQ(m.PlayerState, State::three);
  EXPECT_EQ(m.EnemyAdd, 0);
  EXPECT_EQ(m.EnemySpawnAmount, 2) << "absent reads 0, which the first frame clamps";
  EXPECT_FLOAT_EQ(m.BossSpawnChance, 0.0f);
  EXPECT_FLOAT_EQ(m.healthpercentage, 100.0f);
  EXPECT_TRUE(m.checkPlayer);
  EXPECT_EQ(PlayerModel::LivesLost, 0);
  EXPECT_EQ(m.PlayerCigs, 0);
  EXPECT_FALSE(run.prefs.hasKey(Keys::State)) << "nothing is stored before an evaluation";
}

// The fault mended: the stored default of a first run is kept, but what divides by it sees 1.
TEST_F(PlayerModelTest, AFirstRunKeepsTheAbsentSpeedOfZeroButDividesByOne) {
  ModelRun run(folder.path);
  run.start();
  EXPECT_FLOAT_EQ(StaticVariables::EnemySpeed, 0.0f);
  EXPECT_FLOAT_EQ(StaticVariables::safeEnemySpeed(), 1.0f);

  struct Case {
    float speed, divisor;
  };
  // Zero, negative and NaN speeds all fall back to 1. NaN is the case to watch: it fails every
  // ordered comparison, so a guard written as "speed <= 0" would let it through.
  const Case cases[] = {
      {0.0f, 1.0f}, {-0.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f},
      {0.7f, 0.7f}, {1.0f, 1.0f},  {1.3f, 1.3f}};
  for (const Case& c : cases) {
    StaticVariables::EnemySpeed = c.speed;
    EXPECT_FLOAT_EQ(StaticVariables::safeEnemySpeed(), c.divisor) << "speed " << c.speed;
  }
}

TEST_F(PlayerModelTest, FullHealthAndThirtySecondsOfAHundredScoreEightyFive) {
  ModelRun run(folder.path);
  run.model->timeTotal = 100.0f;
  gravelock::ItemSpawner::ItemAmount = 4;
  run.start();  // the run start's frame is the first of the thirty seconds
  // The start frame, these 1798 frames and the evaluation's own frame make 1800, or 30 s at 60
  // frames a second, which leaves 70 of the 100 seconds.
  run.frames(30 * 60 - 2);
  EXPECT_FALSE(WaveManager::SpawnBrute);
  run.clearWave();

  const PlayerModel& m = *run.model;
  EXPECT_FLOAT_EQ(m.StateValue, 85.0f) << "(100 + 70) / 2";
  EXPECT_EQ(m.PlayerState, State::two);
  EXPECT_EQ(m.StateName, "Two (Hard State)");
  EXPECT_FLOAT_EQ(StaticVariables::EnemySpeed, 1.1f);
  // The hard state takes two items away, from 4 to 2.
  EXPECT_EQ(gravelock::ItemSpawner::ItemAmount, 2);
  EXPECT_EQ(m.EnemyAdd, 1);
  EXPECT_EQ(m.EnemySpawnAmount, 3) << "2 plus this evaluation's increment";
  // The roll depends on the seed, so the test ties the flag to the roll and does not expect a
  // particular outcome.
  EXPECT_EQ(WaveManager::SpawnBrute, m.BossSpawnChance == 0.0f);
  EXPECT_FLOAT_EQ(m.timePlayed, 0.0f) << "the clock restarts at each evaluation";
  EXPECT_FALSE(m.CheckState);
  // The total keeps running over evaluations, unlike the clock checked above that goes back to
  // zero.
  EXPECT_NEAR(m.TotalTimePlayed, 30.0f, 1e-3f);
  EXPECT_EQ(gravelock::Stats::TimePlayed, static_cast<int>(m.TotalTimePlayed)) << "truncated";

  EXPECT_FLOAT_EQ(run.prefs.getFloat(Keys::State), 85.0f);
  // The stored amount is one increment behind the live one: 2 is written, then 1 is added to make
  // 3. The next run therefore starts from 2.
  EXPECT_EQ(run.prefs.getInt(Keys::SpawnAmount), 2) << "stored before the increment";
  EXPECT_EQ(run.prefs.getInt(Keys::EnemyAdd), 1);
  EXPECT_FLOAT_EQ(run.prefs.getFloat(Keys::EnemyMoveSpeed), 1.1f);

  // The log entry is taken after the state's values are applied, so it carries the new speed,
  // items and increased spawn amount.
  ASSERT_EQ(m.evaluations.size(), 1u);
  const PlayerModel::Evaluation& e = m.evaluations[0];
  EXPECT_FLOAT_EQ(e.healthPercentage, 100.0f);
  EXPECT_FLOAT_EQ(e.timeLeft, 70.0f);
  EXPECT_FLOAT_EQ(e.stateValue, 85.0f);
  EXPECT_EQ(e.state, "Two (Hard State)");
  EXPECT_FLOAT_EQ(e.enemySpeed, 1.1f);
  EXPECT_EQ(e.itemAmount, 2);
  EXPECT_EQ(e.enemyAdd, 1);
  EXPECT_EQ(e.enemySpawnAmount, 3);
  EXPECT_EQ(e.spawnBrute, WaveManager::SpawnBrute);
  EXPECT_EQ(e.wave, 0) << "no director in this scene";
}

TEST_F(PlayerModelTest, TheHardStateBringsABruteOnceInThree) {
  ModelRun run(folder.path);
  run.start();
  int rolls[3] = {0, 0, 0};
  // Each of the three values is expected 200 times, with a standard deviation of about 11.5. The
  // margin of 60 is over five deviations, and the fixed seed makes the counts repeatable.
  constexpr int kEvaluations = 600;
  for (int i = 0; i < kEvaluations; ++i) {
    WaveManager::SpawnBrute = false;  // the director clears it when the brute comes
    run.evaluateTo(70.0f);
    ASSERT_EQ(run.model->PlayerState, State::two);
    const float roll = run.model->BossSpawnChance;
    // Stops the test before an unexpected roll could index outside the three counters.
    ASSERT_TRUE(roll == 0.0f || roll == 1.0f || roll == 2.0f) << roll;
    EXPECT_EQ(WaveManager::SpawnBrute, roll == 0.0f);
    ++rolls[static_cast<int>(roll)];
  }
  for (int value = 0; value < 3; ++value) {
    EXPECT_GT(rolls[value], kEvaluations / 3 - 60) << "roll " << value;
    EXPECT_LT(rolls[value], kEvaluations / 3 + 60) << "roll " << value;
  }
}

TEST_F(PlayerModelTest, EachBoundBelongsToTheHigherState) {
  struct Case {
    float stateValue;
    State state;
    const char* name;
  };
  // The pairs sit on a bound and half a point under it. Half a point is the smallest step at full
  // health, since the time is whole seconds: 79 s gives 89.5 and 80 s gives 90. The last case,
  // -120 s, shows that the score is not held at zero.
  const Case cases[] = {
      {100.0f, State::one, "One (Hardest State)"},  {90.0f, State::one, "One (Hardest State)"},
      {89.5f, State::two, "Two (Hard State)"},      {60.0f, State::two, "Two (Hard State)"},
      {59.5f, State::three, "Three (Flow State)"},  {40.0f, State::three, "Three (Flow State)"},
      {39.5f, State::four, "Four (Easy State)"},    {20.0f, State::four, "Four (Easy State)"},
      {19.5f, State::five, "Five (Easiest State)"}, {-10.0f, State::five, "Five (Easiest State)"},
  };
  for (const Case& c : cases) {
    // A new run for each case resets the statics and the model. The folder still carries the last
    // case's stored values, but the evaluation replaces the loaded score.
    ModelRun run(folder.path);
    run.start();
    run.evaluateTo(c.stateValue);
    EXPECT_FLOAT_EQ(run.model->StateValue, c.stateValue);
    EXPECT_EQ(run.model->PlayerState, c.state) << "value " << c.stateValue;
    EXPECT_EQ(run.model->StateName, c.name) << "value " << c.stateValue;
  }
}

TEST_F(PlayerModelTest, HealthCountsAsAShareOfTheRunsStartingHealth) {
  ModelRun run(folder.path);
  CharacterStats& player = run.addPlayer();
  // Set before the first frame, so the run start takes 80 as the full health that later
  // percentages refer to.
  player.Health = 80.0f;
  run.frames(1);
  player.Health = 60.0f;
  // 60 of 80 is 75 percent, and a fixed base of 100 would give 60 instead.
  run.evaluate(player.Health / 80.0f * 100.0f, 30);
  EXPECT_FLOAT_EQ(run.model->healthpercentage, 75.0f);
  EXPECT_EQ(run.model->HealthLeft, 75);
  EXPECT_FLOAT_EQ(run.model->StateValue, 52.5f) << "(75 + 30) / 2";
  EXPECT_EQ(run.model->PlayerState, State::three);
}

TEST_F(PlayerModelTest, ASlowWaveScoresTwentyFiveAndEases) {
  ModelRun run(folder.path);
  run.model->timeTotal = 100.0f;
  gravelock::ItemSpawner::ItemAmount = 1;
  run.start();
  // With the start and the evaluation this makes 9000 frames, or 150 s against a budget of 100.
  // The time left runs on below zero and reaches -50.
  run.frames(150 * 60 - 2);
  EXPECT_LT(run.model->TimeLeft, -49.0f);
  run.clearWave();
  EXPECT_FLOAT_EQ(run.model->StateValue, 25.0f) << "(100 - 50) / 2";
  EXPECT_EQ(run.model->PlayerState, State::four);
  EXPECT_FLOAT_EQ(StaticVariables::EnemySpeed, 0.9f);
  // The easy state gives two items back, from 1 to 3, as much as the hard state takes.
  EXPECT_EQ(gravelock::ItemSpawner::ItemAmount, 3);
  EXPECT_FLOAT_EQ(run.prefs.getFloat(Keys::EnemyMoveSpeed), 0.9f);
}

TEST_F(PlayerModelTest, TheHardestStateAlwaysBringsABrute) {
  ModelRun run(folder.path);
  run.start();
  // First a hard-state roll that is not a brute, so the hardest state has something to undo.
  do {
    // A roll of 1 or 2 is needed to leave the loop, which two rolls in three give on average. The
    // flag is cleared in each pass so that it shows the latest evaluation alone.
    WaveManager::SpawnBrute = false;
    run.evaluateTo(70.0f);
  } while (run.model->BossSpawnChance == 0.0f);
  for (int i = 0; i < 20; ++i) {
    // Cleared in each pass, so a true flag below comes from this evaluation and is not left over
    // from the one before.
    WaveManager::SpawnBrute = false;
    run.evaluateTo(95.0f);
    EXPECT_EQ(run.model->PlayerState, State::one);
    EXPECT_FLOAT_EQ(run.model->BossSpawnChance, 0.0f);
    EXPECT_TRUE(WaveManager::SpawnBrute) << "evaluation " << i;
    EXPECT_EQ(run.model->EnemyAdd, 3);
    EXPECT_FLOAT_EQ(StaticVariables::EnemySpeed, 1.3f);
  }
}

// The easier states roll nothing, so they follow whatever the last roll of the scene was.
TEST_F(PlayerModelTest, TheEasierStatesBringABruteOnlyWhileTheLastRollWasNone) {
  // One score inside each of the three easier states, in the same order as the states listed next.
  const float values[] = {50.0f, 30.0f, 10.0f};
  const State states[] = {State::three, State::four, State::five};
  for (int i = 0; i < 3; ++i) {
    // With no roll made yet the chance still has its starting value of 0, and that reads the same
    // as a rolled brute.
    ModelRun fresh(folder.path);
    fresh.start();
    fresh.evaluateTo(values[i]);
    EXPECT_EQ(fresh.model->PlayerState, states[i]);
    EXPECT_TRUE(WaveManager::SpawnBrute) << "no roll yet in the scene, state " << i + 3;

    // Building this run resets the statics while the other run is still alive, so the other one
    // must not be used from here on.
    ModelRun rolled(folder.path);
    rolled.start();
    do {
      WaveManager::SpawnBrute = false;
      rolled.evaluateTo(70.0f);
    } while (rolled.model->BossSpawnChance == 0.0f);
    const float lastRoll = rolled.model->BossSpawnChance;
    rolled.evaluateTo(values[i]);
    EXPECT_EQ(rolled.model->PlayerState, states[i]);
    EXPECT_FLOAT_EQ(rolled.model->BossSpawnChance, lastRoll);
    EXPECT_FALSE(WaveManager::SpawnBrute) << "last roll " << lastRoll << ", state " << i + 3;
  }
}

TEST_F(PlayerModelTest, TheEasyStatesKeepTheHardestIncrementUpToTheCap) {
  ModelRun run(folder.path);
  run.start();
  run.evaluateTo(95.0f);
  EXPECT_EQ(run.model->EnemyAdd, 3);
  // The first frame's clamp gives 2, and the hardest state adds 3.
  EXPECT_EQ(run.model->EnemySpawnAmount, 5);
  int expected = 5;
  for (int i = 0; i < 6; ++i) {
    // The two easy states take turns, and neither changes the increment of 3 that the hardest
    // state left behind.
    run.evaluateTo(i % 2 == 0 ? 30.0f : 10.0f);
    EXPECT_EQ(run.model->PlayerState, i % 2 == 0 ? State::four : State::five);
    EXPECT_EQ(run.model->EnemyAdd, 3) << "evaluation " << i;
    // Within the frame the increment may pass 20; the next frame's clamp brings it back.
    expected = std::min(expected, 20) + 3;
    // The amounts go 8, 11, 14, 17, 20, 23. The clamp comes before the increment, so the last
    // value passes the cap of 20 until another frame runs.
    EXPECT_EQ(run.model->EnemySpawnAmount, expected) << "evaluation " << i;
  }
  run.frames(1);
  EXPECT_EQ(run.model->EnemySpawnAmount, 20);
}

TEST_F(PlayerModelTest, LoadedSpawnAmountsAreClampedAtTheFirstFrame) {
  struct Case {
    int stored, clamped;
  };
  // The range is 2 to 20 with both ends kept: too small or negative goes to 2, and 25 goes to 20.
  const Case cases[] = {{0, 2}, {-4, 2}, {2, 2}, {3, 3}, {20, 20}, {25, 20}};
  for (const Case& c : cases) {
    {
      // The block closes this preference object before the run opens the same folder.
      gl::Preferences seed(folder.path);
      seed.setInt(Keys::SpawnAmount, c.stored);
      ASSERT_TRUE(seed.save());
    }
    ModelRun run(folder.path);
    run.start();
    EXPECT_EQ(run.model->EnemySpawnAmount, c.clamped) << "stored " << c.stored;
  }
}

TEST_F(PlayerModelTest, TheStoredOutputsCarryIntoTheNextRun) {
  {
    ModelRun first(folder.path);
    first.start();
    // Written behind the model's back after its load. The next run reads them as 20 and 30, so the
    // evaluations in between must leave these two keys alone.
    first.prefs.setInt(Keys::LivesLost, 20);
    first.prefs.setInt(Keys::Cigs, 30);
    first.evaluateTo(95.0f);  // the hardest state: increment 3
    // The amount was 5 after the first evaluation. This one stores 5 and then adds the kept
    // increment of 3, which makes the live 8.
    first.evaluateTo(30.0f);  // then an easy one
    EXPECT_EQ(first.model->EnemySpawnAmount, 8);
    first.frames(1);  // the store's routine ends
    ASSERT_TRUE(first.prefs.save());
  }
  EXPECT_FLOAT_EQ(StaticVariables::EnemySpeed, 1.0f) << "the process state was reset between runs";

  ModelRun next(folder.path);
  // The frame without a player separates what the model loads by itself from what changes once a
  // player arrives.
  next.frames(1);  // the model's first frame, before any player
  EXPECT_FLOAT_EQ(next.model->StateValue, 30.0f);
  EXPECT_EQ(PlayerModel::LivesLost, 20);
  EXPECT_EQ(next.model->PlayerCigs, 30);
  next.addPlayer();
  next.frames(1);
  const PlayerModel& m = *next.model;
  EXPECT_FLOAT_EQ(m.StateValue, 30.0f);
  EXPECT_EQ(m.EnemySpawnAmount, 5) << "the figure stored at the last evaluation";
  // The stored increment is 3, but the player's run start sets it back to 0, so the first wave of
  // a new run does not inherit it.
  EXPECT_EQ(m.EnemyAdd, 0) << "the player drops the carried increment";
  EXPECT_FLOAT_EQ(StaticVariables::EnemySpeed, 0.9f);
  EXPECT_EQ(m.PlayerState, State::three) << "a new model starts in the flow state";
  EXPECT_FLOAT_EQ(m.BossSpawnChance, 0.0f);
  EXPECT_EQ(m.LivesLeft, m.Lives - 20);
}

TEST_F(PlayerModelTest, TheEnemyListCheckEvaluatesOnceEveryListedEnemyIsDead) {
  TinyArena arena;
  gl::GameObject& holder = arena.world.createObject("PlayerModel");
  PlayerModel& model = holder.addComponent<PlayerModel>();
  arena.addPlayer();
  gravelock::attackPlayer& guard = arena.enemyTemplate({.name = "Guard", .health = 30});
  auto& a = arena.world.instantiate(guard, {4, 0});
  auto& b = arena.world.instantiate(guard, {-4, 0});
  arena.frames(1);
  ASSERT_GT(a.health, 0.0f);

  // Starts a chain: the lists are filled in the next frame, a repeating check is scheduled for a
  // second later, and that check raises the evaluation flag once nobody on the list is alive.
  model.CheckEnemies();
  arena.frames(1);
  EXPECT_EQ(model.EnemieGOs.size(), 2u);
  EXPECT_EQ(model.AllEnemies.size(), 2u);
  EXPECT_EQ(model.AllEnemiesStillAlive.size(), 2u);
  EXPECT_FALSE(model.checkingEnemiesInList);
  EXPECT_TRUE(model.isInvoking("CheckEnemiesStillAlive"));

  arena.kill(a);
  arena.kill(b);
  // Together with the frame above this makes 59, just short of the second at 60 frames a second.
  arena.frames(58);
  EXPECT_FALSE(PlayerModel::CheckingWhosLeft) << "the check starts a second after the lists";
  EXPECT_TRUE(model.evaluations.empty());

  // Both dead once the check runs; make one live again to see the check wait for it.
  b.health = 5.0f;
  // These frames carry the count past 60, so the check has started. Setting health alone was
  // enough for it to count the killed enemy as alive again.
  arena.frames(3);
  EXPECT_TRUE(PlayerModel::CheckingWhosLeft);
  EXPECT_EQ(model.AllEnemiesStillAlive.size(), 1u);
  EXPECT_TRUE(model.evaluations.empty());

  arena.kill(b);
  arena.frames(1);
  ASSERT_EQ(model.evaluations.size(), 1u) << "the raised flag is evaluated in the same frame";
  EXPECT_FALSE(model.CheckState);
  EXPECT_FALSE(PlayerModel::CheckingWhosLeft);
  EXPECT_TRUE(model.AllEnemies.empty());
  EXPECT_TRUE(model.AllEnemiesStillAlive.empty());
  // The flag and the lists were cleared with the evaluation, so more frames must not evaluate the
  // same wave twice.
  arena.frames(5);
  EXPECT_EQ(model.evaluations.size(), 1u);
}

TEST_F(PlayerModelTest, WithoutAPlayerTheClockStopsAndAnEvaluationAppliesNoRow) {
  ModelRun run(folder.path);
  run.frames(1);
  // The flag is raised with no player in the world. It stays up over the next 30 frames instead of
  // being dropped, so it would still be pending if one came.
  run.model->CheckState = true;
  run.frames(30);
  EXPECT_FALSE(run.model->checkPlayer);
  EXPECT_FLOAT_EQ(run.model->timePlayed, 0.0f);
  EXPECT_TRUE(run.model->CheckState) << "nothing is evaluated without a player";

  StaticVariables::EnemySpeed = 1.0f;
  run.model->healthpercentage = 100.0f;
  run.model->TimeLeft = 90.0f;
  // Called directly because the update does not get this far without a player. The score (100 +
  // 90) / 2 = 95 and the state are set and stored, but the changes that belong to the state are
  // left out.
  run.model->CheckingState();
  EXPECT_FLOAT_EQ(run.model->StateValue, 95.0f);
  EXPECT_EQ(run.model->PlayerState, State::one);
  EXPECT_FLOAT_EQ(run.prefs.getFloat(Keys::State), 95.0f);
  EXPECT_TRUE(run.prefs.hasKey(Keys::SpawnAmount));
  EXPECT_EQ(run.model->EnemyAdd, 0);
  EXPECT_EQ(run.model->StateName, "");
  EXPECT_FLOAT_EQ(StaticVariables::EnemySpeed, 1.0f);
  // The increment's key is written together with the state's changes, unlike the score and spawn
  // amount, so its absence shows that no row was applied.
  EXPECT_FALSE(run.prefs.hasKey(Keys::EnemyAdd));
}

TEST_F(PlayerModelTest, DifficultyLevelShowsTheVariantOfItsId) {
  struct Case {
    int id;
    bool first, second;
  };
  // Both start active, so an unknown id is seen to change nothing.
  const Case cases[] = {{0, true, false}, {1, false, true}, {2, true, true}, {-1, true, true}};
  for (const Case& c : cases) {
    TinyArena arena;
    gl::GameObject& one = arena.world.createObject("Level1");
    gl::GameObject& two = arena.world.createObject("Level2");
    auto& level = arena.world.createObject("Difficulty").addComponent<gravelock::DifficultyLevel>();
    level.Level1 = one;
    level.Level2 = two;
    level.LevelID = c.id;
    arena.frames(2);
    EXPECT_EQ(one.activeSelf(), c.first) << "id " << c.id;
    EXPECT_EQ(two.activeSelf(), c.second) << "id " << c.id;
  }
}

}  // namespace
}  // namespace gltest
