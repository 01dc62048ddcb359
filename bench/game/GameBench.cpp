// The whole game under load: the real arena, built by a GameSession exactly as the game builds
// it (headless: nothing is drawn), in riot wave 49 and zombie wave 30 at the wave's full enemy
// count with projectiles in flight, then with two and four times the enemies. The inmate stands
// in the middle of the yard firing a minigun at the nearest enemy, so bullets and hit numbers
// fly, and the riot enemies shoot back. Between frames, outside every timed region, the inmate is
// healed, reloaded and put back on its spot, so the load stays steady; the enemies are made tough
// enough that none dies.
//
// Measured: one fixed step (timed from inside the world by a step observer), one frame, and the
// heap allocations of steady-state steps and frames (goal 0). bench/report turns the JSON output
// into the table of goals.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "AllocCounter.h"
#include "app/GameSession.h"
#include "core/ObjectPool.h"
#include "enemies/EnemyBullet.h"
#include "enemies/attackPlayer.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Service.h"
#include "platform/runtime/World.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "player/CoinController.h"
#include "player/bullet.h"
#include "waves/ItemSpawner.h"
#include "waves/WaveManager.h"

namespace {

using gravelock::attackPlayer;
using gravelock::CharacterStats;
using gravelock::WaveManager;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
constexpr uint64_t kSeed = 1;

constexpr int kRiotWave = 49;
constexpr int kZombieWave = 30;
// Enemies this many times as tough as the wave makes them: a minigun on them for the whole run
// leaves every one standing.
constexpr float kToughness = 10000.0f;

// Timed steps and frames: thirty seconds of game time each, in each of three runs of a fresh
// arena; the report takes the median run, which another program busy on the core moves least.
constexpr int kMeasuredSteps = 1500;
constexpr int kMeasuredFrames = 1800;
constexpr int kRepetitions = 3;
// A wave that has not spawned in full by then never will: the setup is broken.
constexpr int kMostSpawnFrames = 90 * kFramesPerSecond;
// Once the wave is out in full, the enemies walk to their places round the inmate.
constexpr int kSettleFrames = 10 * kFramesPerSecond;
// Then the pools grow to what the wave needs at its busiest (bullets, casings, hit numbers and,
// with deaths, corpses and drops): windows of ten seconds until this many in a row made no new
// copy, or at most this many windows.
constexpr int kPoolWindowFrames = 10 * kFramesPerSecond;
constexpr int kQuietWindows = 6;
constexpr int kMostPoolWindows = 60;

// The long zombie wave with deaths: a spawn limit it never reaches, and a kill every quarter
// second. Corpses go back to the pool after five seconds, so once warm every spawn reuses one.
constexpr int kLongWaveSpawnCount = 5000;
constexpr int kKillEveryFrames = kFramesPerSecond / 4;
constexpr int kPickupsParked = 4;

// The middle of the arena's yard (ArenaMap.cpp): open asphalt for ten units around, so the ring
// of enemies stands in the open and every shot and throw has a clear line.
constexpr gl::Vec2 kYardMiddle{-0.5f, -4.5f};

// The load is sampled every so many iterations, outside the timing.
constexpr int kLoadEvery = 10;

enum class Mode { Riot, Zombie };

// A fresh preferences folder for each session, removed with it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "gravelock-bench-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Told around every fixed step: its cost in real time and what it allocated.
class StepWatch final : public gl::StepObserver {
 public:
  void stepBegins() override {
    allocationsAtBegin_ = glbench::allocationCount();
    began_ = Clock::now();
  }
  void stepEnded() override {
    const Clock::time_point ended = Clock::now();
    seconds += std::chrono::duration<double>(ended - began_).count();
    allocations += glbench::allocationCount() - allocationsAtBegin_;
    ++steps;
  }
  void clear() {
    seconds = 0.0;
    allocations = 0;
    steps = 0;
  }

  double seconds = 0.0;
  uint64_t allocations = 0;
  int steps = 0;

 private:
  Clock::time_point began_;
  uint64_t allocationsAtBegin_ = 0;
};

// What is on the field, summed over the samples taken.
struct Load {
  int64_t enemies = 0;  // alive and in play
  int64_t enemyShots = 0;
  int64_t playerShots = 0;
  int samples = 0;
};

// Milliseconds per iteration, for the mean and the percentiles.
class Samples {
 public:
  explicit Samples(size_t capacity) { ms_.reserve(capacity); }
  void add(double ms) { ms_.push_back(ms); }
  size_t size() const { return ms_.size(); }
  double mean() const {
    double total = 0.0;
    for (double v : ms_)
      total += v;
    return ms_.empty() ? 0.0 : total / static_cast<double>(ms_.size());
  }
  // The nearest-rank percentile.
  double percentile(double share) {
    if (ms_.empty()) return 0.0;
    std::sort(ms_.begin(), ms_.end());
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(ms_.size())));
    return ms_[std::clamp<size_t>(rank, 1, ms_.size()) - 1];
  }

 private:
  std::vector<double> ms_;
};

// The arena of one wave, warmed up to its steady state.
class Arena {
 public:
  struct Settings {
    Mode mode = Mode::Riot;
    int scale = 1;
    // A long wave whose enemies die every quarter second instead of standing for good.
    bool deaths = false;
  };

  explicit Arena(const Settings& settings) : settings_(settings) {
    gravelock::Options options;
    options.headless = true;
    options.seed = kSeed;
    options.dataDir = folder_.path();
    options.mode = settings.mode == Mode::Riot ? "riot" : "zombie";
    options.wave = settings.mode == Mode::Riot ? kRiotWave : 0;
    int status = 0;
    session_ = gravelock::GameSession::open(options, std::cerr, status);
    if (!session_) {
      error_ = "the game session could not be opened";
      return;
    }
    session_->start();
    enemyShots_.reserve(4096);
    playerShots_.reserve(4096);
    warmUp();
  }
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Empty once the arena is in its steady state.
  const std::string& error() const { return error_; }
  gl::World& world() { return session_->world(); }

  // Between frames: the inmate healed, reloaded and back on its spot, aiming at the nearest
  // enemy (in analog aiming the aim stick fires).
  void prepareFrame() {
    CharacterStats* player = CharacterStats::CS.get();
    if (!player) return;
    // HealthStarting is taken on the inmate's first frame; before it, health is left alone.
    player->Health = std::max(player->Health, player->HealthStarting);
    if (gravelock::AmmoScript* ammo = player->ammoScript.get()) {
      ammo->MinigunClipLeft = ammo->MinigunClip;
      ammo->MinigunMaxAmmo = std::max(ammo->MinigunMaxAmmo, ammo->MinigunClip);
    }
    // It holds its ground: a crowd shoving it about would walk the fight into a wall.
    if (standing_ && player->transform().position() != kYardMiddle) {
      player->transform().setPosition(kYardMiddle);
      if (gl::Rigidbody2D* body = player->r.get()) body->setVelocity({});
    }
    const gl::Vec2 here = player->transform().position();
    gl::Vec2 aim;
    float nearest = std::numeric_limits<float>::max();
    for (const attackPlayer* enemy : inPlay()) {
      const gl::Vec2 to = enemy->transform().position() - here;
      if (const float d = to.length(); d > 0.0f && d < nearest) {
        nearest = d;
        aim = to / d;
      }
    }
    session_->input().injectStick(gl::Stick::Walk, {});
    session_->input().injectStick(gl::Stick::Aim, aim);
  }

  void frame() {
    prepareFrame();
    world().frame(kFrame);
  }

  // A kill falls due every quarter second, and is made once an enemy is in reach.
  void reap() {
    if (++sinceKill_ >= kKillEveryFrames && killOne()) sinceKill_ = 0;
  }

  void sampleLoad(Load& load) {
    load.enemies += static_cast<int64_t>(inPlay().size());
    enemyShots_.clear();
    playerShots_.clear();
    world().findObjectsOfType(enemyShots_);
    world().findObjectsOfType(playerShots_);
    load.enemyShots += static_cast<int64_t>(enemyShots_.size());
    load.playerShots += static_cast<int64_t>(playerShots_.size());
    ++load.samples;
  }

  // The inmate's shots since the session began.
  int shotsFired() const {
    const CharacterStats* player = CharacterStats::CS.get();
    const gravelock::AmmoScript* ammo = player ? player->ammoScript.get() : nullptr;
    return ammo ? ammo->shotsFired : 0;
  }

 private:
  // The director's enemies alive and in play (riot enemies beyond the visible cap wait hidden).
  std::vector<attackPlayer*>& inPlay() {
    inPlay_.clear();
    if (const WaveManager* director = WaveManager::WM.get())
      for (const gl::Ref<attackPlayer>& handle : director->EnemiesSpawned)
        if (attackPlayer* enemy = handle.get();
            enemy && !enemy->Dead && enemy->gameObject().activeInHierarchy())
          inPlay_.push_back(enemy);
    return inPlay_;
  }

  // Kills the enemy in play nearest the inmate, as its fists would, once one has come within
  // reach of the coin magnet: a coin dropped further off lies there until the wave ends, and a
  // long wave of those would only pile coins up. Whether one was killed.
  bool killOne() {
    const CharacterStats* player = CharacterStats::CS.get();
    if (!player) return false;
    attackPlayer* nearest = nullptr;
    float distance = gravelock::CoinController::kMagnetDistance;
    for (attackPlayer* enemy : inPlay())
      if (const float d =
              gl::distance(enemy->transform().position(), player->transform().position());
          d < distance) {
        distance = d;
        nearest = enemy;
      }
    if (!nearest) return false;
    nearest->DamagedByPlayer(nearest->health + 1.0f, false, false);
    return true;
  }

  void warmUp();
  void setZombieWave(WaveManager& director) const;
  void parkPickups();
  bool spawnedInFull(const WaveManager& director) const;

  Settings settings_;
  TempFolder folder_;
  std::unique_ptr<gravelock::GameSession> session_;
  std::string error_;
  std::vector<attackPlayer*> inPlay_;
  std::vector<gravelock::EnemyBullet*> enemyShots_;
  std::vector<gravelock::bullet*> playerShots_;
  int sinceKill_ = 0;
  bool standing_ = false;
};

void Arena::warmUp() {
  WaveManager* director = WaveManager::WM.get();
  if (!director) {
    error_ = "the arena has no wave director";
    return;
  }
  inPlay_.reserve(1024);
  // The director's budget and spawn limit grow with the player count; the cap on visible riot
  // enemies and on living zombies is raised with them.
  director->PlayerCount *= settings_.scale;
  director->MaxEnemiesOnScreen *= settings_.scale;
  // The director's first frame sets up the first wave (riot: the starting wave).
  frame();
  standing_ = true;
  if (settings_.mode == Mode::Zombie) setZombieWave(*director);
  if (CharacterStats* player = CharacterStats::CS.get()) player->MiniGunPickup(true, false);
  if (settings_.deaths) parkPickups();

  // The wave's own multiplier stands once its countdown runs (a zombie wave's start adds its
  // growth first); the enemies take it when they spawn, after the countdown.
  bool tough = false;
  bool full = false;
  for (int n = 0; n < kMostSpawnFrames && !full; ++n) {
    if (!tough && director->Countdown) {
      WaveManager::HealthMultiplier *= kToughness;
      tough = true;
    }
    frame();
    full = tough && spawnedInFull(*director);
  }
  if (!full) {
    error_ = "the wave did not spawn in full";
    return;
  }
  for (int n = 0; n < kSettleFrames; ++n)
    frame();
  int quiet = 0;
  for (int window = 0; window < kMostPoolWindows && quiet < kQuietWindows; ++window) {
    const size_t objects = world().objectCount();
    for (int n = 0; n < kPoolWindowFrames; ++n) {
      if (settings_.deaths) reap();
      frame();
    }
    quiet = world().objectCount() <= objects ? quiet + 1 : 0;
  }
  if (inPlay().empty()) error_ = "no enemy is in play after the warm-up";
}

// Wave 30 as the zombie director's progression has it. Its first frame made wave 1 and set the
// countdown to the wave's start going, which adds one more growth to the health multiplier.
void Arena::setZombieWave(WaveManager& director) const {
  const int levelSpawnCount = director.SpawnCount - WaveManager::kZombieSpawnGrowth;
  director.CurrentWave = kZombieWave;
  director.SpawnCount = settings_.deaths
                            ? kLongWaveSpawnCount
                            : levelSpawnCount + WaveManager::kZombieSpawnGrowth * kZombieWave;
  director.spawnLimit = director.PlayerCount * director.SpawnCount;
  director.EnemiesLeft = director.spawnLimit;
  WaveManager::HealthMultiplier =
      1.0f + WaveManager::kZombieHealthGrowth * static_cast<float>(kZombieWave - 1);
}

// Deaths drop pickups at random, so a kind may first drop late in the run: a first copy, not a
// steady state. A few copies of each are parked first.
void Arena::parkPickups() {
  std::vector<gl::GameObject*> originals;
  if (const gravelock::ItemSpawner* spawner = gravelock::ItemSpawner::i.get())
    for (const auto& item : spawner->Items)
      if (gl::GameObject* o = item.get()) originals.push_back(o);
  if (const WaveManager* director = WaveManager::WM.get())
    for (const WaveManager::EnemyList* list : {&director->ZombieEnemies, &director->BruteEnemies})
      for (const gl::Ref<attackPlayer>& handle : *list)
        if (const attackPlayer* enemy = handle.get(); enemy && enemy->recordAssets)
          for (const gl::Ref<gl::GameObject>* drop :
               {&enemy->recordAssets->DroppedItem, &enemy->recordAssets->WeaponToSpawn})
            if (gl::GameObject* o = drop->get()) originals.push_back(o);
  gravelock::ObjectPool& pool = gravelock::ObjectPool::instance(world());
  std::vector<gl::GameObject*> copies;
  for (gl::GameObject* original : originals)
    for (int n = 0; n < kPickupsParked; ++n)
      copies.push_back(&pool.Spawn(*original, gl::Vec2{}));
  for (gl::GameObject* copy : copies)
    pool.Recycle(*copy);
}

bool Arena::spawnedInFull(const WaveManager& director) const {
  if (director.EnemiesSpawned.empty()) return false;
  if (settings_.mode == Mode::Riot) return !director.spawn && !director.Countdown;
  const int cap = std::min(director.MaxEnemiesOnScreen, director.spawnLimit);
  return static_cast<int>(director.EnemiesSpawned.size()) >= cap;
}

void reportLoad(benchmark::State& state, const Load& load, int shots, double gameSeconds) {
  const double n = std::max(1, load.samples);
  state.counters["enemies"] = static_cast<double>(load.enemies) / n;
  state.counters["enemy_shots"] = static_cast<double>(load.enemyShots) / n;
  state.counters["player_shots"] = static_cast<double>(load.playerShots) / n;
  state.counters["shots_fired_per_s"] = gameSeconds > 0.0 ? shots / gameSeconds : 0.0;
}

void reportTimes(benchmark::State& state, Samples& ms) {
  state.counters["mean_ms"] = ms.mean();
  state.counters["p50_ms"] = ms.percentile(0.50);
  state.counters["p99_ms"] = ms.percentile(0.99);
}

// One iteration is one fixed step, timed from inside the world; frames run until one happens.
void fixedStep(benchmark::State& state, Mode mode) {
  Arena arena({.mode = mode, .scale = static_cast<int>(state.range(0))});
  if (!arena.error().empty()) {
    state.SkipWithError(arena.error().c_str());
    return;
  }
  StepWatch watch;
  arena.world().setStepObserver(&watch);
  Samples ms(static_cast<size_t>(state.max_iterations));
  Load load;
  const int shotsBefore = arena.shotsFired();
  int frames = 0;
  for (auto _ : state) {
    watch.clear();
    while (watch.steps == 0) {
      arena.frame();
      ++frames;
    }
    const double seconds = watch.seconds / watch.steps;
    state.SetIterationTime(seconds);
    ms.add(seconds * 1000.0);
    if (ms.size() % kLoadEvery == 0) arena.sampleLoad(load);
  }
  arena.world().setStepObserver(nullptr);
  reportTimes(state, ms);
  reportLoad(state, load, arena.shotsFired() - shotsBefore, frames * double{kFrame});
}

// One iteration is one frame of the game loop: input, the fixed steps due (none or one at 1/60 s),
// the frame steps, routines, invocations, the render pass (no drawing back end), destruction.
void frame(benchmark::State& state, Mode mode) {
  Arena arena({.mode = mode, .scale = static_cast<int>(state.range(0))});
  if (!arena.error().empty()) {
    state.SkipWithError(arena.error().c_str());
    return;
  }
  Samples ms(static_cast<size_t>(state.max_iterations));
  Load load;
  const int shotsBefore = arena.shotsFired();
  int frames = 0;
  for (auto _ : state) {
    arena.prepareFrame();
    const Clock::time_point began = Clock::now();
    arena.world().frame(kFrame);
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    state.SetIterationTime(seconds);
    ms.add(seconds * 1000.0);
    if (++frames % kLoadEvery == 0) arena.sampleLoad(load);
  }
  reportTimes(state, ms);
  reportLoad(state, load, arena.shotsFired() - shotsBefore, frames * double{kFrame});
}

// Heap allocations of the fixed steps and frames of a steady state. Two kinds of frame are
// counted apart, each with what it allocated: those in which the object pool purged its parked
// copies (past ObjectPool::kMaxParked it destroys them all, and the spawns after it make them
// again), and those that made a pooled copy beyond any the run had needed before (a pool
// growing to a new peak, once per copy in a run).
void allocations(benchmark::State& state, Mode mode, bool deaths) {
  Arena arena({.mode = mode, .scale = 1, .deaths = deaths});
  if (!arena.error().empty()) {
    state.SkipWithError(arena.error().c_str());
    return;
  }
  StepWatch watch;
  arena.world().setStepObserver(&watch);
  struct Kind {
    uint64_t allocations = 0;
    int64_t frames = 0;
  };
  Kind steady, purging, growing;
  uint64_t stepAllocations = 0;
  int64_t steps = 0;
  Load load;
  const int shotsBefore = arena.shotsFired();
  int frames = 0;
  for (auto _ : state) {
    arena.prepareFrame();
    watch.clear();
    const int64_t purgesBefore = gravelock::ObjectPool::Purges;
    const size_t objectsBefore = arena.world().objectCount();
    const uint64_t before = glbench::allocationCount();
    // The kill is the frame's own work, as the inmate's fists would do it.
    if (deaths) arena.reap();
    arena.world().frame(kFrame);
    const uint64_t allocated = glbench::allocationCount() - before;
    Kind& kind = gravelock::ObjectPool::Purges != purgesBefore ? purging
                 : arena.world().objectCount() > objectsBefore ? growing
                                                               : steady;
    kind.allocations += allocated;
    ++kind.frames;
    if (&kind == &steady) {
      steps += watch.steps;
      stepAllocations += watch.allocations;
    }
    if (++frames % kLoadEvery == 0) arena.sampleLoad(load);
  }
  arena.world().setStepObserver(nullptr);
  const auto per = [](uint64_t count, int64_t of) {
    return of > 0 ? static_cast<double>(count) / static_cast<double>(of) : 0.0;
  };
  state.counters["allocs_per_step"] = per(stepAllocations, steps);
  state.counters["allocs_per_frame"] = per(steady.allocations, steady.frames);
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["frames"] = static_cast<double>(steady.frames);
  state.counters["purge_frames"] = static_cast<double>(purging.frames);
  state.counters["allocs_per_purge_frame"] = per(purging.allocations, purging.frames);
  state.counters["new_copy_frames"] = static_cast<double>(growing.frames);
  state.counters["allocs_per_new_copy_frame"] = per(growing.allocations, growing.frames);
  reportLoad(state, load, arena.shotsFired() - shotsBefore, frames * double{kFrame});
}

void registerAll() {
  for (const auto& [name, mode] :
       {std::pair{"RiotWave49", Mode::Riot}, std::pair{"ZombieWave30", Mode::Zombie}}) {
    benchmark::RegisterBenchmark((std::string(name) + "/Step").c_str(), fixedStep, mode)
        ->Arg(1)
        ->Arg(2)
        ->Arg(4)
        ->Iterations(kMeasuredSteps)
        ->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly(true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string(name) + "/Frame").c_str(), frame, mode)
        ->Arg(1)
        ->Arg(2)
        ->Arg(4)
        ->Iterations(kMeasuredFrames)
        ->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly(true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("RiotWave49/Allocations", allocations, Mode::Riot, false)
      ->Iterations(kMeasuredFrames)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ZombieLongWaveDeaths/Allocations", allocations, Mode::Zombie, true)
      ->Iterations(kMeasuredFrames)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
