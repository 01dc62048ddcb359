// Placeholder bodies so the game links while the wave screens are being written; their owner
// replaces this file.
#include "content/arena/WaveScreens.h"

namespace gravelock::arena {

void buildWaveScreens(gl::World&, WaveManager&, const GameAssets&) {}
void attachKillRewards(gl::World&, CharacterStats&, const GameAssets&) {}

}  // namespace gravelock::arena
