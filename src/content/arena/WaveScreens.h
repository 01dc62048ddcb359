// WaveScreens: the windows the wave flow opens between waves — the weapon store window with its
// close control, the stage-complete and game-complete screens — and the kill rewards' templates.
#pragma once

namespace gl {
class World;
}

namespace gravelock {

struct GameAssets;
class CharacterStats;
class WaveManager;

namespace arena {

// Builds the screens in the scene being built and hands them to the director.
void buildWaveScreens(gl::World& world, WaveManager& director, const GameAssets& assets);
// The floating score text, the cash coin, its text and the kill-streak banner of a kill.
void attachKillRewards(gl::World& world, CharacterStats& player, const GameAssets& assets);

}  // namespace arena
}  // namespace gravelock
