// Start-up to the first frame of the arena, headless, as the game does it: the content loaded and
// checked, the atlas drawn, every sound synthesised, the services made, "GameMode" built and one
// frame run. The goal is under 300 ms. The parts are timed on their own too, to see where it goes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/GameContent.h"
#include "content/arena/ArenaScene.h"
#include "content/sound/GameSoundList.h"
#include "core/StaticState.h"
#include "platform/audio/AudioService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderService.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::filesystem::path benchFolder() {
  return std::filesystem::temp_directory_path() / "gravelock-startup-bench";
}

// The game's services around a world, declared in the order the game makes them.
struct Game {
  explicit Game(std::shared_ptr<const gravelock::GameAssets> assets)
      : prefs(benchFolder()),
        render(gl::RenderBackend::createNone(1920, 1080)),
        physics(world),
        audio(world, {.output = gl::AudioOutput::Silent}) {
    world.setPrefs(&prefs);
    audio.add(assets->sounds);
    ui.attach(world);
    render.addPass(ui);
    world.addService(render);
    gravelock::registerScenes(world, std::move(assets));
  }
  ~Game() { world.removeService(render); }

  gl::Preferences prefs;
  gl::World world;
  gl::RenderService render;
  gl::PhysicsWorld physics;
  gl::AudioService audio;
  gl::UiSystem ui;
};

void BM_StartupToFirstArenaFrame(benchmark::State& state) {
  for (auto _ : state) {
    gravelock::resetStaticState();
    auto game = std::make_unique<Game>(gravelock::GameAssets::make(gravelock::loadContent()));
    game->world.scenes().loadSceneNow(gravelock::arena::kSceneName);
    game->world.frame(kFrame);
    benchmark::DoNotOptimize(game->world.objectCount());
    // Tearing down is not start-up.
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToFirstArenaFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadContent(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(gravelock::loadContent());
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

// One thread, then the machine's.
void BM_RenderGameSounds(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(gravelock::sound::renderGameSounds(threads));
}
BENCHMARK(BM_RenderGameSounds)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The atlas and the sounds side by side: on one thread each (what a single core would take,
// about), then on the machine's cores.
void BM_MakeAssets(benchmark::State& state) {
  const gravelock::ContentData content = gravelock::loadContent();
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(gravelock::GameAssets::make(content, threads));
}
BENCHMARK(BM_MakeAssets)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building "GameMode" and its first frame, from assets already made.
void BM_BuildArena(benchmark::State& state) {
  const auto assets = gravelock::GameAssets::load();
  for (auto _ : state) {
    state.PauseTiming();
    gravelock::resetStaticState();
    auto game = std::make_unique<Game>(assets);
    state.ResumeTiming();
    game->world.scenes().loadSceneNow(gravelock::arena::kSceneName);
    game->world.frame(kFrame);
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  {
    Game game(assets);
    game.world.scenes().loadSceneNow(gravelock::arena::kSceneName);
    state.counters["objects"] = static_cast<double>(game.world.objectCount());
  }
}
BENCHMARK(BM_BuildArena)->Unit(benchmark::kMillisecond);

// A frame of the empty arena once it runs, headless.
void BM_ArenaFrame(benchmark::State& state) {
  gravelock::resetStaticState();
  Game game(gravelock::GameAssets::load());
  game.world.scenes().loadSceneNow(gravelock::arena::kSceneName);
  for (int i = 0; i < 120; ++i)
    game.world.frame(kFrame);
  for (auto _ : state)
    game.world.frame(kFrame);
}
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
