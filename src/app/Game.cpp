#include "app/Game.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "content/GameContent.h"
#include "core/StaticState.h"
#include "platform/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/World.h"
#include "platform/window/Window.h"

namespace gravelock {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

volatile std::sig_atomic_t gInterrupted = 0;
extern "C" void onInterrupt(int) { gInterrupted = 1; }

// Saves when a scene changes and, while something changed, at most once a second.
class PreferencesService final : public gl::Service {
 public:
  explicit PreferencesService(gl::Preferences& prefs) : prefs_(prefs) {}
  void sceneLoaded(gl::World&, gl::Scene&) override { prefs_.save(); }
  void endFrame(gl::World& world) override { prefs_.tick(world.time().unscaledTime); }

 private:
  gl::Preferences& prefs_;
};

bool keepGoing(const gl::World& world, const Options& options) {
  if (gInterrupted || world.quitRequested()) return false;
  return !options.frames || world.time().frameCount < *options.frames;
}

}  // namespace

int runGame(const Options& options) {
  resetStaticState();
  std::filesystem::path folder =
      options.dataDir.empty() ? gl::Preferences::defaultFolder() : std::filesystem::path(options.dataDir);
  gl::Preferences prefs(folder);

  gl::World world(options.seed);
  world.setPrefs(&prefs);
  registerScenes(world);

  const std::string first = options.scene.empty() ? world.scenes().nameAt(0) : options.scene;
  if (world.scenes().buildIndexOf(first) < 0) {
    std::cerr << "gravelock: there is no scene named '" << first << "'. Scenes:";
    for (int i = 0; i < world.scenes().sceneCount(); ++i)
      std::cerr << " " << world.scenes().nameAt(i);
    std::cerr << "\n";
    return 2;
  }

  PreferencesService prefsService(prefs);
  world.addService(prefsService);
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);

  std::unique_ptr<gl::Window> window;
  if (!options.headless) {
    window = gl::Window::open("Gravelock", 1280, 720);
    if (!window) {
      std::cerr << "gravelock: no window could be opened; run with --headless on machines "
                   "without a display\n";
      return 1;
    }
  }

  world.scenes().loadSceneNow(first);
  if (window) {
    auto last = std::chrono::steady_clock::now();
    while (keepGoing(world, options) && window->pollEvents()) {
      auto now = std::chrono::steady_clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      world.frame(dt);
      SDL_SetRenderDrawColor(window->sdlRenderer(), 0x15, 0x17, 0x1C, 0xFF);
      SDL_RenderClear(window->sdlRenderer());
      window->present();
    }
  } else {
    while (keepGoing(world, options)) world.frame(kHeadlessFrame);
  }
  world.removeService(prefsService);
  if (prefs.dirty() && !prefs.save()) return 1;
  return 0;
}

}  // namespace gravelock
