// WeaponPurchasesManager: for now only its shared state; its behaviour comes with the records.
#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace gravelock {

class WeaponPurchasesManager : public gl::Component {
  GL_COMPONENT(WeaponPurchasesManager)

  // Set when it is created.
  static inline gl::Ref<WeaponPurchasesManager> wpm;

  static void resetStatics() { wpm = {}; }
};

}  // namespace gravelock
