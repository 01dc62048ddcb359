/*
 * Checks what selecting a weapon slot changes on the character: the kind, the damage roll, the
 * shot interval, the aim marker's height, and which slot object and icon are active. Weapons are
 * added before start, because the character builds its slot list from the holder as it starts.
 * Ownership flags gate the ordinary kinds, while a stored inmate number from 40 to 44 hands out a
 * special kind. Damage is random, so many rolls go into a set whose lowest and highest values are
 * compared with the range.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/PrefKeys.h"
#include "player/CharacterStats.h"
#include "player/PlayerRig.h"
#include "player/WeaponManager.h"

namespace gltest {
namespace {

using gravelock::CharacterStats;
using Weapon = CharacterStats::Weapon;
namespace Keys = gravelock::PrefKeys;

// Only the selected slot and its icon are out.
void expectOnlyShown(const CharacterStats& cs, int slot) {
  // Slot objects and icons share one index, so WeaponUIParent must be at least as long as Weapons.
  for (int k = 0; k < static_cast<int>(cs.Weapons.size()); ++k) {
    EXPECT_EQ(cs.Weapons[static_cast<size_t>(k)]->activeSelf(), k == slot) << "slot " << k;
    EXPECT_EQ(cs.WeaponUIParent[static_cast<size_t>(k)]->gameObject().activeSelf(), k == slot)
        << "icon " << k;
  }
}

// The damage rolls of `tries` selections of a slot.
std::set<int> rolls(CharacterStats& cs, int slot, int tries = 400) {
  std::set<int> seen;
  // The default of 400 tries makes missing an end of a range very unlikely: for the widest one, 30
  // to 59, an even roll skips a given value with a chance near one in a million.
  for (int i = 0; i < tries; ++i) {
    cs.UpdateWeapon(slot);
    seen.insert(static_cast<int>(cs.Damage));
  }
  return seen;
}

// The holder has 14 children: addWeapons appends OffHand after the 13 slots, and it must stay last
// to be the one left out.
TEST(WeaponSelection, TheListIsTheHoldersChildrenButTheLast) {
  PlayerRig rig;
  rig.addWeapons();
  rig.start();
  ASSERT_EQ(rig.cs->Weapons.size(), 13u);
  const gl::Transform& holder = rig.cs->AimingGO->transform().child(0);
  for (int k = 0; k < 13; ++k)
    EXPECT_EQ(rig.cs->Weapons[static_cast<size_t>(k)].get(), &holder.child(k).gameObject());
}

TEST(WeaponSelection, EachKindBringsItsNumbers) {
  struct Case {
    Weapon kind;
    const char* text;
    int from, to;    // the roll's range, upper bound excluded
    float interval;  // 7 where the kind leaves it
    float marker;    // 9 where the special-inmate check places it instead
  };
  const Case cases[] = {
      {Weapon::Fist, "5 - 15", 5, 15, 7.0f, 0.3f},
      {Weapon::Pipe, "10 - 15", 10, 15, 7.0f, 0.3f},
      {Weapon::Knife, "15 - 20", 15, 20, 7.0f, 0.3f},
      {Weapon::Pistol, "15 - 20", 15, 20, 0.5f, 1.5f},
      {Weapon::MachineGun, "15 - 25", 15, 25, 0.3f, 2.0f},
      {Weapon::Shotgun, "25 - 30", 25, 30, 1.0f, 1.25f},
      {Weapon::Sniper, "40 - 50", 40, 50, 1.0f, 3.0f},
      {Weapon::Minigun, "15 - 20", 15, 20, 0.05f, 1.8f},
      {Weapon::ZombieHand, "15 - 20", 15, 20, 7.0f, 9.0f},
      {Weapon::Cannon, "50 - 60", 50, 60, 1.0f, 9.0f},
      {Weapon::Revolver, "30 - 60", 30, 60, 0.3f, 9.0f},
      {Weapon::PistolAgent, "40 - 60", 40, 60, 0.7f, 9.0f},
      {Weapon::Sword, "30 - 40", 30, 40, 7.0f, 9.0f},
  };
  PlayerRig rig;
  rig.addWeapons();
  rig.start();
  CharacterStats& cs = *rig.cs;
  // Without its flag an ordinary kind would be refused and the previous one kept. The fists and
  // the last five cases are selected with no flag set here.
  cs.ShowPipe = cs.ShowKnife = cs.ShowPistol = cs.ShowMachineGun = true;
  cs.ShowShotgun = cs.ShowSniper = cs.ShowMinigun = true;
  for (const Case& c : cases) {
    const int slot = static_cast<int>(c.kind);
    // Both values are put back before each case so that nothing carries over: after the minigun's
    // 0.05, the zombie hand must still read 7, which shows that it sets no interval of its own.
    cs.shotInterval = 7.0f;
    cs.Aiming->transform().setLocalPosition({0.0f, 9.0f});
    cs.UpdateWeapon(slot);
    EXPECT_EQ(cs.TypeofWeapon, c.kind);
    EXPECT_EQ(CharacterStats::WeaponID, slot);
    EXPECT_EQ(cs.DamageToShow, c.text) << "slot " << slot;
    EXPECT_FLOAT_EQ(cs.shotInterval, c.interval) << "slot " << slot;
    EXPECT_FLOAT_EQ(cs.Aiming->transform().localPosition().y, c.marker) << "slot " << slot;
    EXPECT_EQ(cs.WeaponGUI.get(), cs.WeaponUIParent[static_cast<size_t>(slot)].get());
    expectOnlyShown(cs, slot);

    // The text shows the upper bound but the roll never reaches it: the fists read "5 - 15" and
    // roll 5 to 14.
    const std::set<int> seen = rolls(cs, slot);
    EXPECT_EQ(*seen.begin(), c.from) << "slot " << slot;
    EXPECT_EQ(*seen.rbegin(), c.to - 1) << "slot " << slot;
  }
}

TEST(WeaponSelection, AnUnownedSlotKeepsTheKindAndRerollsItsDamage) {
  PlayerRig rig;
  rig.addWeapons();
  rig.start();
  CharacterStats& cs = *rig.cs;
  cs.UpdateWeapon(0);
  for (int slot : {1, 3, 7}) {
    const std::set<int> seen = rolls(cs, slot, 40);
    // A refused request is still recorded in WhichWeapon; only TypeofWeapon tells what is in hand.
    EXPECT_EQ(cs.WhichWeapon, slot);
    EXPECT_EQ(cs.TypeofWeapon, Weapon::Fist) << "slot " << slot << " is not owned";
    // One roll kept for all 40 requests would leave a single value in the set; the fists have ten
    // to choose from.
    EXPECT_GT(seen.size(), 3u) << "each request rolls the fists again";
    EXPECT_GE(*seen.begin(), 5);
    EXPECT_LE(*seen.rbegin(), 14);
    expectOnlyShown(cs, 0);
  }
  cs.ShowPistol = true;
  cs.UpdateWeapon(3);
  cs.UpdateWeapon(5);
  EXPECT_EQ(cs.TypeofWeapon, Weapon::Pistol) << "from a gun too";
  EXPECT_FLOAT_EQ(cs.shotInterval, 0.5f);
  // The valid slots are 0 to 12, so these are the first past each end.
  cs.UpdateWeapon(13);
  cs.UpdateWeapon(-1);
  EXPECT_EQ(cs.TypeofWeapon, Weapon::Pistol) << "and from a slot that does not exist";
}

TEST(WeaponSelection, ASpecialInmatesWeaponIsRolledAgainEveryStep) {
  for (bool manager : {true, false}) {
    SCOPED_TRACE(manager ? "through the weapon manager" : "with no weapon manager");
    // The inmate number has to be stored before start, where the character takes its kind from it;
    // 44 gives the samurai and the sword.
    PlayerRig rig({.storedInts = {{Keys::ORBIS_CURRENT_CHARACTER, 44}}});
    rig.addWeapons();
    rig.cs->WeaponSwitches = rig.child("WeaponSwitches");
    if (manager) rig.body->addComponent<gravelock::WeaponManager>();
    rig.start();
    CharacterStats& cs = *rig.cs;
    EXPECT_TRUE(cs.Special);
    EXPECT_TRUE(cs.samurai);
    EXPECT_FALSE(cs.WeaponSwitches->activeSelf());
    EXPECT_EQ(cs.TypeofWeapon, Weapon::Sword);
    EXPECT_FLOAT_EQ(cs.Aiming->transform().localPosition().y, 0.3f);
    std::set<int> seen;
    // Nothing here calls UpdateWeapon, so any change in Damage comes from the step itself. Thirty
    // steps over the ten values 30 to 39 should show more than five of them.
    for (int step = 0; step < 30; ++step) {
      rig.steps(1);
      seen.insert(static_cast<int>(cs.Damage));
      EXPECT_EQ(cs.TypeofWeapon, Weapon::Sword);
    }
    EXPECT_GT(seen.size(), 5u);
    EXPECT_GE(*seen.begin(), 30);
    EXPECT_LE(*seen.rbegin(), 39);
    expectOnlyShown(cs, static_cast<int>(Weapon::Sword));
  }
}

TEST(WeaponSelection, EachSpecialInmateGetsItsWeaponMarkerAndTrait) {
  struct Case {
    int inmate;
    Weapon weapon;
    float marker;
    bool CharacterStats::*trait;
  };
  // These are the marker heights for the kinds that UpdateWeapon alone leaves untouched, such as
  // 1.5 for the cannon.
  const Case cases[] = {{40, Weapon::ZombieHand, 0.3f, &CharacterStats::zombie},
                        {41, Weapon::Cannon, 1.5f, &CharacterStats::cyborg},
                        {42, Weapon::Revolver, 1.2f, &CharacterStats::gunslinger},
                        {43, Weapon::PistolAgent, 1.5f, &CharacterStats::agent},
                        {44, Weapon::Sword, 0.3f, &CharacterStats::samurai}};
  for (const Case& c : cases) {
    PlayerRig rig({.storedInts = {{Keys::ORBIS_CURRENT_CHARACTER, c.inmate}}});
    rig.addWeapons();
    rig.start();
    const CharacterStats& cs = *rig.cs;
    EXPECT_TRUE(cs.Special);
    EXPECT_TRUE(cs.*c.trait) << "inmate " << c.inmate;
    // Each true flag adds one, so a sum of 1 means the expected trait is set and no other.
    EXPECT_EQ(cs.zombie + cs.cyborg + cs.gunslinger + cs.agent + cs.samurai, 1);
    EXPECT_EQ(cs.TypeofWeapon, c.weapon) << "inmate " << c.inmate;
    EXPECT_FLOAT_EQ(cs.Aiming->transform().localPosition().y, c.marker) << "inmate " << c.inmate;
  }
  // 39 is the number just below the special ones. This rig starts without weapons, since only the
  // Special flag is checked.
  PlayerRig regular({.storedInts = {{Keys::ORBIS_CURRENT_CHARACTER, 39}}});
  regular.start();
  EXPECT_FALSE(regular.cs->Special);
}

}  // namespace
}  // namespace gltest
