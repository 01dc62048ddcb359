// The weapons' drawings, shared by the held sprites, the HUD icons and the floor pickups.
#pragma once

#include <cstdint>

#include "content/art/Pen.h"

namespace gravelock::art {

// The player's weapon kinds by their `Weapon` names and values, then the enemies' own.
enum class WeaponKind : uint8_t {
  Fist,
  Pipe,
  Knife,
  Pistol,
  MachineGun,
  Shotgun,
  Sniper,
  Minigun,
  ZombieHand,
  Cannon,
  Revolver,
  PistolAgent,
  Sword,
  Baton,
  StunWand,
};
inline constexpr int kPlayerWeaponKinds = 13;
inline constexpr int kWeaponKinds = 15;

const char* weaponName(WeaponKind kind);

// The drawing's extent pointing right with the grip at (0, 0), in design pixels.
Bounds weaponExtent(WeaponKind kind);

// Draws the weapon pointing along the pen's +x, its grip at the pen's origin.
void drawWeapon(Canvas& canvas, const Pen& pen, WeaponKind kind);

}  // namespace gravelock::art
