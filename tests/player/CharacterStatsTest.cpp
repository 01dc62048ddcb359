/*
 * Plays short scenes with one player and checks his run from its first frame to the game over:
 * stored choices, damage and regeneration, dodging, stuns, death, scores and music. A case builds
 * a rig, fills in the fields and preferences that the start reads, calls start(), then advances by
 * steps or seconds and compares. Order matters, because the start clears the score and cash, takes
 * the current health as the maximum and locks movement for two seconds. Much of the state is
 * static and outlives a single player, so cases that need a given score or mode write it
 * themselves. Waits tend to stop just before and just after a limit to pin down when something
 * happens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "core/StaticVariables.h"
#include "frontend/Music.h"
#include "frontend/PauseMenu.h"
#include "frontend/UIManager.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "player/CharacterStats.h"
#include "player/PlayerRig.h"
#include "records/Stats.h"
#include "waves/TinyArena.h"
#include "waves/WaveManager.h"

namespace gltest {
namespace {

using gravelock::CharacterStats;
using gravelock::PlayerModel;
using gravelock::StaticVariables;
using gravelock::WaveManager;
namespace Keys = gravelock::PrefKeys;

// CS is a static handle that moves to the newest player at creation, without a frame being run.
// Destroying that player's object makes the handle test false; it does not fall back to the first
// player, who still exists.
TEST(CharacterStats, TheNewestIsTheHandleFromItsCreation) {
  TinyArena arena;
  arena.addPlayer();
  CharacterStats* first = arena.player;
  EXPECT_EQ(CharacterStats::CS.get(), first);
  arena.addPlayer({3, 0});
  EXPECT_EQ(CharacterStats::CS.get(), arena.player);
  arena.world.destroy(arena.player->gameObject());
  EXPECT_FALSE(CharacterStats::CS) << "a handle to a removed player tests absent";
}

TEST(CharacterStats, TheRunStartTakesTheStartingHealthAsTheMaximumAndRevives) {
  TinyArena arena;
  gl::GameObject& player = arena.world.createObject("Player");
  // The object is inactive while the component is added and its fields are set, so the values are
  // in place before the component wakes.
  player.setActive(false);
  auto& stats = player.addComponent<CharacterStats>();
  stats.Health = 80.0f;
  stats.Dead = true;
  player.setActive(true);
  EXPECT_FLOAT_EQ(stats.HealthStarting, 0.0f) << "not before its first frame";
  arena.frames(1);
  EXPECT_FLOAT_EQ(stats.HealthStarting, 80.0f);
  EXPECT_FLOAT_EQ(stats.startingHealth, 80.0f);
  EXPECT_FALSE(stats.Dead);
  // Lowering the health after the first frame shows that the maximum is a copy taken once. If it
  // followed the health, it would read 20 here.
  stats.Health = 20.0f;
  arena.frames(5);
  EXPECT_FLOAT_EQ(stats.HealthStarting, 80.0f) << "taken once, on the first frame";
}

TEST(CharacterStats, TheRunStartClearsTheRunAndLocksMovementForTwoSeconds) {
  PlayerRig rig;
  CharacterStats::Score = 500;
  rig.cs->Cash = 40.0f;
  gravelock::Stats::Kills = gravelock::Stats::Combo = gravelock::Stats::TimePlayed = 9;
  CharacterStats::allowMovement = true;
  // The instance field holds the scene name set for this level. The start copies it to the static
  // ScoringSceneLevelToLoad, which is the one checked below.
  rig.cs->ScoringSceneLevelToLoadForLoadingScreen = "Area2Scoring";
  rig.start();
  EXPECT_EQ(CharacterStats::Score, 0);
  EXPECT_FLOAT_EQ(rig.cs->Cash, 0.0f);
  EXPECT_EQ(gravelock::Stats::Kills + gravelock::Stats::Combo + gravelock::Stats::TimePlayed, 0);
  EXPECT_EQ(CharacterStats::ScoringSceneLevelToLoad, "Area2Scoring");
  EXPECT_EQ(rig.cs->Lives, 1);
  EXPECT_FALSE(CharacterStats::allowMovement);
  // 1.9 seconds and then 0.2 more put the two checks on either side of the two-second lock.
  rig.seconds(1.9f);
  EXPECT_FALSE(CharacterStats::allowMovement);
  rig.seconds(0.2f);
  EXPECT_TRUE(CharacterStats::allowMovement);
}

TEST(CharacterStats, TheHudShowsSixDigitsOfScoreAndWholeCash) {
  PlayerRig rig;
  rig.cs->ScoreText = rig.widget<gl::Text>("Score");
  rig.cs->CashText = rig.widget<gl::Text>("Cash");
  rig.cs->HealthBar = rig.widget<gl::ProgressBar>("HealthBar");
  rig.cs->Health = 80.0f;
  rig.start();
  // Score, cash and health are written after start(), which would otherwise clear the first two
  // and take 55.7 as the maximum health.
  CharacterStats::Score = 42;
  rig.cs->Cash = 12.9f;
  rig.cs->Health = 55.7f;
  rig.steps(1);
  EXPECT_EQ(rig.cs->ScoreText->text(), "000042");
  // Fractions are cut, not rounded: 12.9 shows as 12, and a health of 55.7 fills the bar to 55.
  EXPECT_EQ(rig.cs->CashText->text(), "12");
  EXPECT_EQ(rig.cs->HealthBar->current(), 55);
  // The bar's maximum is the 80 the run started with, not the health he has now.
  EXPECT_EQ(rig.cs->HealthBar->maxValue, 80);
}

// ---- Stored choices ------------------------------------------------------------------------

TEST(CharacterStats, AStoredCharacterOutsideTheRosterPlaysInmateZero) {
  struct Case {
    int stored;
    int plays;
    bool logged;
  };
  // 44 is the last number accepted and 45 the first refused. Each refused number, the negative one
  // included, plays 0 and leaves a message in the log.
  const Case cases[] = {{0, 0, false}, {17, 17, false}, {44, 44, false},
                        {45, 0, true}, {-1, 0, true},   {1000, 0, true}};
  for (const Case& c : cases) {
    // The capture is opened before the rig, so whatever is logged while the player is built and
    // started lands in it.
    gl::LogCapture logs;
    PlayerRig rig({.storedInts = {{Keys::ORBIS_CURRENT_CHARACTER, c.stored}}});
    rig.start();
    EXPECT_EQ(CharacterStats::CharacterSpriteID, c.plays) << "stored " << c.stored;
    EXPECT_EQ(logs.contains("not an inmate"), c.logged) << "stored " << c.stored;
  }
}

TEST(CharacterStats, AStoredAimingModeOtherThanButtonsIsAnalog) {
  struct Case {
    bool stored;
    int value;
    int authored;
    int control;
  };
  // Without a stored value the authored mode stands. With one, 0 means the buttons and the other
  // values tried, 2 and -3 among them, come out as 1 whatever was authored.
  const Case cases[] = {{false, 0, 0, 0}, {false, 0, 1, 1}, {true, 0, 1, 0},
                        {true, 1, 0, 1},  {true, 2, 0, 1},  {true, -3, 0, 1}};
  for (const Case& c : cases) {
    RigOptions options;
    if (c.stored) options.storedInts = {{Keys::Controls, c.value}};
    PlayerRig rig(options);
    rig.cs->ControlType = c.authored;
    rig.cs->Controls = {rig.child("FireButtons"), rig.child("AimStick")};
    rig.start();
    EXPECT_EQ(rig.cs->ControlType, c.control) << "stored " << c.stored << " " << c.value;
    // The default of -99 matches neither mode, so a key that was not written back cannot pass for
    // a stored 0 or 1.
    EXPECT_EQ(rig.arena.prefs.getInt(Keys::Controls, -99), c.control) << "and it is stored back";
    EXPECT_EQ(rig.cs->Controls[1]->activeSelf(), c.control == 1) << "the aim stick shows";
    EXPECT_EQ(rig.cs->Controls[0]->activeSelf(), c.control == 0) << "or the fire buttons";
  }
}

// ---- Damage, shield, regeneration ----------------------------------------------------------

TEST(CharacterStats, TheCyborgShieldTakesWholeHitsAndRefillsFiveSecondsAfterTheLast) {
  PlayerRig rig({.storedInts = {{Keys::ORBIS_CURRENT_CHARACTER, 41}}});
  gl::ProgressBar& shield = *rig.widget<gl::ProgressBar>("Shield");
  shield.maxValue = 3;
  shield.setCurrent(3);
  // Switched off beforehand, so that finding it active after start() proves the start turned it
  // on.
  shield.gameObject().setActive(false);
  rig.cs->Shield = shield;
  rig.start();
  ASSERT_TRUE(rig.cs->cyborg);
  EXPECT_TRUE(shield.gameObject().activeSelf()) << "the cyborg shows its shield";

  // A hit of 20 on three points of shield empties it. The other 17 do not carry over to health,
  // which stays at 100.
  rig.cs->Damaged(20.0f);
  EXPECT_FLOAT_EQ(rig.cs->Health, 100.0f) << "the shield took all of it";
  EXPECT_EQ(shield.current(), 0) << "and is empty, the surplus lost";
  rig.seconds(3.0f);
  EXPECT_EQ(shield.current(), 0);
  rig.cs->Damaged(5.0f);  // on an empty shield: health pays, and the wait starts again
  EXPECT_FLOAT_EQ(rig.cs->Health, 95.0f);

  // This ends 7.9 seconds after the first hit and 4.9 after the second. Had the empty-shield hit
  // not restarted the wait, the refill would have come about two seconds into this stretch.
  rig.seconds(4.9f);
  EXPECT_EQ(shield.current(), 0) << "five seconds after the last hit, not the first";
  int more = 0;
  // Steps one at a time until the first point returns, with a limit of ten so that a refill that
  // never comes fails the assertion below instead of hanging.
  for (; more < 10 && shield.current() == 0; ++more)
    rig.steps(1);
  ASSERT_EQ(shield.current(), 1);
  // The time at which the point came back must lie within two and a half steps of five seconds,
  // which leaves room for how the waits fall on whole steps.
  EXPECT_NEAR(4.9f + static_cast<float>(more) * kStep, 5.0f, 2.5f * kStep);

  // Just one point is back, and it still absorbs all 20, so the strength of a hit does not matter
  // as long as the shield is not empty.
  rig.cs->Damaged(20.0f);
  EXPECT_FLOAT_EQ(rig.cs->Health, 95.0f) << "one point of shield takes a whole hit";
  EXPECT_EQ(shield.current(), 0);
}

TEST(CharacterStats, TheZombieRefillsOnePerStepUpToTheMaximum) {
  struct Case {
    int inmate;
    bool pills;
    float afterTenSteps;
  };
  // Inmate 40 regenerates by himself, inmate 3 only with the pills' flag on. After a loss of 30
  // from 100, ten steps bring 70 to 80; without regeneration it stays at 70.
  const Case cases[] = {{40, false, 80.0f}, {3, true, 80.0f}, {3, false, 70.0f}};
  for (const Case& c : cases) {
    PlayerRig rig({.storedInts = {{Keys::ORBIS_CURRENT_CHARACTER, c.inmate}}});
    rig.start();
    StaticVariables::RegenHealth = c.pills;
    rig.cs->Damaged(30.0f);
    rig.steps(10);
    EXPECT_FLOAT_EQ(rig.cs->Health, c.afterTenSteps) << "inmate " << c.inmate;
    // Forty more steps would take 80 to 120 if nothing held it, so the check for 100 tests the
    // upper limit.
    rig.steps(40);
    if (c.afterTenSteps > 70.0f) {
      EXPECT_FLOAT_EQ(rig.cs->Health, 100.0f) << "never past it";
    }
  }
}

TEST(CharacterStats, AnAliveStepKeepsThePlayerModelInItsBounds) {
  struct Case {
    int spawnAmount;
    float health;
    int clampedSpawn;
    float clampedHealth;
  };
  // The spawn amount is held between 2 and 35. Health is cut at 100 from above, while a low value
  // such as 20 is left alone.
  const Case cases[] = {{50, 150.0f, 35, 100.0f},
                        {1, 20.0f, 2, 20.0f},
                        {-7, 100.0f, 2, 100.0f},
                        {30, 99.0f, 30, 99.0f}};
  for (const Case& c : cases) {
    PlayerRig rig;
    PlayerModel& model = rig.addQuietModel();
    rig.start();
    model.EnemySpawnAmount = c.spawnAmount;
    model.Health = c.health;
    rig.steps(1);
    EXPECT_EQ(model.EnemySpawnAmount, c.clampedSpawn) << "from " << c.spawnAmount;
    EXPECT_FLOAT_EQ(model.Health, c.clampedHealth) << "from " << c.health;
  }
}

// Starts in the middle of the slow motion by setting the scale to 0.3, then waits for the climb
// back. The way to go is 0.7 at 0.25 a second, which takes 2.8 seconds of stepped time.
TEST(CharacterStats, TheSlowMotionOfAKillingBlowEndsAtExactlyNormalSpeed) {
  PlayerRig rig;
  rig.start();
  gl::Time& time = rig.world().time();
  time.timeScale = 0.3f;
  float highest = 0.0f;
  for (int frame = 0; frame < 2000 && time.timeScale < 1.0f; ++frame) {
    rig.steps(1);
    // Keeps the largest scale seen. A last step that overshot 1 would end the loop too, but would
    // show up here as more than 1.
    highest = std::max(highest, time.timeScale);
  }
  EXPECT_EQ(time.timeScale, 1.0f);
  EXPECT_EQ(highest, 1.0f);
  // Fixed steps are counted and not frames: with the time scale below 1, a frame advances the
  // stepped clock by less than a full step.
  EXPECT_EQ(time.fixedStepCount, 1 + 141) << "0.25 per second of steps from 0.3";
}

TEST(CharacterStats, PausedTheStepOnlyRefreshesTheHud) {
  PlayerRig rig;
  rig.cs->ScoreText = rig.widget<gl::Text>("Score");
  rig.start();
  gravelock::PauseMenu::isPaused = true;
  // Regeneration is on and health is at 50, so a step that did its usual work would raise it
  // visibly during the second of pause.
  StaticVariables::RegenHealth = true;
  rig.cs->Health = 50.0f;
  CharacterStats::Score = 7;
  rig.seconds(1.0f);
  EXPECT_FLOAT_EQ(rig.cs->Health, 50.0f) << "no regeneration";
  EXPECT_EQ(rig.cs->ScoreText->text(), "000007");

  // The regeneration goes off first, because a point of it could lift him above zero on the step
  // after the pause and hide the death.
  StaticVariables::RegenHealth = false;
  rig.cs->Health = 0.0f;
  rig.seconds(1.0f);
  EXPECT_FALSE(rig.cs->Dead) << "no death";
  gravelock::PauseMenu::isPaused = false;
  // The death was held back and not lost: the first step after the pause finds health at zero and
  // kills him.
  rig.steps(1);
  EXPECT_TRUE(rig.cs->Dead);
}

// ---- Dodge and stamina ---------------------------------------------------------------------

TEST(CharacterStats, ADodgeCostsThirtyThreeAndTheRefillWaitsTwoSecondsAtSixtySix) {
  PlayerRig rig;
  rig.startMoving();
  // Starts from a full bar of 99, the level from which no refill begins, so the dodge's cost shows
  // without rounding: 99 minus 33 is 66.
  rig.cs->Stamina = 99.0f;
  rig.seconds(0.5f);
  EXPECT_FLOAT_EQ(rig.cs->Stamina, 99.0f) << "99 asks for no refill";

  rig.cs->Dodge();
  EXPECT_TRUE(rig.cs->evading);
  EXPECT_FLOAT_EQ(rig.cs->Stamina, 66.0f);
  rig.seconds(1.9f);
  EXPECT_FLOAT_EQ(rig.cs->Stamina, 66.0f) << "the routine rests on exactly 66";
  rig.seconds(0.3f);
  EXPECT_GT(rig.cs->Stamina, 66.0f);
  // 2.2 seconds after the dodge the refill has run for about 0.2 seconds. It must have begun, but
  // cannot be far above 66 yet.
  EXPECT_LT(rig.cs->Stamina, 75.0f);
}

TEST(CharacterStats, TooLittleStaminaOrTheCooldownRefuseADodge) {
  PlayerRig rig;
  rig.startMoving();
  // A tenth under the price of 33, so the dodge is refused and takes nothing.
  rig.cs->Stamina = 32.9f;
  rig.cs->Dodge();
  EXPECT_FALSE(rig.cs->evading);
  EXPECT_FLOAT_EQ(rig.cs->Stamina, 32.9f);

  rig.cs->Stamina = 99.0f;
  rig.cs->Dodge();
  ASSERT_TRUE(rig.cs->evading);
  rig.seconds(0.4f);
  EXPECT_FALSE(rig.cs->evading) << "a dodge moves for 0.3 s";
  rig.seconds(0.6f);
  rig.cs->Dodge();
  EXPECT_FALSE(rig.cs->evading) << "one second in, the cooldown holds";
  EXPECT_FLOAT_EQ(rig.cs->Stamina, 66.0f);
  rig.seconds(1.1f);
  // Read at 2.1 seconds, when the refill may already have added something, so the cost is measured
  // from this value and not from 66.
  const float before = rig.cs->Stamina;
  rig.cs->Dodge();
  EXPECT_TRUE(rig.cs->evading) << "past two seconds it is ready again";
  EXPECT_FLOAT_EQ(rig.cs->Stamina, before - 33.0f);
}

// A dodge at -12 is refused like any other that cannot be paid, yet it still writes the stamina,
// raising it to 0.
TEST(CharacterStats, ADodgeBelowZeroStaminaLiftsItToZero) {
  PlayerRig rig;
  rig.startMoving();
  rig.cs->Stamina = -12.0f;
  rig.cs->Dodge();
  EXPECT_FLOAT_EQ(rig.cs->Stamina, 0.0f);
  EXPECT_FALSE(rig.cs->evading);
}

// ---- Stun ----------------------------------------------------------------------------------

TEST(CharacterStats, AStunLastsTwoSecondsAndAnotherWithinFourIsIgnored) {
  // Checks fall at 1.1, 2.1, 3.0 and 4.1 seconds after the first stun: shock screen gone, movement
  // back, a second stun ignored, and a new one accepted.
  PlayerRig rig;
  rig.cs->ShockScreen = rig.child("ShockScreen", nullptr, false);
  rig.startMoving();
  rig.cs->Stun();
  EXPECT_TRUE(rig.cs->stunned);
  EXPECT_TRUE(rig.cs->ShockScreen->activeSelf());
  // The play clock is kept here to compare 1.1 seconds later, while the stun still lasts. It has
  // to stand still for that whole time.
  const float clock = CharacterStats::timeplayed;
  rig.seconds(1.1f);
  EXPECT_FALSE(rig.cs->ShockScreen->activeSelf()) << "the shock shows for a second";
  EXPECT_TRUE(rig.cs->stunned);
  EXPECT_FLOAT_EQ(CharacterStats::timeplayed, clock) << "the clock stops while stunned";
  rig.seconds(1.0f);
  EXPECT_FALSE(rig.cs->stunned);
  EXPECT_TRUE(CharacterStats::allowMovement);

  rig.seconds(0.9f);  // three seconds after the first
  rig.cs->Stun();
  EXPECT_FALSE(rig.cs->stunned) << "still immune";
  rig.seconds(1.1f);
  rig.cs->Stun();
  EXPECT_TRUE(rig.cs->stunned) << "four seconds on, it takes";
}

// ---- Death, game over and scores -------------------------------------------------------------

struct GameOverRig : PlayerRig {
  // Registers the two scenes a game over can open, each with an empty builder. Loading them then
  // succeeds and loaded() can find them without building their contents.
  explicit GameOverRig(RigOptions options = {}) : PlayerRig(std::move(options)) {
    world().scenes().registerScene(CharacterStats::kDeathScreenScene, [](gl::World&) {});
    world().scenes().registerScene(CharacterStats::kRateMeScene, [](gl::World&) {});
  }
  // Deep enough that the zombie's one point of regeneration in the step does not save it.
  void kill() {
    cs->Health = -10.0f;
    steps(1);
  }
  bool loaded(const char* scene) { return world().scenes().findLoaded(scene) != nullptr; }
};

TEST(CharacterStats, TheFifthGameOverOpensTheRatingPromptToo) {
  struct Case {
    int stored;
    bool rateMe;
    int after;
  };
  // A stored 4 becomes the fifth game over: the prompt opens and the count goes on to 6, skipping
  // 5. The other rows go up by one, and a stored 5 does not prompt.
  const Case cases[] = {{0, false, 1}, {3, false, 4}, {4, true, 6}, {5, false, 6}};
  for (const Case& c : cases) {
    GameOverRig rig({.storedInts = {{Keys::GamesPlayed, c.stored}}});
    rig.start();
    rig.kill();
    EXPECT_TRUE(rig.cs->Dead);
    rig.seconds(0.9f);
    EXPECT_FALSE(rig.loaded(CharacterStats::kDeathScreenScene)) << "a second after the death";
    // 1.1 seconds after the death, past the one-second delay before the screen opens.
    rig.seconds(0.2f);
    EXPECT_TRUE(rig.loaded(CharacterStats::kDeathScreenScene)) << "stored " << c.stored;
    EXPECT_EQ(rig.loaded(CharacterStats::kRateMeScene), c.rateMe) << "stored " << c.stored;
    EXPECT_EQ(rig.arena.prefs.getInt(Keys::GamesPlayed), c.after);
    EXPECT_EQ(CharacterStats::GamesPlayed, c.after);
    EXPECT_TRUE(rig.world().scenes().findLoaded("Arena")) << "the arena stays under it";
  }
}

TEST(CharacterStats, ADeadBodyHitAgainDoesNotDieAgain) {
  GameOverRig rig({.services = true});
  gravelock::UIManager::ZombieMode = false;
  rig.start();
  // A death adds 10 to this total, so 20 has to end at 30. A second death among the later hits
  // would make it 40.
  PlayerModel::LivesLost = 20;
  WaveManager::ScoreTotal = 300;
  rig.kill();
  EXPECT_FLOAT_EQ(rig.cs->Health, rig.cs->startingHealth) << "restored, so the next step is calm";
  // Five hits, each far above his health, spread over 1.5 seconds. That covers the second before
  // the death screen opens and some time after it.
  for (int hit = 0; hit < 5; ++hit) {
    rig.cs->Damaged(500.0f);
    rig.seconds(0.3f);
  }
  EXPECT_EQ(rig.cs->Lives, 0);
  EXPECT_EQ(PlayerModel::LivesLost, 30);
  EXPECT_EQ(rig.arena.prefs.getInt(Keys::LivesLost), 30);
  EXPECT_EQ(rig.services->reports.size(), 1u) << "one score per death";
  EXPECT_EQ(rig.arena.prefs.getInt(Keys::GamesPlayed), 1);
}

TEST(CharacterStats, ADeathGreysTheBodyAndLaysItDown) {
  GameOverRig rig;
  rig.cs->greyAmount = 1.0f;
  rig.cs->CharacterAngle = 0.0f;
  rig.cs->BloodPool = rig.child("BloodPool", nullptr, false);
  rig.cs->BloodSplat = rig.child("BloodSplat", nullptr, false);
  rig.cs->EnemyCanvas = rig.child("EnemyCanvas");
  rig.start();
  CharacterStats::flipped = true;
  rig.kill();
  EXPECT_TRUE(rig.cs->BloodSplat->activeSelf());
  // The fall is looked at twice, after 0.4 and 0.6 seconds. At the first he is beyond -60 degrees
  // but still falling; by the second he has reached -90 and the blood pool shows.
  rig.seconds(0.4f);
  EXPECT_FALSE(rig.cs->EnemyCanvas->activeSelf());
  EXPECT_FALSE(rig.cs->BloodPool->activeSelf()) << "still falling";
  EXPECT_LT(rig.cs->CharacterAngle, -60.0f);
  rig.seconds(0.2f);
  EXPECT_LE(rig.cs->CharacterAngle, -90.0f);
  EXPECT_TRUE(rig.cs->BloodPool->activeSelf());
  EXPECT_LE(rig.cs->greyAmount, 0.0f);
}

TEST(CharacterStats, RiotOverwritesItsStoredScoreAndZombieKeepsTheBest) {
  struct Case {
    const char* name;
    bool zombie;
    int runScore;  // ScoreTotal in riot mode, Score in zombie mode
    int storedNormal;
    float storedZombie;
    int normalAfter;
    float zombieAfter;
    const char* board;
  };
  // Riot mode replaces the stored score even when the new one is lower, as 1200 does 5000. Zombie
  // mode writes only a better one, so 500 leaves 800 alone. Neither mode touches the other's
  // record.
  const Case cases[] = {
      {"riot drops", false, 1200, 5000, 800.0f, 1200, 800.0f, "riot"},
      {"riot rises", false, 9000, 5000, 800.0f, 9000, 800.0f, "riot"},
      {"zombie lower", true, 500, 5000, 800.0f, 5000, 800.0f, "zombie"},
      {"zombie higher", true, 900, 5000, 800.0f, 5000, 900.0f, "zombie"},
  };
  for (const Case& c : cases) {
    GameOverRig rig({.services = true,
                     .storedInts = {{Keys::HighScoreNormal, c.storedNormal}},
                     .storedFloats = {{Keys::HighScoreZombie, c.storedZombie}}});
    rig.cs->Leaderboards = {"riot", "zombie"};
    gravelock::UIManager::ZombieMode = c.zombie;
    rig.start();
    // The counter that the mode should not use gets a value of its own, 77 or 66. Storing or
    // reporting from the wrong counter would then show up in the checks.
    WaveManager::ScoreTotal = c.zombie ? 77 : c.runScore;
    CharacterStats::Score = c.zombie ? c.runScore : 66;
    rig.kill();
    EXPECT_EQ(rig.arena.prefs.getInt(Keys::HighScoreNormal), c.normalAfter) << c.name;
    EXPECT_FLOAT_EQ(rig.arena.prefs.getFloat(Keys::HighScoreZombie), c.zombieAfter) << c.name;
    EXPECT_FLOAT_EQ(rig.cs->HighScoreZombie, c.zombieAfter) << c.name;
    ASSERT_EQ(rig.services->reports.size(), 1u) << c.name;
    // The first entry of Leaderboards is the riot board and the second the zombie board. Even the
    // lower zombie score is reported, although it is not stored.
    EXPECT_EQ(rig.services->reports[0].board, c.board) << c.name;
    EXPECT_EQ(rig.services->reports[0].score, c.runScore) << c.name;
  }
}

TEST(CharacterStats, SignedOutTheScoreIsStoredButNotReported) {
  GameOverRig rig({.services = true});
  rig.services->signedIn = false;
  rig.start();
  WaveManager::ScoreTotal = 450;
  rig.kill();
  EXPECT_TRUE(rig.services->reports.empty());
  EXPECT_EQ(rig.arena.prefs.getInt(Keys::HighScoreNormal), 450);
}

TEST(CharacterStats, ASpecialInmatePostsNothing) {
  // Goes through the special inmates up to the end of the roster, in both modes, with a fresh rig
  // for each pair.
  for (int inmate = CharacterStats::kFirstSpecialInmate; inmate < CharacterStats::kInmateCount;
       ++inmate)
    for (bool zombie : {false, true}) {
      GameOverRig rig(
          {.services = true,
           .storedInts = {{Keys::ORBIS_CURRENT_CHARACTER, inmate}, {Keys::HighScoreNormal, 5000}}});
      gravelock::UIManager::ZombieMode = zombie;
      rig.start();
      WaveManager::ScoreTotal = 100;
      CharacterStats::Score = 900;
      rig.kill();
      EXPECT_TRUE(rig.cs->Dead);
      EXPECT_TRUE(rig.services->reports.empty()) << "inmate " << inmate;
      EXPECT_EQ(rig.arena.prefs.getInt(Keys::HighScoreNormal), 5000) << "inmate " << inmate;
      // A score of 900 would be a new zombie record, since nothing is stored for it. The missing
      // key shows that nothing was written, not even a zero.
      EXPECT_FALSE(rig.arena.prefs.hasKey(Keys::HighScoreZombie)) << "inmate " << inmate;
    }
}

// ---- Music ---------------------------------------------------------------------------------

TEST(CharacterStats, AnArenaAsksTheMusicPlayerForTheInGameTrack) {
  PlayerRig rig;
  gl::GameObject& player = rig.world().createObject("Music");
  auto& source = player.addComponent<gl::AudioSource>();
  source.setPlayOnAwake(false);
  auto& music = player.addComponent<gravelock::Music>();
  music.MenuMusic = gl::AudioClip::fromFloat("menu", std::vector<float>(64, 0.1f));
  music.InGameMusic = gl::AudioClip::fromFloat("ingame", std::vector<float>(64, 0.1f));
  // The music player gets a step of its own first, so it is already on the menu track when the
  // character's start asks for the other one.
  rig.steps(1);
  EXPECT_EQ(gravelock::Music::whichMusic, 1) << "the player starts on the menu track";
  EXPECT_EQ(gravelock::Music::staticGeneralMusic.get(), &source);

  rig.start();
  // start() raises playMusic as a request. Finding it lowered means the music player has seen it
  // and changed the clip.
  EXPECT_FALSE(gravelock::Music::playMusic) << "switched on the frame after the request";
  EXPECT_EQ(gravelock::Music::whichMusic, 2);
  EXPECT_EQ(source.clip(), music.InGameMusic);
}

}  // namespace
}  // namespace gltest
