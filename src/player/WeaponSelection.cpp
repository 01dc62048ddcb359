// CharacterStats and its weapons: the slot list, the selection and the numbers of each kind.
#include <array>

#include "player/CharacterStats.h"

namespace gravelock {
namespace {

// A field the selection leaves as it was (the melee kinds have no gun numbers).
constexpr float kKeepInterval = -1.0f;
constexpr int kKeepIndex = -1;

struct KindNumbers {
  const char* damageText;
  int damageFrom;  // the roll includes this
  int damageTo;    // and stops short of this
  float shotInterval;
  float marker;  // local height of the aim marker above the gun
  int casing;
  int shoot;
  int muzzle;
};

// By `Weapon` value.
constexpr std::array<KindNumbers, CharacterStats::kWeaponCount> kKinds = {{
    {"5 - 15", 5, 15, kKeepInterval, 0.3f, kKeepIndex, kKeepIndex, kKeepIndex},    // Fist
    {"10 - 15", 10, 15, kKeepInterval, 0.3f, kKeepIndex, kKeepIndex, kKeepIndex},  // Pipe
    {"15 - 20", 15, 20, kKeepInterval, 0.3f, kKeepIndex, kKeepIndex, kKeepIndex},  // Knife
    {"15 - 20", 15, 20, 0.5f, 1.5f, 0, 0, 3},                                      // Pistol
    {"15 - 25", 15, 25, 0.3f, 2.0f, 1, 1, 4},                                      // MachineGun
    {"25 - 30", 25, 30, 1.0f, 1.25f, 2, 2, 5},                                     // Shotgun
    {"40 - 50", 40, 50, 1.0f, 3.0f, 3, 3, 6},                                      // Sniper
    {"15 - 20", 15, 20, 0.05f, 1.8f, 4, 4, 7},                                     // Minigun
    {"15 - 20", 15, 20, kKeepInterval, 0.3f, kKeepIndex, kKeepIndex, kKeepIndex},  // ZombieHand
    {"50 - 60", 50, 60, 1.0f, 1.5f, 5, 5, 8},                                      // Cannon
    {"30 - 60", 30, 60, 0.3f, 1.2f, 6, 6, 9},                                      // Revolver
    {"40 - 60", 40, 60, 0.7f, 1.5f, 7, 7, 10},                                     // PistolAgent
    {"30 - 40", 30, 40, kKeepInterval, 0.3f, kKeepIndex, kKeepIndex, kKeepIndex},  // Sword
}};

// The special inmates' kinds place their marker themselves (CheckSpecial).
constexpr int kLastRegularKind = static_cast<int>(CharacterStats::Weapon::Minigun);

template <class T>
T* at(const std::vector<gl::Ref<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

}  // namespace

void CharacterStats::BuildWeaponList() {
  Weapons.clear();
  gl::GameObject* aim = AimingGO.get();
  if (!aim || aim->transform().childCount() == 0) return;
  const gl::Transform& holder = aim->transform().child(0);
  // The holder's last child is not a weapon slot.
  for (int k = 0; k + 1 < holder.childCount(); ++k)
    Weapons.push_back(holder.child(k).gameObject());
}

void CharacterStats::UpdateWeapon(int i) {
  WhichWeapon = i;
  const std::array<bool, 8> owned = {true,           ShowPipe,    ShowKnife,  ShowPistol,
                                     ShowMachineGun, ShowShotgun, ShowSniper, ShowMinigun};
  // An unowned or unknown slot keeps the kind in force; its row is applied again all the same.
  if (i >= 0 && i <= kLastRegularKind) {
    if (owned[static_cast<size_t>(i)]) TypeofWeapon = static_cast<Weapon>(i);
  } else if (i > kLastRegularKind && i < kWeaponCount) {
    TypeofWeapon = static_cast<Weapon>(i);
  }

  WeaponID = static_cast<int>(TypeofWeapon);
  const KindNumbers& kind = kKinds[static_cast<size_t>(WeaponID)];
  DamageToShow.assign(kind.damageText);
  Damage = static_cast<float>(world().random().range(kind.damageFrom, kind.damageTo));
  if (kind.shotInterval != kKeepInterval) shotInterval = kind.shotInterval;
  if (WeaponID <= kLastRegularKind)
    if (gl::GameObject* marker = Aiming.get())
      marker->transform().setLocalPosition({0.0f, kind.marker});
  if (kind.casing != kKeepIndex) chosenCasing = kind.casing;
  if (kind.shoot != kKeepIndex)
    if (gl::Animator* shoot = at(WeaponShoot, kind.shoot)) WSanim = *shoot;
  if (kind.muzzle != kKeepIndex)
    if (gl::Animator* muzzle = at(animMuzzle, kind.muzzle)) GeneralMuzzle = *muzzle;
  if (TypeofWeapon == Weapon::Revolver) setShown(RevolverSecondGun, true);

  WeaponGUI = at(WeaponUIParent, WeaponID);

  for (int k = 0; k < static_cast<int>(Weapons.size()); ++k)
    if (gl::GameObject* slot = at(Weapons, k); slot && slot->activeSelf() != (k == WeaponID))
      slot->setActive(k == WeaponID);
  for (int k = 0; k < static_cast<int>(WeaponUIParent.size()); ++k)
    if (gl::Image* icon = at(WeaponUIParent, k)) {
      gl::GameObject& o = icon->gameObject();
      if (o.activeSelf() != (k == WeaponID)) o.setActive(k == WeaponID);
    }
}

}  // namespace gravelock
