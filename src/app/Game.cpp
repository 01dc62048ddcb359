/*
 * Runs the game frame by frame until a limit, a signal or the world itself stops it, then reports.
 * Before each frame keepGoing weighs the limits and a bot, if there is one, injects its input;
 * after it WaveReports decides whether a summary line is due. With a window a frame lasts as long
 * as real time did, otherwise 1/60 s. Summaries read static pointers such as WaveManager::WM,
 * which can be null and are tested first. A screenshot or preferences that couldn't be saved make
 * the exit status 1.
 */
#include "app/Game.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <iostream>
#include <optional>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "difficulty/PlayerModel.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderService.h"
#include "platform/runtime/StepTimer.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "records/Stats.h"
#include "records/WeaponPurchasesManager.h"
#include "waves/WaveManager.h"
#include "waves/WaveSummary.h"

namespace gravelock {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// The handler does no more than set this flag, whose type a signal handler may write. keepGoing
// reads it before the next frame, so the current frame finishes and the code after the loop still
// runs.
volatile std::sig_atomic_t gInterrupted = 0;
extern "C" void onInterrupt(int) {
  gInterrupted = 1;
}

// When the loop stops: after a fixed number of frames, at a cap on frames, and (a bot playing
// headless) when the run is over.
struct Limits {
  std::optional<int64_t> frames;
  std::optional<int64_t> maxFrames;
  std::optional<int> waves;  // cleared waves
  bool untilRunEnds = false;
};

// Gives 0 without a wave director, so a wave limit isn't met in such a scene.
int wavesCleared() {
  const WaveManager* director = WaveManager::WM.get();
  return director ? director->runStats.wavesCleared : 0;
}

// The summary lines of --summary-every: one each time the run has cleared another N waves, once
// the player model has rated the last of them (it does so a frame after the wave ends).
class WaveReports {
 public:
  static constexpr int kWaitForRating = 30;  // frames; a scene without a model has no rating

  explicit WaveReports(std::optional<int> every) : every_(every) {}

  // Whether a line is due after this frame.
  bool due(int cleared) {
    if (!every_) return false;
    if (cleared < reported_) reported_ = 0;  // a new run in a reloaded scene
    // With N at 5, 7 cleared waves give no line and 10 give one, once. The reset above has to come
    // first: a new run reaching 10 after an old one reported 10 would otherwise look already
    // reported.
    if (cleared == reported_ || cleared % *every_ != 0) return false;
    const PlayerModel* model = PlayerModel::PM.get();
    const bool rated = !model || static_cast<int>(model->evaluations.size()) >= cleared;
    // An unrated wave holds the line back for 29 calls, one a frame; on the 30th it goes out
    // without the rating.
    if (!rated && ++waited_ < kWaitForRating) return false;
    reported_ = cleared;
    waited_ = 0;
    return true;
  }
  // Nothing is left owing: no wave cleared since the last line.
  bool settled(int cleared) const {
    // Keeps a wave limit from ending the loop before its line is out: with N at 5 and a stop after
    // 10, the count of 10 stays unsettled until due() has set reported_ to 10, while a stop after
    // 7 ends at once.
    return !every_ || cleared % *every_ != 0 || cleared == reported_;
  }

 private:
  std::optional<int> every_;
  int reported_ = 0;
  int waited_ = 0;
};

bool keepGoing(gl::World& world, const Limits& limits, const WaveReports& reports) {
  if (gInterrupted || world.quitRequested()) return false;
  // Frames already run, so a limit of 2 lets counts 0 and 1 through and stops at 2.
  const int64_t done = world.time().frameCount;
  if (limits.frames && done >= *limits.frames) return false;
  if (limits.maxFrames && done >= *limits.maxFrames) return false;
  const int cleared = wavesCleared();
  if (limits.waves && cleared >= *limits.waves && reports.settled(cleared)) return false;
  return !limits.untilRunEnds || !runEnded(world);
}

// What the run cost in real time: frames per second over the loop, and the fixed steps'
// percentiles.
struct RunClock {
  // Starts when the clock is made, which runGame does after the first scene has loaded, so loading
  // isn't counted in fps.
  std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
  gl::StepTimer steps;

  void addTo(nlohmann::json& summary, int64_t frames) const {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Averaged over the loop so far: 3600 frames in 2 s give 1800. A periodic summary line
    // therefore covers the run up to that line.
    summary["fps"] = seconds > 0.0 ? std::round(static_cast<double>(frames) / seconds) : 0.0;
    summary["stepMsP50"] = roundMs(steps.percentileMs(0.50));
    summary["stepMsP99"] = roundMs(steps.percentileMs(0.99));
  }
  static double roundMs(double ms) { return std::round(ms * 100.0) / 100.0; }
};

}  // namespace

nlohmann::json runSummary(gl::World& world) {
  nlohmann::json out = waveSummary(world);
  nlohmann::json path = nlohmann::json::array();
  if (const PlayerModel* model = PlayerModel::PM.get())
    for (const PlayerModel::Evaluation& e : model->evaluations)
      path.push_back({{"wave", e.wave},
                      {"healthPercentage", summaryNumber(e.healthPercentage)},
                      {"timeLeft", summaryNumber(e.timeLeft)},
                      {"stateValue", summaryNumber(e.stateValue)},
                      {"state", e.state},
                      {"enemySpeed", summaryNumber(e.enemySpeed)},
                      {"itemAmount", e.itemAmount},
                      {"enemyAdd", e.enemyAdd},
                      {"enemySpawnAmount", e.enemySpawnAmount},
                      {"spawnBrute", e.spawnBrute}});
  out["difficulty"] = path;

  if (const CharacterStats* player = CharacterStats::CS.get()) {
    out["playerHealth"] = summaryNumber(player->Health);
    out["playerDead"] = player->Dead;
    out["cash"] = summaryNumber(player->Cash);
    out["highestCombo"] = player->highestCombo;
    const AmmoScript* ammo = player->ammoScript.get();
    out["shotsFired"] = ammo ? nlohmann::json(ammo->shotsFired) : nlohmann::json(nullptr);
  } else {
    // Keeps the same keys in the summary whatever the scene holds; a key added in the branch above
    // needs adding here too.
    for (const char* key : {"playerHealth", "playerDead", "cash", "highestCombo", "shotsFired"})
      out[key] = nullptr;
  }
  const WeaponPurchasesManager* store = WeaponPurchasesManager::wpm.get();
  out["purchases"] = store ? nlohmann::json(store->purchases) : nlohmann::json(nullptr);
  if (const WaveManager* director = WaveManager::WM.get()) {
    out["enemiesKilled"] = director->runStats.enemiesKilled;
    out["wavesCleared"] = director->runStats.wavesCleared;
    out["storeOpenings"] = director->runStats.storeOpenings;
  } else {
    for (const char* key : {"enemiesKilled", "wavesCleared", "storeOpenings"})
      out[key] = nullptr;
  }
  // Class-level: they hold the run's values whatever the scene has.
  out["weaponId"] = CharacterStats::WeaponID;
  out["score"] = CharacterStats::Score;
  out["scoreTotal"] = WaveManager::ScoreTotal;
  out["combo"] = CharacterStats::Combo;
  out["kills"] = Stats::Kills;
  out["criticals"] = Stats::Criticals;
  out["buffs"] = Stats::Buffs;
  return out;
}

int runGame(const Options& options) {
  int status = 0;
  std::unique_ptr<GameSession> session = GameSession::open(options, std::cerr, status);
  if (!session) return status;
  gl::World& world = session->world();
  gl::Input& input = session->input();
  gl::UiSystem& ui = session->ui();
  gl::RenderService& render = session->render();
  gl::Window* window = session->window();
  const bool capture = !options.screenshot.empty();
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);

  // A screenshot run has a frame count from here on, which the capture test in the loop and the
  // error message below rely on when they read *frames.
  const std::optional<int64_t> frames =
      capture && !options.frames ? std::optional<int64_t>(kScreenshotFrames) : options.frames;
  std::optional<Autoplay> bot;
  if (options.autoplay) bot.emplace(*options.autoplay, options.seed);
  Limits limits;
  limits.frames = frames;
  limits.waves = options.stopAfterWaves;
  // No one is watching a headless run, so it never runs forever; a window's player decides.
  limits.maxFrames = options.maxFrames             ? options.maxFrames
                     : options.headless || capture ? std::optional<int64_t>(kDefaultMaxFrames)
                                                   : std::nullopt;
  // A frame count, a screenshot's default included, takes the place of waiting for the run to end.
  limits.untilRunEnds = bot && options.headless && !frames;
  WaveReports reports(options.summaryEvery);
  // Timing is reported only where nothing but the game runs: headless.
  std::optional<RunClock> clock;
  // Holds clock by reference, so it sees the one made further down. Without a clock the timing
  // keys are null rather than left out.
  const auto summary = [&] {
    nlohmann::json out = runSummary(world);
    if (clock)
      clock->addTo(out, world.time().frameCount);
    else
      out["fps"] = out["stepMsP50"] = out["stepMsP99"] = nullptr;
    return out;
  };
  session->start();
  if (options.headless) {
    clock.emplace();
    world.setStepObserver(&clock->steps);
  }
  if (window) {
    // Debug key: the wave director kills every enemy of the wave.
    window->addEventListener([](const SDL_Event& e) {
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F9 && !e.key.repeat)
        if (WaveManager* wm = WaveManager::WM.get()) wm->KillAllEnemies();
    });
    auto last = std::chrono::steady_clock::now();
    // keepGoing comes first, so no more events are polled once a limit is met.
    while (keepGoing(world, limits, reports) && window->pollEvents()) {
      auto now = std::chrono::steady_clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      if (bot) bot->beforeFrame(world, input, ui);
      world.frame(dt);
      if (reports.due(wavesCleared())) std::cout << summary().dump() << std::endl;
    }
  } else {
    while (keepGoing(world, limits, reports)) {
      // Asked for just before the last frame: with 2 frames, when the count is 1. A run that stops
      // sooner hasn't asked, and the check after the loop reports it.
      if (capture && world.time().frameCount + 1 == *frames)
        render.requestScreenshot(options.screenshot);
      if (bot) bot->beforeFrame(world, input, ui);
      world.frame(kHeadlessFrame);
      if (reports.due(wavesCleared())) std::cout << summary().dump() << std::endl;
    }
  }
  // The clock is destroyed before the session when this function returns, so the world has to let
  // go of its timer first.
  world.setStepObserver(nullptr);
  // Warns when the cap, not the end of the run, stopped the bot; a run that ends on the very last
  // frame isn't reported.
  if (limits.untilRunEnds && limits.maxFrames && world.time().frameCount >= *limits.maxFrames &&
      !runEnded(world))
    std::cerr << "gravelock: the run hadn't ended after " << world.time().frameCount
              << " frames, the --max-frames limit; stopped there\n";
  if (capture && render.screenshotSaved() != true) {
    std::cerr << "gravelock: the screenshot '" << options.screenshot
              << "' wasn't saved (the run ended before frame " << *frames
              << ", or the file couldn't be written)\n";
    return 1;
  }
  if (options.summary) std::cout << summary().dump() << std::endl;
  if (session->prefs().dirty() && !session->prefs().save()) return 1;
  return 0;
}

}  // namespace gravelock
