// WaveScreens: the windows the wave flow opens between waves — the weapon store window with its
// close control, the stage-complete and game-complete screens — and the kill rewards' templates.
//   content/arena/WaveScreens.cpp   the screens
//   content/arena/KillRewards.cpp   the score text, cash coin, coin text and kill-streak banner
#pragma once

namespace gl {
class World;
}

namespace gravelock {

struct GameAssets;
class CharacterStats;
class WaveManager;

namespace arena {

// What the screens' controls are called, for whatever looks them up to press them. Both the
// stage-complete and the game-complete screen have a continue control; only the one showing is
// found.
inline constexpr const char* kStoreCloseButton = "StoreCloseButton";
inline constexpr const char* kContinueButton = "ContinueButton";
// The HUD control, under the director's HideShopButton, that brings the store window up.
inline constexpr const char* kStoreButton = "StoreButton";

// Builds the screens in the scene being built and hands them to the director.
void buildWaveScreens(gl::World& world, WaveManager& director, const GameAssets& assets);
// The floating score text, the cash coin, its text and the kill-streak banner of a kill.
void attachKillRewards(gl::World& world, CharacterStats& player, const GameAssets& assets);

}  // namespace arena
}  // namespace gravelock
