// WeaponManager: on the character; selects the weapon slots and cycles through those it owns,
// from the weapon-switch buttons and the LB / RB inputs.
#pragma once

#include "platform/runtime/World.h"

namespace gravelock {

class CharacterStats;

class WeaponManager : public gl::Component {
  GL_COMPONENT(WeaponManager)

  // Set when it is created; weapon pickups reach it through this.
  static inline gl::Ref<WeaponManager> WM;

  // The character on the same object, taken when it is created unless the level gave one.
  gl::Ref<CharacterStats> CS;
  int currentWeaponIndex = 0;

  void SetCurrentWeaponIndex(int i);
  // The next (previous) owned slot, wrapping round the list; the fists are always owned.
  void NextWeapon();
  void PreviousWeapon();
  // The weapon-switch buttons, and LB / RB: a running reload is cancelled first.
  void NextWeaponButton();
  void PreviousWeaponButton();
  // Stops a running reload of the character's ammunition store; it refills nothing.
  void cancelReload();

  static void resetStatics() { WM = {}; }

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onFrameStep() override;

 private:
  void cycle(int direction);
};

}  // namespace gravelock
