// ScreenArena: the real arena with input and UI at the reference screen size, for scenarios that
// play through the wave flow's windows.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "content/arena/ArenaScene.h"
#include "content/arena/ArenaWiring.h"
#include "content/arena/ArenaWorld.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "waves/WaveManager.h"

namespace gltest {

struct ScreenArena {
  ArenaWorld a;
  gl::Input input;
  gl::UiSystem ui;

  // A starting wave of 0 keeps the level's own.
  explicit ScreenArena(int startingWave = 0) {
    input.attach(a.world, nullptr);
    input.setScreenSize(1920, 1080);
    ui.attach(a.world);
    ui.setScreenSize(1920, 1080);
    gravelock::arena::setStartingWave(startingWave);
    a.load(gravelock::arena::kSceneName);
    gravelock::arena::setStartingWave(0);
    // The director takes its starting wave on its first frame.
    a.frames(1);
  }

  gravelock::WaveManager& director() { return *gravelock::WaveManager::WM; }

  // The frames it took until done() held, or -1 after maxFrames.
  int runUntil(const std::function<bool()>& done, int maxFrames = 60 * 60) {
    for (int i = 1; i <= maxFrames; ++i) {
      a.frames(1);
      if (done()) return i;
    }
    return -1;
  }

  // Lets the wave spawn in full, then kills what shows until the director ends the wave.
  void clearWave() {
    ASSERT_GT(runUntil([&] { return director().spawn; }), 0);
    ASSERT_GT(runUntil([&] { return !director().spawn; }), 0);
    ASSERT_GT(runUntil([&] {
                director().KillAllEnemies();
                return gravelock::WaveManager::WaveComplete;
              }),
              0);
  }
};

}  // namespace gltest
