// Placeholder bodies so the game links while the melee weapon is being written; its owner
// replaces this file.
#include "player/MeleeWeapon.h"

namespace gravelock {

void MeleeWeapon::Attack() {}
void MeleeWeapon::CollisionDetection() {}
void MeleeWeapon::CollisionDetectionEnemy() {}
void MeleeWeapon::ShowHitEffect() {}
void MeleeWeapon::onCreated() {}
void MeleeWeapon::onFirstFrame() {}

const gl::InvokeTable* MeleeWeapon::invokeTable() const {
  static const auto table =
      gl::InvokeTable::of<MeleeWeapon>({{"ShowHitEffect", &MeleeWeapon::ShowHitEffect}});
  return &table;
}

}  // namespace gravelock
