// ArenaWorld: the game's scenes registered from the game's own assets in a world with physics and
// a fresh preference folder — the arena a player sees, built for a test to run headless.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "core/StaticState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/World.h"

namespace gltest {

constexpr float kArenaFrame = 1.0f / 60.0f;

// Made once for the test program: drawing and synthesising everything is start-up's work.
inline const std::shared_ptr<const gravelock::GameAssets>& gameAssets() {
  static const std::shared_ptr<const gravelock::GameAssets> assets =
      gravelock::GameAssets::make(gravelock::loadContent());
  return assets;
}

inline std::filesystem::path emptyFolder(const std::string& what) {
  static int serial = 0;
  std::string name = what + "-" + std::to_string(serial++);
  if (const auto* test = testing::UnitTest::GetInstance()->current_test_info())
    name += std::string("-") + test->name();
  for (char& c : name)
    if (c == '/') c = '_';
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / name;
  std::filesystem::remove_all(folder);
  return folder;
}

class ArenaWorld {
 public:
  explicit ArenaWorld(uint64_t seed = 1)
      : prefs(emptyFolder("gravelock-arena")), world(seed), physics(world) {
    gravelock::resetStaticState();
    world.setPrefs(&prefs);
    gravelock::registerScenes(world, gameAssets());
  }
  ~ArenaWorld() { gravelock::resetStaticState(); }
  ArenaWorld(const ArenaWorld&) = delete;
  ArenaWorld& operator=(const ArenaWorld&) = delete;

  void load(const char* scene) { world.scenes().loadSceneNow(scene); }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      world.frame(kArenaFrame);
  }

  gl::Preferences prefs;
  gl::World world;
  gl::PhysicsWorld physics;  // leaves the world before it goes
};

}  // namespace gltest
