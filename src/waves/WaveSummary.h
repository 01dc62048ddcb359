// The wave director's part of the run summary that `--summary` prints.
#pragma once

#include <nlohmann/json.hpp>

namespace gl {
class World;
}

namespace gravelock {

// "scene", "mode", "frames", "gameTime", then the director's fields: "wave", "spawnLimit",
// "enemiesSpawned" (this run), "enemiesAlive", "maxEnemiesAliveSeen", "weightUsed",
// "healthMultiplier", "damageMultiplier", "scoreMultiplier", "itemAmount". Without a live
// director its own fields are null; the multipliers and "itemAmount" are class-level and always
// given.
nlohmann::json waveSummary(gl::World& world);

// A float as the double of its shortest decimal, so JSON shows 1.35, not 1.350000023841858.
double summaryNumber(float value);

}  // namespace gravelock
