// WeaponManager: for now only its shared state; its behaviour comes with the player's weapons.
#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace gravelock {

class WeaponManager : public gl::Component {
  GL_COMPONENT(WeaponManager)

  // Set when it is created; weapon pickups reach it through this.
  static inline gl::Ref<WeaponManager> WM;

  static void resetStatics() { WM = {}; }
};

}  // namespace gravelock
