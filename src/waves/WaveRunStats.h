// WaveRunStats: the run totals the wave director keeps for the run summary.
#pragma once

namespace gravelock {

struct WaveRunStats {
  // Every enemy, brute and boss the director has spawned this run.
  int enemiesSpawned = 0;
  // The most living enemies the director has counted at once.
  int maxEnemiesAliveSeen = 0;
  // Enemies taken off the wave's list as they died: one per death.
  int enemiesKilled = 0;
  // Waves whose end the director has handled.
  int wavesCleared = 0;
  // Times the weapon store window was shown.
  int storeOpenings = 0;
};

}  // namespace gravelock
