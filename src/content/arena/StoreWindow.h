// StoreWindow: the arena's weapon store — the window of eleven items the player buys from
// between waves, the notice line on the HUD that tells of pickups and purchases, and the
// floating texts and icons of the character's pickups.
#pragma once

namespace gl {
class GameObject;
class World;
}  // namespace gl

namespace gravelock {

struct GameAssets;
class WaveManager;

namespace arena {

// attachPickupTexts, declared with the other templates in WaveScreens.h, is defined here too.

// Builds the notice line with the store's managers on their own always-active canvas, and the
// store window (hidden) with the close control that calls the director's ClosedWeaponScreen.
// Returns the window for the director's WeaponStoreGO.
gl::GameObject& buildStoreWindow(gl::World& world, WaveManager& director, const GameAssets& assets);

}  // namespace arena
}  // namespace gravelock
