// The autoplay bot in the arena a player sees, headless: it plays only through injected input,
// what it injects reaches the inmate and moves it, and its two styles play differently.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "app/Autoplay.h"
#include "app/Game.h"
#include "content/arena/ArenaMap.h"
#include "content/arena/ArenaScene.h"
#include "content/arena/ArenaWiring.h"
#include "content/arena/ArenaWorld.h"
#include "core/ObjectPool.h"
#include "difficulty/PlayerModel.h"
#include "enemies/EnemyBullet.h"
#include "enemies/attackPlayer.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalOverlay.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "player/DPadButtons.h"
#include "records/Stats.h"
#include "records/WeaponPurchasesManager.h"
#include "waves/WaveManager.h"
#include "waves/WaveSummary.h"

namespace gltest {
namespace {

using gravelock::Autoplay;
using gravelock::CharacterStats;
using gravelock::DPadButtons;
using gravelock::Stats;
using gravelock::WaveManager;
using gravelock::WeaponPurchasesManager;
using nlohmann::json;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The first wave's countdown and its first spawns are over well within this.
constexpr int kFirstEnemiesWithin = 30 * 60;
// Ten minutes of game time for the bot to clear the first wave.
constexpr int kFirstWaveWithin = 10 * 60 * 60;
// Far beyond the time the first wave's guards take to wear a full-health inmate down.
constexpr int kIdleDeathWithin = 20 * 60 * 60;

// The inmate may walk two seconds into the run; the first wave's countdown runs well past this.
constexpr int kMayWalkAfter = 3 * 60;

struct RunOptions {
  uint64_t seed = 1;
  bool bot = true;
  int startingWave = 0;  // 0: the level's
  const char* style = "skilled";
};

// The arena as the game runs it headless: input and UI services, and the bot (or no one) in
// front of each frame.
class BotRun {
 public:
  explicit BotRun(const RunOptions& options) : arena(options.seed) {
    if (options.bot) bot.emplace(options.style, options.seed);
    input.attach(arena.world, nullptr);
    input.setScreenSize(kWidth, kHeight);
    ui.attach(arena.world);
    gravelock::arena::setStartingWave(options.startingWave);
    arena.load(gravelock::arena::kSceneName);
    gravelock::arena::setStartingWave(0);
  }

  void frame() {
    if (bot) bot->beforeFrame(arena.world, input, ui);
    arena.world.frame(kArenaFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      frame();
  }
  // Runs until the bot does this, at most the given frames; whether it did.
  bool until(Autoplay::Action action, int most) {
    for (int i = 0; i < most; ++i) {
      frame();
      if (bot->action() == action) return true;
    }
    return false;
  }

  CharacterStats& player() const { return *CharacterStats::CS.get(); }
  gl::Vec2 playerAt() const { return player().transform().position(); }

  ArenaWorld arena;
  gl::Input input;
  gl::UiSystem ui;
  std::optional<Autoplay> bot;
};

TEST(Autoplay, TheWalkStickMovesTheInmateTheWayItPoints) {
  BotRun run({});
  ASSERT_TRUE(CharacterStats::CS);
  ASSERT_TRUE(run.until(Autoplay::Action::Walk, kFirstEnemiesWithin)) << "no enemy came";
  float along = 0.0f, travelled = 0.0f;
  int walking = 0;
  for (int i = 0; i < 60; ++i) {
    const gl::Vec2 before = run.playerAt();
    run.frame();
    // What the frame latched is what the bot injected: no other device feeds this input.
    const gl::Vec2 stick = run.input.stick(gl::Stick::Walk);
    if (stick.length() == 0.0f) continue;
    ++walking;
    const gl::Vec2 step = run.playerAt() - before;
    along += gl::dot(step, stick.normalized());
    travelled += step.length();
  }
  ASSERT_GT(walking, 30);
  EXPECT_GT(travelled, 1.0f) << "the walk stick moved the inmate";
  EXPECT_GT(along, 0.8f * travelled) << "the way the stick points";
}

TEST(Autoplay, TheInmateWalksTowardsAnEnemyUntilItIsInReach) {
  BotRun run({});
  ASSERT_TRUE(run.until(Autoplay::Action::Walk, kFirstEnemiesWithin)) << "no enemy came";
  // Its own steps take it closer: the way round a wall may lead sideways for a while, never
  // away on the whole.
  float towards = 0.0f, travelled = 0.0f;
  int frames = 0;
  for (; frames < 20 * 60 && run.bot->action() != Autoplay::Action::Punch; ++frames) {
    const gl::Vec2 before = run.playerAt();
    const gl::Vec2 target = run.bot->target();
    run.frame();
    const gl::Vec2 step = run.playerAt() - before;
    towards += gl::dot(step, (target - before).normalized());
    travelled += step.length();
  }
  ASSERT_EQ(run.bot->action(), Autoplay::Action::Punch) << "never in reach";
  EXPECT_GT(travelled, 1.0f);
  EXPECT_GT(towards, 0.25f * travelled);
  EXPECT_LE((run.bot->target() - run.playerAt()).length(), Autoplay::kAimRange);
}

// The control for the ones above: nothing but the bot feeds the sticks.
TEST(Autoplay, WithoutTheBotTheInmatesSticksStayReleased) {
  BotRun run({.bot = false});
  int held = 0;
  for (int i = 0; i < kFirstEnemiesWithin; ++i) {
    run.frame();
    held += run.player().rightJoystickInput.length() > 0.0f || run.player().CanShoot;
  }
  ASSERT_TRUE(WaveManager::WM);
  EXPECT_GT(WaveManager::WM->runStats.enemiesSpawned, 0);
  EXPECT_EQ(held, 0);
}

TEST(Autoplay, InReachItAimsAtTheEnemyAndTheFistsAreFired) {
  BotRun run({});
  ASSERT_TRUE(run.until(Autoplay::Action::Punch, kFirstEnemiesWithin * 2)) << "never in reach";
  // A frame with a physics step, in which the inmate reads the sticks and turns its arms.
  const gl::Time& time = run.arena.world.time();
  gl::Vec2 from;
  double stepped = 0.0;
  do {
    stepped = time.fixedTime;
    from = run.playerAt();
    run.frame();
  } while (time.fixedTime == stepped);
  ASSERT_EQ(run.bot->action(), Autoplay::Action::Punch);
  const gl::GameObject* arms = run.player().AimingGO.get();
  ASSERT_NE(arms, nullptr);
  // The game bends a stick towards the nearer axis; the bot tilts it so that the arms point
  // straight at the enemy.
  const gl::Vec2 pointing = gl::rotate({0.0f, 1.0f}, arms->transform().rotation());
  EXPECT_GT(gl::dot(pointing, (run.bot->target() - from).normalized()), 0.999f);
  EXPECT_NEAR(run.player().rightJoystickInput.length(), 1.0f, 1e-3f);
  EXPECT_TRUE(run.player().CanShoot) << "analog aiming fires while the aim stick is held";
}

// Hurt in the thick of a fight, the skilled one dodges now and then, and the injected dodge
// reaches the character; the novice never presses the button.
struct DodgeCase {
  const char* style;
  bool dodges;
};
void PrintTo(const DodgeCase& c, std::ostream* os) {
  *os << c.style;
}
class Dodging : public testing::TestWithParam<DodgeCase> {};

TEST_P(Dodging, OnlyTheSkilledOne) {
  BotRun run({.style = GetParam().style});
  ASSERT_TRUE(run.until(Autoplay::Action::Punch, kFirstEnemiesWithin * 2));
  CharacterStats& p = run.player();
  p.Health = 0.3f * p.HealthStarting;
  int evading = 0, pressed = 0;
  for (int i = 0; i < 10 * 60 && !p.Dead && p.Health > 0.0f; ++i) {
    run.frame();
    evading += p.evading;
    pressed += run.input.pressed(gl::InputButton::Dodge);
  }
  EXPECT_EQ(run.bot->dodges() > 0, GetParam().dodges) << run.bot->dodges();
  EXPECT_EQ(pressed > 0, GetParam().dodges) << pressed;
  EXPECT_EQ(evading > 0, GetParam().dodges) << evading;
}

INSTANTIATE_TEST_SUITE_P(Styles, Dodging,
                         testing::Values(DodgeCase{"skilled", true}, DodgeCase{"novice", false}));

TEST(Autoplay, TheSameSeedPlaysTheSameRun) {
  auto play = [](const char* style, uint64_t seed) {
    BotRun run({.seed = seed, .style = style});
    run.frames(40 * 60);
    json summary = gravelock::runSummary(run.arena.world);
    summary["playerX"] = run.playerAt().x;
    summary["playerY"] = run.playerAt().y;
    return summary.dump();
  };
  for (const char* style : gravelock::kAutoplayStyles) {
    const std::string first = play(style, 3);
    EXPECT_EQ(first, play(style, 3)) << style;
  }
}

TEST(Autoplay, TheSummaryCarriesTheRunsOutcome) {
  BotRun run({});
  run.frames(40 * 60);
  const json s = gravelock::runSummary(run.arena.world);
  for (const char* key : {"playerHealth", "cash"}) {
    ASSERT_TRUE(s.contains(key)) << key;
    EXPECT_TRUE(s[key].is_number()) << key;
  }
  for (const char* key :
       {"weaponId", "enemiesKilled", "wavesCleared", "score", "scoreTotal", "combo", "highestCombo",
        "kills", "criticals", "storeOpenings", "shotsFired", "purchases", "buffs"}) {
    ASSERT_TRUE(s.contains(key)) << key;
    EXPECT_TRUE(s[key].is_number_integer()) << key;
  }
  ASSERT_TRUE(s.contains("playerDead"));
  EXPECT_TRUE(s["playerDead"].is_boolean());
  // Each field is the game's own value.
  const CharacterStats& p = run.player();
  EXPECT_EQ(s["playerHealth"].get<double>(), gravelock::summaryNumber(p.Health));
  EXPECT_EQ(s["playerDead"].get<bool>(), p.Dead);
  EXPECT_EQ(s["weaponId"], CharacterStats::WeaponID);
  EXPECT_EQ(s["score"], CharacterStats::Score);
  EXPECT_EQ(s["scoreTotal"], WaveManager::ScoreTotal);
  EXPECT_EQ(s["combo"], CharacterStats::Combo);
  EXPECT_EQ(s["highestCombo"], p.highestCombo);
  EXPECT_EQ(s["enemiesKilled"], WaveManager::WM->runStats.enemiesKilled);
  EXPECT_EQ(s["wavesCleared"], WaveManager::WM->runStats.wavesCleared);
  EXPECT_EQ(s["storeOpenings"], WaveManager::WM->runStats.storeOpenings);
  ASSERT_NE(p.ammoScript.get(), nullptr);
  EXPECT_EQ(s["shotsFired"], p.ammoScript->shotsFired);
  ASSERT_NE(WeaponPurchasesManager::wpm.get(), nullptr);
  EXPECT_EQ(s["purchases"], WeaponPurchasesManager::wpm->purchases);
  EXPECT_EQ(s["buffs"], Stats::Buffs);
}

// No one fights back: the wave's enemies kill the inmate, and that is the end of the run.
TEST(Autoplay, EnemiesKillAnIdleInmateAndTheRunEnds) {
  BotRun run({.bot = false});
  int frames = 0;
  while (!gravelock::runEnded(run.arena.world) && frames < kIdleDeathWithin) {
    EXPECT_FALSE(run.player().Dead && run.player().Lives > 0) << "one life, so one death ends it";
    run.frame();
    ++frames;
  }
  ASSERT_TRUE(gravelock::runEnded(run.arena.world)) << "still alive after " << frames;
  EXPECT_TRUE(run.player().Dead);
  EXPECT_EQ(run.player().Lives, 0);
  const json s = gravelock::runSummary(run.arena.world);
  EXPECT_EQ(s["playerDead"], true);
  EXPECT_EQ(s["enemiesKilled"], 0);
  // The game-over scene opens on top of the arena, which stays loaded beneath it.
  gl::SceneManager& scenes = run.arena.world.scenes();
  EXPECT_NE(scenes.findLoaded(CharacterStats::kDeathScreenScene), nullptr);
  EXPECT_EQ(s["scene"], gravelock::arena::kSceneName);
}

TEST(Autoplay, TheInmatePunchesTheFirstWaveToDeathAndClosesTheStore) {
  BotRun run({});
  WaveManager* director = WaveManager::WM.get();
  ASSERT_TRUE(director);
  bool spawned = false;
  int frames = 0;
  while (director->runStats.wavesCleared == 0 && frames < kFirstWaveWithin) {
    run.frame();
    ++frames;
    spawned = spawned || director->spawn;
    ASSERT_FALSE(run.player().Dead) << "killed at frame " << frames;
  }
  ASSERT_TRUE(spawned);
  ASSERT_EQ(director->runStats.wavesCleared, 1) << director->EnemiesLeft << " left";
  EXPECT_EQ(director->EnemiesLeft, 0);
  EXPECT_EQ(director->runStats.enemiesKilled, director->runStats.enemiesSpawned);
  EXPECT_EQ(gravelock::Stats::Kills, director->runStats.enemiesKilled) << "all by the inmate";
  // The store opens after the wave; the bot closes it, and the next wave comes.
  while (director->CurrentWave == 1 && frames < kFirstWaveWithin + 30 * 60) {
    run.frame();
    ++frames;
  }
  EXPECT_EQ(director->runStats.storeOpenings, 1);
  // One press closes the store; the others bought what the cash allowed.
  EXPECT_EQ(run.bot->presses(), 1 + run.bot->buys());
  EXPECT_EQ(director->CurrentWave, 2);
}

TEST(Autoplay, AfterAStageItContinuesToTheNextOne) {
  BotRun run({.startingWave = 10});
  WaveManager* director = WaveManager::WM.get();
  ASSERT_TRUE(director);
  // The director's kill-all stands in for the fists, so the stage's boss needn't be beaten.
  int frames = 0;
  for (; !WaveManager::WaveComplete && frames < kFirstEnemiesWithin * 2; ++frames) {
    if (director->runStats.enemiesSpawned > 0) director->KillAllEnemies();
    run.frame();
  }
  ASSERT_TRUE(WaveManager::WaveComplete);
  int shown = 0;
  for (; director->CurrentWave == 10 && frames < kFirstEnemiesWithin * 3; ++frames) {
    run.frame();
    shown += director->StageCompleteGO->activeSelf();
  }
  EXPECT_GT(shown, 0) << "the stage-complete screen showed";
  EXPECT_FALSE(director->StageCompleteGO->activeSelf());
  EXPECT_EQ(director->CurrentWave, 11);
  EXPECT_EQ(run.bot->presses(), 1);
  EXPECT_EQ(director->runStats.storeOpenings, 0) << "a stage's end shows no store";
}

// Whatever clears it (here the director's own kill-all, standing in for the fists), the last
// riot wave cleared is the end of the run, and no other wave is.
struct LastWaveCase {
  int wave;
  bool ends;
};
void PrintTo(const LastWaveCase& c, std::ostream* os) {
  *os << "wave " << c.wave;
}
class LastWave : public testing::TestWithParam<LastWaveCase> {};

TEST_P(LastWave, ClearingItEndsTheRun) {
  BotRun run({.bot = false, .startingWave = GetParam().wave});
  WaveManager* director = WaveManager::WM.get();
  ASSERT_TRUE(director);
  int frames = 0;
  for (; !WaveManager::WaveComplete && frames < kFirstEnemiesWithin * 2; ++frames) {
    EXPECT_FALSE(gravelock::runEnded(run.arena.world)) << "frame " << frames;
    if (director->spawn || director->runStats.enemiesSpawned > 0) director->KillAllEnemies();
    run.frame();
  }
  ASSERT_TRUE(WaveManager::WaveComplete);
  EXPECT_EQ(director->CurrentWave, GetParam().wave);
  // The run's last summary carries the model's rating of the last wave, given a frame later.
  const gravelock::PlayerModel* model = gravelock::PlayerModel::PM.get();
  ASSERT_NE(model, nullptr);
  for (int k = 0; k < 30 && !gravelock::runEnded(run.arena.world); ++k)
    run.frame();
  EXPECT_EQ(gravelock::runEnded(run.arena.world), GetParam().ends);
  if (GetParam().ends) {
    EXPECT_EQ(model->evaluations.size(), 1u) << "the wave it started at";
  }
}

INSTANTIATE_TEST_SUITE_P(Waves, LastWave,
                         testing::Values(LastWaveCase{1, false}, LastWaveCase{49, false},
                                         LastWaveCase{50, true}));

// Walking the way the bot says, a step at a time, gets there without touching a wall.
struct WayCase {
  const char* what;
  gl::Vec2 from, to;
};
void PrintTo(const WayCase& c, std::ostream* os) {
  *os << c.what;
}
class WayRound : public testing::TestWithParam<WayCase> {};

TEST_P(WayRound, ReachesTheEnemyWithoutTouchingAWall) {
  const gravelock::arena::ArenaMap& map = gravelock::arena::gameArena();
  Autoplay bot("skilled", 1);
  gl::Vec2 at = GetParam().from;
  int steps = 0;
  for (; steps < 2000 && (GetParam().to - at).length() > 0.5f; ++steps) {
    at += bot.walkDirection(&map, at, GetParam().to) * 0.05f;
    for (const gl::Vec2 side :
         {gl::Vec2{0.45f, 0}, gl::Vec2{-0.45f, 0}, gl::Vec2{0, 0.45f}, gl::Vec2{0, -0.45f}})
      ASSERT_FALSE(map.solid(map.cellAt(at + side))) << "at " << at.x << ", " << at.y;
  }
  EXPECT_LE((GetParam().to - at).length(), 0.5f) << "after " << steps << " steps";
}

INSTANTIATE_TEST_SUITE_P(
    Arena, WayRound,
    testing::Values(
        WayCase{"across the open yard", {0.5f, 0.5f}, {10.5f, -5.5f}},
        WayCase{"from the yard to the corridor behind its wall", {5.5f, 6.5f}, {5.5f, 9.5f}},
        WayCase{"round a block of cover", {-23.5f, 1.0f}, {-18.5f, 1.0f}},
        WayCase{"from the corridor's end down to the yard's far corner",
                {26.5f, 9.5f},
                {-25.5f, -14.5f}}));

TEST(WayRound, WithoutAMapItWalksStraight) {
  Autoplay bot("skilled", 1);
  const gl::Vec2 d = bot.walkDirection(nullptr, {5.5f, 6.5f}, {5.5f, 9.5f});
  EXPECT_NEAR(d.x, 0.0f, 1e-6f);
  EXPECT_NEAR(d.y, 1.0f, 1e-6f);
}

// A window of the wave flow, as the bot finds it: a modal overlay holding the named control.
gl::Button& openWindow(gl::World& world, const char* controlName, int& clicks) {
  gl::GameObject& window = world.createObject("TestWindow");
  window.addComponent<gl::Canvas>();
  window.addComponent<gl::ModalOverlay>();
  gl::GameObject& control = gl::createUiObject(world, controlName, &window);
  control.getComponent<gl::UiRect>()->sizeDelta = {240, 90};
  control.addComponent<gl::Image>();
  gl::Button& button = control.addComponent<gl::Button>();
  button.onClick.addListener([&clicks, &window] {
    ++clicks;
    window.setActive(false);
  });
  return button;
}

// Each style clicks a window's control once (the novice after its reaction time) and lets go of
// the sticks while the window is open.
class WindowControl : public testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(WindowControl, IsClickedOnceWithTheSticksLetGo) {
  const auto [control, style] = GetParam();
  BotRun run({.style = style});
  ASSERT_TRUE(run.until(Autoplay::Action::Punch, kFirstEnemiesWithin * 2));
  int clicks = 0;
  openWindow(run.arena.world, control, clicks);
  int heldInWindow = 0;
  for (int i = 0; i < 3 * Autoplay::kPressPause; ++i) {
    run.frame();
    // Read as the window reads: what the bot injects, not what the input stack lets through.
    const gl::InputScope top = run.input.topScope();
    if (top != gl::kGameplay)
      heldInWindow += run.input.stick(gl::Stick::Aim, top).length() > 0.0f ||
                      run.input.stick(gl::Stick::Walk, top).length() > 0.0f;
  }
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(run.bot->presses(), 1);
  EXPECT_EQ(heldInWindow, 0) << "the bot lets go of the sticks while a window is open";
  EXPECT_TRUE(run.until(Autoplay::Action::Punch, 600)) << "back to the fight once it closed";
}

INSTANTIATE_TEST_SUITE_P(Controls, WindowControl,
                         testing::Combine(testing::ValuesIn(Autoplay::kWindowControls),
                                          testing::ValuesIn(gravelock::kAutoplayStyles)));

// In a fight, the sticks change only when the bot decides: every frame for the skilled one, one
// frame in kNoviceDecisionFrames for the novice, which holds what it injected in between.
struct DecisionCase {
  const char* style;
  int everyFrames;
};
void PrintTo(const DecisionCase& c, std::ostream* os) {
  *os << c.style;
}
class Decisions : public testing::TestWithParam<DecisionCase> {};

TEST_P(Decisions, AndTheSticksHoldBetweenThem) {
  BotRun run({.style = GetParam().style});
  ASSERT_TRUE(run.until(Autoplay::Action::Walk, kFirstEnemiesWithin)) << "no enemy came";
  constexpr int kFrames = 10 * 60;
  int decisions = 0, changes = 0, heldChanged = 0;
  for (int i = 0; i < kFrames; ++i) {
    const int before = run.bot->decisions();
    const gl::Vec2 walk = run.input.stick(gl::Stick::Walk);
    const gl::Vec2 aim = run.input.stick(gl::Stick::Aim);
    run.frame();
    ASSERT_FALSE(run.player().Dead) << "frame " << i;
    ASSERT_EQ(WaveManager::WM->runStats.wavesCleared, 0) << "the first wave is over at " << i;
    const bool decided = run.bot->decisions() != before;
    const bool changed =
        run.input.stick(gl::Stick::Walk) != walk || run.input.stick(gl::Stick::Aim) != aim;
    decisions += decided;
    changes += changed;
    heldChanged += changed && !decided;
  }
  EXPECT_EQ(heldChanged, 0);
  EXPECT_NEAR(decisions, kFrames / GetParam().everyFrames, 1);
  EXPECT_GT(changes, kFrames / GetParam().everyFrames / 10) << "it plays";
}

INSTANTIATE_TEST_SUITE_P(Styles, Decisions,
                         testing::Values(DecisionCase{"skilled", 1},
                                         DecisionCase{"novice", Autoplay::kNoviceDecisionFrames}));

// One enemy bullet fired at the inmate from close by on its left, before the first wave: the
// skilled one dodges out of its path; the novice takes the hit.
struct ShotCase {
  const char* style;
  float from;  // units to the inmate's left
  bool dodges;
  bool hit;
};
void PrintTo(const ShotCase& c, std::ostream* os) {
  *os << c.style << " shot at from " << c.from << " units";
}
class IncomingShot : public testing::TestWithParam<ShotCase> {};

TEST_P(IncomingShot, IsDodgedBySkill) {
  BotRun run({.style = GetParam().style});
  run.frames(kMayWalkAfter);
  ASSERT_EQ(run.bot->action(), Autoplay::Action::Idle) << "nothing else to do yet";
  gl::GameObject* original = run.arena.world.templates().find("EnemyBullet");
  ASSERT_NE(original, nullptr);
  CharacterStats& p = run.player();
  const float health = p.Health;
  // A bullet flies along its own -y: turned a quarter to the left, it flies to the right.
  gl::GameObject& shot =
      gravelock::ObjectPool::instance(run.arena.world)
          .Spawn(*original, run.playerAt() - gl::Vec2{GetParam().from, 0.0f}, 90.0f);
  shot.getComponent<gravelock::EnemyBullet>()->Damage = 10.0f;
  int evading = 0;
  for (int i = 0; i < 60 && shot.activeSelf(); ++i) {
    run.frame();
    evading += p.evading;
  }
  EXPECT_EQ(p.Health < health, GetParam().hit) << p.Health;
  EXPECT_EQ(run.bot->dodges() == 1, GetParam().dodges) << run.bot->dodges();
  EXPECT_EQ(evading > 0, GetParam().dodges) << evading;
}

INSTANTIATE_TEST_SUITE_P(Styles, IncomingShot,
                         testing::Values(ShotCase{"skilled", 1.5f, true, false},
                                         ShotCase{"novice", 1.5f, false, true}));

// Pills lying in the yard a dozen units off, with no enemy about yet: the skilled one walks to
// them and they are taken; the novice leaves them where they are.
struct PickupCase {
  const char* style;
  bool taken;
};
void PrintTo(const PickupCase& c, std::ostream* os) {
  *os << c.style;
}
class FloorItem : public testing::TestWithParam<PickupCase> {};

TEST_P(FloorItem, IsWalkedToBySkill) {
  BotRun run({.style = GetParam().style});
  run.frames(kMayWalkAfter);
  ASSERT_EQ(run.bot->action(), Autoplay::Action::Idle) << "nothing else to do yet";
  gl::GameObject* original = run.arena.world.templates().find("Pickup_Pills");
  ASSERT_NE(original, nullptr);
  const gl::Vec2 at = run.playerAt() + gl::Vec2{10.0f, -6.0f};
  gravelock::ObjectPool::instance(run.arena.world).Spawn(*original, at);
  const int pills = DPadButtons::Pills;
  bool collecting = false;
  // Well within the item's ten seconds on the floor.
  for (int i = 0; i < 5 * 60 && DPadButtons::Pills == pills; ++i) {
    run.frame();
    collecting = collecting || run.bot->action() == Autoplay::Action::Collect;
  }
  EXPECT_EQ(DPadButtons::Pills == pills + 1, GetParam().taken) << DPadButtons::Pills;
  EXPECT_EQ(collecting, GetParam().taken);
  EXPECT_EQ(WaveManager::WM->runStats.enemiesSpawned, 0) << "no enemy came meanwhile";
}

INSTANTIATE_TEST_SUITE_P(Styles, FloorItem,
                         testing::Values(PickupCase{"skilled", true}, PickupCase{"novice", false}));

// Every living enemy of the wave but one falls, as if the fists had got there.
void killAllBut(const WaveManager& director, const gravelock::attackPlayer* keep) {
  for (const auto& handle : director.EnemiesSpawned)
    if (gravelock::attackPlayer* e = handle.get(); e && e != keep && e->health > 0.0f)
      e->DamagedByPlayer(WaveManager::kKillAllDamage, false, false);
}

// With fists, the skilled one keeps out of the reach of an enemy that may swing any moment and
// steps in to punch one that has just swung; the novice punches either. The guard is held where
// it stands, and its own next swing is put off beyond the test; only what the bot can see of it,
// how long ago it swung, differs.
struct BaitCase {
  const char* style;
  float swungAgo;
  bool punches;
};
void PrintTo(const BaitCase& c, std::ostream* os) {
  *os << c.style << " swung " << c.swungAgo << " s ago";
}
class Baiting : public testing::TestWithParam<BaitCase> {};

TEST_P(Baiting, TheSwingIsWaitedOutBySkill) {
  const BaitCase c = GetParam();
  BotRun run({.style = c.style});
  WaveManager* director = WaveManager::WM.get();
  ASSERT_TRUE(director);
  gravelock::attackPlayer* guard = nullptr;
  // The wave's first fist-fighting guard stays; the others fall as they come.
  const auto others = [&] {
    if (!guard)
      for (const auto& handle : director->EnemiesSpawned)
        if (gravelock::attackPlayer* e = handle.get();
            e && e->health > 0.0f && e->EnemyType &&
            e->EnemyType->enemyAttackType == gravelock::EnemyAttackType::Melee) {
          guard = e;
          break;
        }
    killAllBut(*director, guard);
  };
  for (int i = 0; !guard && i < kFirstEnemiesWithin * 2; ++i) {
    others();
    run.frame();
  }
  ASSERT_NE(guard, nullptr) << "no guard with a baton came";
  guard->transform().setPosition(run.playerAt() + gl::Vec2{1.3f, 0.0f});
  const float before = guard->health;
  float closest = std::numeric_limits<float>::max();
  for (int i = 0; i < 40; ++i) {
    others();
    guard->targetPosition = guard->transform().position();
    guard->RandomSwingTime = 100.0f;
    guard->shootTime = c.swungAgo;
    run.frame();
    const gl::Vec2 weapon = guard->ChosenWeapon->transform().position();
    if (i >= 20) closest = std::min(closest, (weapon - run.playerAt()).length());
  }
  EXPECT_EQ(guard->health < before, c.punches) << guard->health << " of " << before;
  if (!c.punches) {
    EXPECT_GT(closest, Autoplay::kFoeHitReach) << "it stayed out of reach";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, Baiting,
    testing::Values(BaitCase{"skilled", 0.0f, true},
                    BaitCase{"skilled", gravelock::attackPlayer::kSwingIntervalMin - 0.1f, false},
                    BaitCase{"novice", gravelock::attackPlayer::kSwingIntervalMin - 0.1f, true}));

// An enemy that walked into one of the cell block's cells stands in a corner no shot reaches, its
// place about the inmate beyond the wall beside it. Either style, keeping out of the cells where
// it would be cornered, draws it out and beats it.
class ShutInEnemy : public testing::TestWithParam<const char*> {};

TEST_P(ShutInEnemy, IsDrawnOutAndBeaten) {
  BotRun run({.style = GetParam()});
  WaveManager* director = WaveManager::WM.get();
  ASSERT_TRUE(director);
  // The wave's others fall as they come, so that one is left.
  for (int i = 0;
       (director->spawn || director->runStats.enemiesSpawned == 0) && i < kFirstEnemiesWithin * 2;
       ++i) {
    killAllBut(*director,
               director->EnemiesSpawned.empty() ? nullptr : director->EnemiesSpawned[0].get());
    run.frame();
  }
  ASSERT_FALSE(director->spawn);
  ASSERT_EQ(director->EnemiesLeft, 1);
  gravelock::attackPlayer& last = *director->EnemiesSpawned[0].get();
  // The cell's corner furthest from its doorway on the inmate's side.
  constexpr gl::Vec2 kCorner{-3.4f, 12.4f};
  last.transform().setPosition(kCorner);
  last.targetPosition = kCorner;
  bool lured = false;
  int frames = 0;
  for (; director->EnemiesLeft > 0 && frames < 60 * 60; ++frames) {
    run.frame();
    lured = lured || run.bot->action() == Autoplay::Action::Lure;
    ASSERT_FALSE(run.player().Dead) << "frame " << frames;
  }
  EXPECT_EQ(director->EnemiesLeft, 0)
      << "still at " << last.transform().position().x << ", " << last.transform().position().y;
  EXPECT_TRUE(lured);
}

INSTANTIATE_TEST_SUITE_P(Styles, ShutInEnemy, testing::ValuesIn(gravelock::kAutoplayStyles));

// Pushed through a doorway into one of the cells, the skilled one gets back out to the corridor,
// dodging where the doorway's edge holds it.
TEST(Autoplay, TheSkilledOneGetsOutOfACell) {
  BotRun run({});
  run.frames(kMayWalkAfter);
  // The cell between the walls at x -7 and -3, above the corridor's doorway at x -6 to -5.
  run.player().transform().setPosition({-3.5f, 13.5f});
  int frames = 0;
  for (; run.playerAt().y > 11.0f && frames < 10 * 60; ++frames)
    run.frame();
  EXPECT_LT(run.playerAt().y, 11.0f) << "still at " << run.playerAt().x << ", " << run.playerAt().y;
  EXPECT_GE(run.bot->dodges(), 1);
}

// The difficulty model rates each cleared wave by the health and the time left: over the first
// waves the skilled one is rated higher than the novice, so the two take different paths.
TEST(Autoplay, TheDifficultyModelRatesTheSkilledOneHigher) {
  static constexpr int kWaves = 3;
  const auto meanRating = [](const char* style) {
    BotRun run({.style = style});
    const auto rated = [] {
      const gravelock::PlayerModel* model = gravelock::PlayerModel::PM.get();
      return model ? static_cast<int>(model->evaluations.size()) : 0;
    };
    for (int i = 0; i < 3 * kFirstWaveWithin && !run.player().Dead && rated() < kWaves; ++i)
      run.frame();
    // A wave it never cleared rates as nothing left.
    float sum = 0.0f;
    for (int k = 0; k < std::min(rated(), kWaves); ++k)
      sum += gravelock::PlayerModel::PM->evaluations[static_cast<size_t>(k)].stateValue;
    return sum / static_cast<float>(kWaves);
  };
  const float skilled = meanRating("skilled");
  const float novice = meanRating("novice");
  EXPECT_GT(skilled, novice + 10.0f) << "skilled " << skilled << ", novice " << novice;
}

}  // namespace
}  // namespace gltest
