/*
 * Publishes the store manager and gives each item its starting price, which WeaponPurchases reads
 * once in its own onCreated, so the manager has to be created first.
 */
#include "records/WeaponPurchasesManager.h"

namespace gravelock {

void WeaponPurchasesManager::onCreated() {
  wpm = *this;
}

float WeaponPurchasesManager::startingCost(WeaponPurchases::Weapon item) const {
  using W = WeaponPurchases::Weapon;
  switch (item) {
    case W::Knife:
      return knifeCost;
    case W::Pipe:
      return pipeCost;
    case W::Pistol:
      return pistolCost;
    case W::Machinegun:
      return machinegunCost;
    case W::Shotgun:
      return shotgunCost;
    case W::Sniper:
      return sniperCost;
    case W::Minigun:
      return minigunCost;
    case W::Needle:
      return needleCost;
    case W::Pills:
      return pillsCost;
    case W::Milk:
      return milkCost;
    case W::Powder:
      return powderCost;
  }
  // Reached only by a value outside the enumeration, since every named item returns above.
  return 0.0f;
}

}  // namespace gravelock
