// WeaponManager: on the character; selects and cycles the weapon slots it owns.
#pragma once

#include "platform/runtime/World.h"

namespace gravelock {

class CharacterStats;

class WeaponManager : public gl::Component {
  GL_COMPONENT(WeaponManager)

  // Set when it is created; weapon pickups reach it through this.
  static inline gl::Ref<WeaponManager> WM;

  gl::Ref<CharacterStats> CS;
  int currentWeaponIndex = 0;

  void SetCurrentWeaponIndex(int i);
  void NextWeapon();
  void PreviousWeapon();
  // The weapon-switch buttons: cancel a running reload, then cycle.
  void NextWeaponButton();
  void PreviousWeaponButton();
  void cancelReload();

  static void resetStatics() { WM = {}; }

 protected:
  void onCreated() override;
  void onFirstFrame() override;
};

}  // namespace gravelock
