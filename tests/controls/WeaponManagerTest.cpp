// Weapon switching: the weapon manager selects the fists on its first frame and cycles through
// the slots the player owns, both ways round, from the switch buttons and from LB / RB.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "player/CharacterStats.h"
#include "player/WeaponManager.h"
#include "waves/PickedUpCheck.h"
#include "waves/TinyArena.h"

namespace gltest {
namespace {

using gravelock::CharacterStats;
using gravelock::PickedUpCheck;
using gravelock::WeaponManager;

constexpr int kSlots = CharacterStats::kWeaponCount;

// A character whose aiming pivot holds the 13 slots and a last child, as the arena's does, with
// the given slots owned.
class Armoury {
 public:
  explicit Armoury(std::vector<int> owned) {
    input.attach(arena.world, nullptr);
    gl::GameObject& p = arena.world.createObject("Player");
    p.setTag("Player");
    // The player stays inactive until its slots, pivot and components are in place, so nothing on
    // it runs half built.
    p.setActive(false);
    gl::GameObject& aiming = child(p, "AimingGO");
    gl::GameObject& holder = child(aiming, "WeaponHolder");
    for (int k = 0; k < kSlots; ++k) {
      gl::GameObject& slot = child(holder, ("Slot" + std::to_string(k)).c_str());
      slot.addComponent<PickedUpCheck>().pickedUp =
          std::find(owned.begin(), owned.end(), k) != owned.end();
      slots[static_cast<size_t>(k)] = &slot;
    }
    child(holder, "Aiming");
    character = &p.addComponent<CharacterStats>();
    character->AimingGO = aiming;
    manager = &p.addComponent<WeaponManager>();
    // Activation has to come before the refill below, which discards whatever the character has
    // listed by itself and leaves one entry per slot, in slot order.
    p.setActive(true);
    // The list the character builds from the holder when it is created.
    character->Weapons.clear();
    for (gl::GameObject* slot : slots)
      character->Weapons.push_back(*slot);
  }

  void own(int slot) {
    slots[static_cast<size_t>(slot)]->getComponent<PickedUpCheck>()->pickedUp = true;
  }

  // One press of a button, held for a few frames: a press switches once, however long it is held.
  void press(gl::InputButton button) {
    input.inject(button, true);
    arena.frames(3);
    // The frame after the release lets the button be seen up; without it two presses in a row
    // would look like one long hold.
    input.inject(button, false);
    arena.frames(1);
  }

  // Declared before the input and so destroyed after it, which keeps the world alive for as long
  // as the input is attached to it. The pointers below refer to objects in that world and do not
  // own them.
  TinyArena arena;
  gl::Input input;
  std::array<gl::GameObject*, kSlots> slots{};
  CharacterStats* character = nullptr;
  WeaponManager* manager = nullptr;

 private:
  gl::GameObject& child(gl::GameObject& parent, const char* name) {
    gl::GameObject& o = arena.world.createObject(name);
    o.transform().setParent(&parent.transform(), false);
    return o;
  }
};

TEST(WeaponManager, IsTheHandleFindsItsCharacterAndSelectsTheFistsOnItsFirstFrame) {
  Armoury a({0, 4});
  EXPECT_EQ(WeaponManager::WM.get(), a.manager);
  EXPECT_EQ(a.manager->CS.get(), a.character);
  // Both start at an owned slot other than the fists, so the zeros after the frame come from a
  // selection and not from untouched defaults.
  a.manager->currentWeaponIndex = 4;
  a.character->WhichWeapon = 4;
  a.arena.frames(1);
  EXPECT_EQ(a.manager->currentWeaponIndex, 0);
  EXPECT_EQ(a.character->WhichWeapon, 0);
}

struct CycleCase {
  const char* name;
  std::vector<int> owned;
  int from;
  int direction;  // +1 next, -1 previous
  int to;
};

class Cycling : public testing::TestWithParam<CycleCase> {};

TEST_P(Cycling, MovesToTheNearestOwnedSlotThatWay) {
  const CycleCase& c = GetParam();
  Armoury a(c.owned);
  // The first frame selects the fists, so it is run before the starting slot is set and cannot
  // replace it.
  a.arena.frames(1);
  a.manager->SetCurrentWeaponIndex(c.from);
  if (c.direction > 0)
    a.manager->NextWeapon();
  else
    a.manager->PreviousWeapon();
  EXPECT_EQ(a.manager->currentWeaponIndex, c.to);
  EXPECT_EQ(a.character->WhichWeapon, c.to) << "the character is asked for the slot found";
}

// The expected slots follow from a walk round all 13: on from 5 it passes 6 to 12, all unowned,
// and wraps to 0; back from 0 it goes to 12 and down to 5. With only the fists owned it returns to
// where it began. An unowned slot such as 4 still serves as a starting point.
INSTANTIATE_TEST_SUITE_P(
    OwnedSlots, Cycling,
    testing::Values(CycleCase{"NextSkipsToTheNextOwned", {0, 3, 5}, 0, +1, 3},
                    CycleCase{"NextSkipsAGap", {0, 3, 5}, 3, +1, 5},
                    CycleCase{"NextWrapsPastTheLastSlot", {0, 3, 5}, 5, +1, 0},
                    CycleCase{"PreviousWrapsBelowTheFists", {0, 3, 5}, 0, -1, 5},
                    CycleCase{"PreviousSkipsAGap", {0, 3, 5}, 5, -1, 3},
                    CycleCase{"PreviousBackToTheFists", {0, 3, 5}, 3, -1, 0},
                    CycleCase{"OnlyTheFistsGoingOn", {0}, 0, +1, 0},
                    CycleCase{"OnlyTheFistsGoingBack", {0}, 0, -1, 0},
                    CycleCase{"TheLastSlotWrapsToTheFists", {0, 12}, 12, +1, 0},
                    CycleCase{"TheFistsBackToTheLastSlot", {0, 12}, 0, -1, 12},
                    CycleCase{"FromAnUnownedSlotOn", {0, 2, 7}, 4, +1, 7},
                    CycleCase{"FromAnUnownedSlotBack", {0, 2, 7}, 4, -1, 2}),
    [](const testing::TestParamInfo<CycleCase>& p) { return std::string(p.param.name); });

TEST(WeaponManager, TheSwitchButtonsCycleAndAPickupJoinsTheRound) {
  Armoury a({0, 1});
  a.arena.frames(1);
  a.manager->NextWeaponButton();
  EXPECT_EQ(a.manager->currentWeaponIndex, 1);
  // Ownership counts at the moment of the switch: slot 6 is found straight away, where without it
  // the next slot after 1 would be the fists again.
  a.own(6);
  a.manager->NextWeaponButton();
  EXPECT_EQ(a.manager->currentWeaponIndex, 6);
  a.manager->PreviousWeaponButton();
  a.manager->PreviousWeaponButton();
  EXPECT_EQ(a.manager->currentWeaponIndex, 0);
}

TEST(WeaponManager, RbAndLbSwitchOncePerPress) {
  Armoury a({0, 2, 9});
  a.arena.frames(1);
  // A switch on every held frame would go from 0 to 2, 9 and back to 0 in three frames, so ending
  // on 2 shows a single switch.
  a.press(gl::InputButton::RB);
  EXPECT_EQ(a.manager->currentWeaponIndex, 2);
  a.press(gl::InputButton::RB);
  EXPECT_EQ(a.manager->currentWeaponIndex, 9);
  a.press(gl::InputButton::RB);
  EXPECT_EQ(a.manager->currentWeaponIndex, 0) << "round again to the fists";
  a.press(gl::InputButton::LB);
  EXPECT_EQ(a.manager->currentWeaponIndex, 9);
}

TEST(WeaponManager, ASpecialInmatesKeysDoNotSwitch) {
  Armoury a({0, 2});
  a.arena.frames(1);
  // The cyborg; the character finds out it is special on its next step.
  CharacterStats::CharacterSpriteID = CharacterStats::kFirstSpecialInmate + 1;
  a.arena.frames(1);
  ASSERT_TRUE(a.character->Special);
  const int before = a.manager->currentWeaponIndex;
  // These presses do not cancel out: working switches would go from 0 to 2, 0 and 2 and end away
  // from the start, while RB and LB alone would return to it.
  a.press(gl::InputButton::RB);
  a.press(gl::InputButton::LB);
  a.press(gl::InputButton::RB);
  EXPECT_EQ(a.manager->currentWeaponIndex, before) << "special inmates have no switches";
}

}  // namespace
}  // namespace gltest
