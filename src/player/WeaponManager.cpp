#include "player/WeaponManager.h"

#include "platform/input/Input.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "waves/PickedUpCheck.h"

namespace gravelock {

void WeaponManager::onCreated() {
  WM = *this;
  if (!CS)
    if (CharacterStats* character = gameObject().getComponent<CharacterStats>()) CS = *character;
}

void WeaponManager::onFirstFrame() {
  SetCurrentWeaponIndex(0);
}

void WeaponManager::onFrameStep() {
  const gl::Input* input = world().findService<gl::Input>();
  const CharacterStats* character = CS.get();
  // The special inmates have no switch buttons, and no keys stand in for them.
  if (!input || !character || character->Special) return;
  if (input->pressed(gl::InputButton::RB))
    NextWeaponButton();
  else if (input->pressed(gl::InputButton::LB))
    PreviousWeaponButton();
}

void WeaponManager::SetCurrentWeaponIndex(int i) {
  currentWeaponIndex = i;
  if (CharacterStats* character = CS.get()) character->UpdateWeapon(i);
}

void WeaponManager::NextWeapon() {
  cycle(+1);
}

void WeaponManager::PreviousWeapon() {
  cycle(-1);
}

// A reload belongs to the gun in hand: switching away abandons it.
void WeaponManager::NextWeaponButton() {
  cancelReload();
  NextWeapon();
}

void WeaponManager::PreviousWeaponButton() {
  cancelReload();
  PreviousWeapon();
}

void WeaponManager::cancelReload() {
  CharacterStats* character = CS.get();
  if (AmmoScript* ammo = character ? character->ammoScript.get() : nullptr) ammo->StopReloading();
}

void WeaponManager::cycle(int direction) {
  CharacterStats* character = CS.get();
  if (!character) return;
  const int count = static_cast<int>(character->Weapons.size());
  if (count == 0) return;
  auto owned = [&](int slot) {
    const gl::GameObject* weapon = character->Weapons[static_cast<size_t>(slot)].get();
    const PickedUpCheck* check = weapon ? weapon->getComponent<PickedUpCheck>() : nullptr;
    return check && check->pickedUp;
  };
  int index = ((currentWeaponIndex % count) + count) % count;
  // The owned fists end the search; a list the level left without them ends after one round.
  for (int step = 0; step < count; ++step) {
    index = (index + direction + count) % count;
    if (owned(index)) break;
  }
  currentWeaponIndex = index;
  character->UpdateWeapon(index);
}

}  // namespace gravelock
