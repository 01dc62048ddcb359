// WaveRunStats: the run totals the wave director keeps for the run summary.
#pragma once

namespace gravelock {

struct WaveRunStats {
  // Every enemy, brute and boss the director has spawned this run.
  int enemiesSpawned = 0;
  // The most living enemies the director has counted at once.
  int maxEnemiesAliveSeen = 0;
};

}  // namespace gravelock
