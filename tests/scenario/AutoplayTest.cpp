// The autoplay bot in the arena a player sees, headless: it plays only through injected input,
// and what it injects reaches the inmate and moves it.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "app/Autoplay.h"
#include "app/Game.h"
#include "content/arena/ArenaMap.h"
#include "content/arena/ArenaScene.h"
#include "content/arena/ArenaWiring.h"
#include "content/arena/ArenaWorld.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalOverlay.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "records/Stats.h"
#include "records/WeaponPurchasesManager.h"
#include "waves/WaveManager.h"
#include "waves/WaveSummary.h"

namespace gltest {
namespace {

using gravelock::Autoplay;
using gravelock::CharacterStats;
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

struct RunOptions {
  uint64_t seed = 1;
  bool bot = true;
  int startingWave = 0;  // 0: the level's
};

// The arena as the game runs it headless: input and UI services, and the bot (or no one) in
// front of each frame.
class BotRun {
 public:
  explicit BotRun(const RunOptions& options) : arena(options.seed) {
    if (options.bot) bot.emplace("brawler", options.seed);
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
  const gl::Vec2 target = run.bot->target();
  const gl::Vec2 from = run.playerAt();
  run.frame();  // the frame latches what the bot injected, and the inmate reads it
  const gl::Vec2 aim = run.player().rightJoystickInput;
  EXPECT_NEAR(aim.length(), 1.0f, 1e-3f);
  EXPECT_GT(gl::dot(aim, (target - from).normalized()), 0.95f);
  EXPECT_TRUE(run.player().CanShoot) << "analog aiming fires while the aim stick is held";
}

// Hurt, the inmate dodges now and then, and the injected dodge reaches the character; unhurt
// it never does.
struct DodgeCase {
  float healthShare;
  bool dodges;
};
void PrintTo(const DodgeCase& c, std::ostream* os) {
  *os << "at " << c.healthShare * 100.0f << "% health";
}
class Dodging : public testing::TestWithParam<DodgeCase> {};

TEST_P(Dodging, OnlyWhenHurt) {
  BotRun run({});
  ASSERT_TRUE(run.until(Autoplay::Action::Punch, kFirstEnemiesWithin * 2));
  CharacterStats& p = run.player();
  p.Health = GetParam().healthShare * p.HealthStarting;
  // The unhurt case ends where the enemies' blows would make it the other.
  const auto sameCase = [&] {
    return GetParam().dodges || p.Health >= Autoplay::kLowHealth * p.HealthStarting;
  };
  int evading = 0;
  for (int i = 0; i < 10 * 60 && !p.Dead && p.Health > 0.0f && sameCase(); ++i) {
    run.frame();
    evading += p.evading;
  }
  EXPECT_EQ(run.bot->dodges() > 0, GetParam().dodges) << run.bot->dodges();
  EXPECT_EQ(evading > 0, GetParam().dodges) << evading;
}

INSTANTIATE_TEST_SUITE_P(Health, Dodging,
                         testing::Values(DodgeCase{1.0f, false}, DodgeCase{0.3f, true}));

TEST(Autoplay, TheSameSeedPlaysTheSameRun) {
  auto play = [](uint64_t seed) {
    BotRun run({.seed = seed});
    run.frames(40 * 60);
    json summary = gravelock::runSummary(run.arena.world);
    summary["playerX"] = run.playerAt().x;
    summary["playerY"] = run.playerAt().y;
    return summary.dump();
  };
  const std::string first = play(3);
  EXPECT_EQ(first, play(3));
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
  EXPECT_EQ(gravelock::runEnded(run.arena.world), GetParam().ends);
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
  Autoplay bot("brawler", 1);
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
  Autoplay bot("brawler", 1);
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

class WindowControl : public testing::TestWithParam<const char*> {};

TEST_P(WindowControl, IsClickedOnceWithTheSticksLetGo) {
  BotRun run({});
  ASSERT_TRUE(run.until(Autoplay::Action::Punch, kFirstEnemiesWithin * 2));
  int clicks = 0;
  openWindow(run.arena.world, GetParam(), clicks);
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

INSTANTIATE_TEST_SUITE_P(Controls, WindowControl, testing::ValuesIn(Autoplay::kWindowControls));

}  // namespace
}  // namespace gltest
