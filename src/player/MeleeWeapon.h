// MeleeWeapon: for now only its shared state; its behaviour comes with the player's melee.
#pragma once

namespace gravelock {

struct MeleeWeapon {
  // Melee damage factor; the needle raises it for a while, then puts it back.
  static inline int DamageBoost = 1;

  static void resetStatics() { DamageBoost = 1; }
};

}  // namespace gravelock
