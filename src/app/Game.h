// The game program: the world built from the options, its frames run, preferences saved.
#pragma once

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"

namespace gl {
class World;
}

namespace gravelock {

// Returns the process exit status.
int runGame(const Options& options);

// What --summary prints: the wave director's fields (see waves/WaveSummary.h), the player model's
// path ("difficulty", one entry per evaluation), and the run's outcome: "playerHealth",
// "playerDead", "weaponId", "enemiesKilled", "wavesCleared", "score", "scoreTotal", "cash",
// "combo", "highestCombo", "kills", "criticals", "storeOpenings", "shotsFired", "purchases",
// "buffs". Fields of an object the scene doesn't have (no player, no director) are null. The
// program adds the run's timing ("fps", "stepMsP50", "stepMsP99") when headless.
nlohmann::json runSummary(gl::World& world);

}  // namespace gravelock
