// BonusManager: for now only its shared state; its behaviour comes with the rewards.
#pragma once

namespace gravelock {

struct BonusManager {
  // The bonus factor shown and applied at game over.
  static inline int multiplier = 1;

  static void resetStatics() { multiplier = 1; }
};

}  // namespace gravelock
