// Placeholder bodies so the game links while the weapon manager is being written; its owner
// replaces this file.
#include "player/WeaponManager.h"

#include "player/CharacterStats.h"

namespace gravelock {

void WeaponManager::onCreated() {
  WM = *this;
}
void WeaponManager::onFirstFrame() {}
void WeaponManager::SetCurrentWeaponIndex(int i) {
  currentWeaponIndex = i;
}
void WeaponManager::NextWeapon() {}
void WeaponManager::PreviousWeapon() {}
void WeaponManager::NextWeaponButton() {}
void WeaponManager::PreviousWeaponButton() {}
void WeaponManager::cancelReload() {}

}  // namespace gravelock
