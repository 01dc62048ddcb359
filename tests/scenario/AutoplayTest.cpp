// The autoplay bot in the arena a player sees, headless: it plays only through injected input,
// and what it injects reaches the inmate and moves it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/Game.h"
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
#include "player/CharacterStats.h"
#include "records/Stats.h"
#include "waves/WaveManager.h"
#include "waves/WaveSummary.h"
#include "frontend/UIManager.h"

namespace gltest {
namespace {

using gravelock::Autoplay;
using gravelock::CharacterStats;
using gravelock::WaveManager;
using nlohmann::json;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The first wave's countdown and its first spawns are over well within this.
constexpr int kFirstEnemiesWithin = 30 * 60;
// Ten minutes of game time for the bot to clear the first wave.
constexpr int kFirstWaveWithin = 10 * 60 * 60;
// Generous: the first wave's guards take a few minutes to wear a full-health inmate down.
constexpr int kIdleDeathWithin = 20 * 60 * 60;

// The arena as the game runs it headless: input and UI services, and the bot (or no one) in
// front of each frame.
class BotRun {
 public:
  explicit BotRun(uint64_t seed, bool withBot = true, int startingWave = 0) : arena(seed) {
    if (withBot) bot.emplace("brawler", seed);
    input.attach(arena.world, nullptr);
    input.setScreenSize(kWidth, kHeight);
    ui.attach(arena.world);
    gravelock::arena::setStartingWave(startingWave);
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
  BotRun run(1);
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

TEST(Autoplay, TheInmateWalksToAnEnemyUntilItIsInReach) {
  BotRun run(1);
  ASSERT_TRUE(run.until(Autoplay::Action::Walk, kFirstEnemiesWithin)) << "no enemy came";
  const gl::Vec2 start = run.playerAt();
  ASSERT_TRUE(run.until(Autoplay::Action::Punch, 20 * 60)) << "never in reach";
  EXPECT_GT((run.playerAt() - start).length(), 2.0f) << "it went to the enemy, not only back";
  EXPECT_LE((run.bot->target() - run.playerAt()).length(), Autoplay::kAimRange);
}

// The control for the ones above: nothing but the bot feeds the sticks.
TEST(Autoplay, WithoutTheBotTheInmatesSticksStayReleased) {
  BotRun run(1, false);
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
  BotRun run(1);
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
class Dodging : public testing::TestWithParam<DodgeCase> {};

TEST_P(Dodging, OnlyWhenHurt) {
  BotRun run(1);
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
    BotRun run(seed);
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
  BotRun run(1);
  run.frames(40 * 60);
  const json s = gravelock::runSummary(run.arena.world);
  for (const char* key : {"playerHealth", "cash"}) {
    ASSERT_TRUE(s.contains(key)) << key;
    EXPECT_TRUE(s[key].is_number()) << key;
  }
  for (const char* key : {"weaponId", "enemiesKilled", "wavesCleared", "score", "scoreTotal",
                          "combo", "highestCombo", "kills", "criticals", "storeOpenings"}) {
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
}

// No one fights back: the wave's enemies kill the inmate, and that is the end of the run.
TEST(Autoplay, EnemiesKillAnIdleInmateAndTheRunEnds) {
  BotRun run(1, false);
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
  BotRun run(1);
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
  EXPECT_EQ(run.bot->presses(), 1);
  EXPECT_EQ(director->CurrentWave, 2);
}

// Whatever clears it (here the director's own kill-all, standing in for the fists), the last
// riot wave cleared is the end of the run, and no other wave is.
struct LastWaveCase {
  int wave;
  bool ends;
};
class LastWave : public testing::TestWithParam<LastWaveCase> {};

TEST_P(LastWave, ClearingItEndsTheRun) {
  BotRun run(1, false, GetParam().wave);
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
  BotRun run(1);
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
namespace gltest {
TEST(AutoplayProbe, Zombie) {
  gravelock::UIManager::ZombieMode = true;
  BotRun run(2);
  for (int f = 0; f < 12000; ++f) {
    run.frame();
    if (f % 300 == 0 && f > 600) {
      const auto p = run.playerAt();
      const auto t = run.bot->target();
      std::printf("f=%d act=%d p=(%.1f,%.1f) t=(%.1f,%.1f) d=%.2f hp=%.0f left=%d killed=%d\n", f,
                  (int)run.bot->action(), p.x, p.y, t.x, t.y, (t - p).length(), run.player().Health,
                  WaveManager::WM->EnemiesLeft, WaveManager::WM->runStats.enemiesKilled);
      for (const auto& e : WaveManager::WM->EnemiesSpawned) if (e) std::printf("   enemy (%.1f,%.1f) active=%d dead=%d\n", e->transform().position().x, e->transform().position().y, e->gameObject().activeInHierarchy(), e->Dead);
    }
  }
}
}  // namespace gltest
