// StatManager: lifetime totals; for now only its shared state, behaviour comes with the records.
#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace gravelock {

class StatManager : public gl::Component {
  GL_COMPONENT(StatManager)

  // The one that survives scene loads.
  static inline gl::Ref<StatManager> Instance;
  // Loaded from the stored totals and raised during play, so they outlive any one scene.
  static inline int KillsTotal = 0;
  static inline int criticalsTotal = 0;
  static inline int brutesKilledTotal = 0;
  static inline int bossesKilledTotal = 0;
  static inline int zombiesKilledTotal = 0;

  static void resetStatics() {
    Instance = {};
    KillsTotal = 0;
    criticalsTotal = 0;
    brutesKilledTotal = 0;
    bossesKilledTotal = 0;
    zombiesKilledTotal = 0;
  }
};

}  // namespace gravelock
