// StaticVariables: tuning values several subsystems share for the whole process.
#pragma once

namespace gravelock {

struct StaticVariables {
  // Enemy speed factor from the player model; each new enemy object puts it back to 1.
  static inline float EnemySpeed = 1.0f;
  // The factor to divide by: a first run stores none and leaves EnemySpeed at 0, which must not
  // stop whatever is timed by it, so 0 or less (or not a number) counts as 1.
  static float safeEnemySpeed() { return EnemySpeed > 0.0f ? EnemySpeed : 1.0f; }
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
