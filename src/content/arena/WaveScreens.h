// WaveScreens: the windows the wave flow opens between waves — the weapon store window with its
// close control, the stage-complete and game-complete screens — and the kill rewards' templates.
//   content/arena/WaveScreens.cpp   the screens
//   content/arena/StoreWindow.cpp   the weapon store window, its notice line, the pickup texts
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
// The store's buy controls, in the store's item order (`WeaponPurchases::Weapon`): a click, a
// tap or "Submit" on one buys it.
inline constexpr const char* kStoreItemButtons[] = {
    "StoreItem_Knife",   "StoreItem_Pipe",   "StoreItem_Pistol",  "StoreItem_Machinegun",
    "StoreItem_Shotgun", "StoreItem_Sniper", "StoreItem_Minigun", "StoreItem_Needle",
    "StoreItem_Pills",   "StoreItem_Milk",   "StoreItem_Powder"};
// The notice line of pickups and purchases ("+ Pistol Ammo"), on the HUD in waves and between.
inline constexpr const char* kStoreNotice = "StoreNotice";

// Builds the screens in the scene being built and hands them to the director.
void buildWaveScreens(gl::World& world, WaveManager& director, const GameAssets& assets);
// The floating score text, the cash coin, its text and the kill-streak banner of a kill.
void attachKillRewards(gl::World& world, CharacterStats& player, const GameAssets& assets);
// The character's floating pickup text (AmmoCollectedText) and its ten pickup icons (PickUpGUI),
// pooled templates that go back to the pool after a second (content/arena/StoreWindow.cpp).
void attachPickupTexts(gl::World& world, CharacterStats& player, const GameAssets& assets);

}  // namespace arena
}  // namespace gravelock
