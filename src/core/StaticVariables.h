// StaticVariables: tuning values several subsystems share for the whole process.
#pragma once

namespace gravelock {

struct StaticVariables {
  // Enemy speed factor from the player model; each new enemy object puts it back to 1.
  static inline float EnemySpeed = 1.0f;
  // Raised by the powder boost; scales player movement, shooting and melee timing.
  static inline int MovementMultiply = 1;
  // Milk: stamina is not spent.
  static inline bool infStamina = false;
  // Pills: health regenerates.
  static inline bool RegenHealth = false;

  static void reset() {
    EnemySpeed = 1.0f;
    MovementMultiply = 1;
    infStamina = false;
    RegenHealth = false;
  }
};

}  // namespace gravelock
