// WeaponStoreManager: for now only its shared state; its behaviour comes with the records.
#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace gravelock {

class WeaponStoreManager : public gl::Component {
  GL_COMPONENT(WeaponStoreManager)

  // Set when it is created.
  static inline gl::Ref<WeaponStoreManager> WSM;

  static void resetStatics() { WSM = {}; }
};

}  // namespace gravelock
