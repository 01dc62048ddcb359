#include "app/Game.h"

#include <SDL.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include <iostream>

#include "app/Autoplay.h"
#include "content/GameContent.h"
#include "content/arena/ArenaWiring.h"
#include "content/data/ContentData.h"
#include "content/sound/GameSoundList.h"
#include "core/StaticState.h"
#include "difficulty/PlayerModel.h"
#include "frontend/UIManager.h"
#include "platform/Log.h"
#include "platform/audio/AudioService.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderService.h"
#include "platform/runtime/World.h"
#include "platform/services/OutsideServices.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "records/AchievementManager.h"
#include "records/Stats.h"
#include "records/WeaponPurchasesManager.h"
#include "waves/WaveManager.h"
#include "waves/WaveSummary.h"

namespace gravelock {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

volatile std::sig_atomic_t gInterrupted = 0;
extern "C" void onInterrupt(int) {
  gInterrupted = 1;
}

// Saves when a scene changes and, while something changed, at most once a second.
class PreferencesService final : public gl::Service {
 public:
  explicit PreferencesService(gl::Preferences& prefs) : prefs_(prefs) {}
  void sceneLoaded(gl::World&, gl::Scene&) override { prefs_.save(); }
  void endFrame(gl::World& world) override { prefs_.tick(world.time().unscaledTime); }

 private:
  gl::Preferences& prefs_;
};

// Takes a service off the world on every way out, before either is destroyed: the world calls
// its services while it unloads its scenes.
class ServiceScope {
 public:
  ServiceScope(gl::World& world, gl::Service& service) : world_(world), service_(service) {
    world_.addService(service_);
  }
  ~ServiceScope() { world_.removeService(service_); }
  ServiceScope(const ServiceScope&) = delete;
  ServiceScope& operator=(const ServiceScope&) = delete;

 private:
  gl::World& world_;
  gl::Service& service_;
};

// When the loop stops: after a fixed number of frames, at a cap on frames, and (a bot playing
// headless) when the run is over.
struct Limits {
  std::optional<int64_t> frames;
  std::optional<int64_t> maxFrames;
  bool untilRunEnds = false;
};

bool keepGoing(gl::World& world, const Limits& limits) {
  if (gInterrupted || world.quitRequested()) return false;
  const int64_t done = world.time().frameCount;
  if (limits.frames && done >= *limits.frames) return false;
  if (limits.maxFrames && done >= *limits.maxFrames) return false;
  return !limits.untilRunEnds || !runEnded(world);
}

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
  resetStaticState();
  UIManager::ZombieMode = options.mode == "zombie";
  arena::setStartingWave(options.wave);
  arena::showDebugPanel(options.debugPanel);
  std::filesystem::path folder = options.dataDir.empty() ? gl::Preferences::defaultFolder()
                                                         : std::filesystem::path(options.dataDir);
  gl::Preferences prefs(folder);

  // Broken content stops start-up with every problem named, before anything is built.
  std::shared_ptr<const GameAssets> assets;  // before the world: it outlives it
  try {
    assets = GameAssets::make(loadContent());
  } catch (const ContentError& e) {
    std::cerr << "gravelock: the game's content has problems:\n" << e.what() << "\n";
    return 1;
  }

  gl::World world(options.seed);
  world.setPrefs(&prefs);
  registerScenes(world, assets);

  const std::string first = options.scene.empty() ? world.scenes().nameAt(0) : options.scene;
  if (world.scenes().buildIndexOf(first) < 0) {
    std::cerr << "gravelock: there is no scene named '" << first << "'. Scenes:";
    for (int i = 0; i < world.scenes().sceneCount(); ++i)
      std::cerr << " " << world.scenes().nameAt(i);
    std::cerr << "\n";
    return 2;
  }

  // Where frames go: a PNG drawn off-screen, nowhere (headless), or the window.
  const bool capture = !options.screenshot.empty();
  std::unique_ptr<gl::Window> window;
  std::unique_ptr<gl::RenderBackend> backend;
  if (capture) {
    backend = gl::RenderBackend::createSoftware(options.width, options.height);
    if (!backend) {
      std::cerr << "gravelock: couldn't make an off-screen frame for the screenshot\n";
      return 1;
    }
  } else if (options.headless) {
    backend = gl::RenderBackend::createNone(options.width, options.height);
  } else {
    window = gl::Window::open("Gravelock", options.width, options.height);
    if (!window) {
      std::cerr << "gravelock: no window could be opened; run with --headless on machines "
                   "without a display\n";
      return 1;
    }
    backend = gl::RenderBackend::createWindow(*window);
  }
  // Declared after the window it may draw into, so it goes first.
  gl::RenderService render(std::move(backend));

  // These services join the world when made and leave it when destroyed.
  gl::PhysicsWorld physics(world);
  gl::AudioService audio(world, {.output = options.headless || capture ? gl::AudioOutput::Silent
                                                                       : gl::AudioOutput::Device});
  audio.add(assets->sounds);
  gl::OutsideServices outside(world);
  AchievementManager::loadAtStart(world);

  // Declared after the renderer, so the UI frees its text textures while the renderer lives.
  gl::Input input;
  input.attach(world, window.get());
  input.setScreenSize(render.width(), render.height());
  gl::UiSystem ui;
  ui.attach(world);
  render.addPass(ui);

  PreferencesService prefsService(prefs);
  ServiceScope prefsScope(world, prefsService);
  ServiceScope renderScope(world, render);
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);

  const std::optional<int64_t> frames =
      capture && !options.frames ? std::optional<int64_t>(kScreenshotFrames) : options.frames;
  std::optional<Autoplay> bot;
  if (options.autoplay) bot.emplace(*options.autoplay, options.seed);
  Limits limits;
  limits.frames = frames;
  // No one is watching a headless run, so it never runs forever; a window's player decides.
  limits.maxFrames = options.maxFrames             ? options.maxFrames
                     : options.headless || capture ? std::optional<int64_t>(kDefaultMaxFrames)
                                                   : std::nullopt;
  limits.untilRunEnds = bot && options.headless && !frames;
  world.scenes().loadSceneNow(first);
  audio.playMusic(assets->sound(sound::kInGameMusic));
  if (window) {
    // Debug key: the wave director kills every enemy of the wave.
    window->addEventListener([](const SDL_Event& e) {
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F9 && !e.key.repeat)
        if (WaveManager* wm = WaveManager::WM.get()) wm->KillAllEnemies();
    });
    auto last = std::chrono::steady_clock::now();
    while (keepGoing(world, limits) && window->pollEvents()) {
      auto now = std::chrono::steady_clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      if (bot) bot->beforeFrame(world, input, ui);
      world.frame(dt);
    }
  } else {
    while (keepGoing(world, limits)) {
      if (capture && world.time().frameCount + 1 == *frames)
        render.requestScreenshot(options.screenshot);
      if (bot) bot->beforeFrame(world, input, ui);
      world.frame(kHeadlessFrame);
    }
  }
  if (limits.untilRunEnds && !gInterrupted && !world.quitRequested() && !runEnded(world))
    std::cerr << "gravelock: the run hadn't ended after " << world.time().frameCount
              << " frames, the --max-frames limit; stopped there\n";
  if (capture && render.screenshotSaved() != true) {
    std::cerr << "gravelock: the screenshot '" << options.screenshot
              << "' wasn't saved (the run ended before frame " << *frames
              << ", or the file couldn't be written)\n";
    return 1;
  }
  if (options.summary) std::cout << runSummary(world).dump() << std::endl;
  if (prefs.dirty() && !prefs.save()) return 1;
  return 0;
}

}  // namespace gravelock
