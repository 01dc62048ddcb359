// DPadButtons: consumables carried; for now only its shared state, behaviour comes with the player.
#pragma once

namespace gravelock {

struct DPadButtons {
  // Counts carried, shared by pickups, consumption and the weapon store.
  static inline int Milk = 0;
  static inline int Needles = 0;
  static inline int Pills = 0;
  static inline int Powder = 0;

  static void resetStatics() {
    Milk = 0;
    Needles = 0;
    Pills = 0;
    Powder = 0;
  }
};

}  // namespace gravelock
