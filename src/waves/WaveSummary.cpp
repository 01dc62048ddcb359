/*
 * Gathers the wave director's live state and the class-level multipliers into one flat JSON
 * object, changing nothing in the game.
 */
#include "waves/WaveSummary.h"

#include <string>

#include "frontend/UIManager.h"
#include "platform/runtime/World.h"
#include "platform/ui/NumberFormat.h"
#include "waves/ItemSpawner.h"
#include "waves/WaveManager.h"

namespace gravelock {
double summaryNumber(float value) {
  // std::stod throws when the text does not start with a number, so formatFloat has to give a
  // plain one.
  return std::stod(gl::formatFloat(value));
}

nlohmann::json waveSummary(gl::World& world) {
  nlohmann::json out;
  const gl::Scene* scene = world.scenes().currentScene();
  out["scene"] = scene ? scene->name() : std::string();
  const WaveManager* director = WaveManager::WM.get();
  // Without a director the UI's flag decides, so "mode" is a string either way.
  const bool zombie = director ? director->ZombieMode : UIManager::ZombieMode;
  out["mode"] = zombie ? "zombie" : "riot";
  out["frames"] = world.time().frameCount;
  out["gameTime"] = world.time().time;
  if (director) {
    int alive = 0;
    // Refs that no longer resolve are skipped, so this can be lower than the list's size.
    for (const auto& enemy : director->EnemiesSpawned)
      if (enemy) ++alive;
    out["wave"] = director->CurrentWave;
    out["spawnLimit"] = director->spawnLimit;
    out["enemiesSpawned"] = director->runStats.enemiesSpawned;
    out["enemiesAlive"] = alive;
    out["maxEnemiesAliveSeen"] = director->runStats.maxEnemiesAliveSeen;
    out["weightUsed"] = director->WeightUsed;
  } else {
    // The keys stay present as null; a field added to the branch above belongs here too.
    for (const char* key : {"wave", "spawnLimit", "enemiesSpawned", "enemiesAlive",
                            "maxEnemiesAliveSeen", "weightUsed"})
      out[key] = nullptr;
  }
  out["healthMultiplier"] = summaryNumber(WaveManager::HealthMultiplier);
  out["damageMultiplier"] = summaryNumber(WaveManager::DamageMultiplier);
  out["scoreMultiplier"] = summaryNumber(WaveManager::ScoreMultiplier);
  out["itemAmount"] = ItemSpawner::ItemAmount;
  return out;
}

}  // namespace gravelock
