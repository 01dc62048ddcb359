// The weapon and ammunition pickups: what a floor item and a store purchase put in the clip and
// the reserve, and what the player is shown — the floating text, the icon and the notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "player/PlayerRig.h"
#include "player/WeaponManager.h"
#include "records/WeaponStoreManager.h"
#include "waves/PickedUpCheck.h"
#include "waves/destroyafterseconds.h"

namespace gltest {
namespace {

using gravelock::AmmoScript;
using gravelock::CharacterStats;
using Weapon = CharacterStats::Weapon;

constexpr int kIcons = 10;

// A character with the weapon slots (each with its PickedUpCheck, the fists owned), the weapon
// manager, the ammunition store, the player's canvas, the floating text and icon templates, and
// the store's notice line.
struct PickupRig {
  PlayerRig rig;
  AmmoScript* ammo = nullptr;
  gl::GameObject* canvas = nullptr;
  gl::Text* notice = nullptr;

  PickupRig() {
    rig.addWeapons();
    const gl::Transform& holder = rig.cs->AimingGO->transform().child(0);
    for (int k = 0; k < CharacterStats::kWeaponCount; ++k)
      holder.child(k).gameObject().addComponent<gravelock::PickedUpCheck>().pickedUp = k == 0;
    rig.body->addComponent<gravelock::WeaponManager>();
    ammo = &rig.body->addComponent<AmmoScript>();
    canvas = &rig.child("PlayerCanvas");
    canvas->transform().setLocalPosition({0.0f, 0.9f});
    canvas->transform().setLocalScale({1.0f / 48.0f, 1.0f / 48.0f});
    rig.cs->PlayerCanvas = *canvas;

    gl::TemplateStore& store = rig.world().templates();
    gl::GameObject& text = store.create("AmmoCollectedText");
    text.addComponent<gl::Text>();
    text.addComponent<gravelock::destroyafterseconds>().removetime = 1.0f;
    rig.cs->AmmoCollectedText = text;
    for (int k = 0; k < kIcons; ++k) {
      gl::GameObject& icon = store.create("PickUpGUI_" + std::to_string(k));
      icon.addComponent<gravelock::destroyafterseconds>().removetime = 1.0f;
      rig.cs->PickUpGUI.push_back(icon);
    }

    gl::GameObject& notices = rig.world().createObject("WeaponStore");
    gl::GameObject& line = rig.world().createObject("StoreNotice");
    line.transform().setParent(&notices.transform(), false);
    notice = &line.addComponent<gl::Text>();
    line.setActive(false);
    notices.addComponent<gravelock::WeaponStoreManager>().ShopText = *notice;
    rig.start();
  }

  CharacterStats& cs() { return *rig.cs; }

  // The copies of a template the pool has handed out and not taken back.
  std::vector<gl::GameObject*> liveCopies(const char* name) {
    std::vector<gl::GameObject*> out;
    collect(rig.world(), name, out);
    return out;
  }

  bool pickedUp(Weapon slot) {
    return rig.cs->Weapons[static_cast<size_t>(slot)]
        ->getComponent<gravelock::PickedUpCheck>()
        ->pickedUp;
  }

 private:
  static void collect(gl::World& world, const char* name, std::vector<gl::GameObject*>& out) {
    std::vector<gl::Transform*> all;
    world.findObjectsOfType(all);
    for (gl::Transform* t : all)
      if (t->gameObject().name() == name && t->gameObject().activeInHierarchy())
        out.push_back(&t->gameObject());
  }
};

struct Firearm {
  const char* label;
  void (CharacterStats::*pickup)(bool, bool);
  Weapon slot;
  bool CharacterStats::*owned;
  int AmmoScript::*clip;
  int AmmoScript::*clipLeft;
  int AmmoScript::*reserve;
  int clipFrom, clipTo;  // a floor pickup's random clip shots, both included
  int floorReserve, storeReserve;
  int icon;  // -1: none
  const char* weaponText;
  const char* weaponNotice;
  const char* ammoNotice;
};

// clang-format off
const Firearm kFirearms[] = {
  {"Pistol", &CharacterStats::PistolPickup, Weapon::Pistol, &CharacterStats::ShowPistol,
   &AmmoScript::PistolClip, &AmmoScript::PistolClipLeft, &AmmoScript::PistolMaxAmmo,
   2, 14, 15, 150, 0, "+ Pistol", "+ Pistol", "+ Pistol Ammo"},
  {"MachineGun", &CharacterStats::MachineGunPickup, Weapon::MachineGun,
   &CharacterStats::ShowMachineGun, &AmmoScript::MachineGunClip, &AmmoScript::MachineGunClipLeft,
   &AmmoScript::MachineGunMaxAmmo, 5, 29, 45, 100, 3, "+ Assault Rifle", "+ Assault Rifle",
   "+ Assault Rifle Ammo"},
  {"Shotgun", &CharacterStats::ShotgunPickup, Weapon::Shotgun, &CharacterStats::ShowShotgun,
   &AmmoScript::ShotgunClip, &AmmoScript::ShotgunClipLeft, &AmmoScript::ShotgunMaxAmmo,
   1, 6, 20, 50, 1, "+ Shotgun", "+ Shotgun", "+ Shotgun Ammo"},
  {"Sniper", &CharacterStats::SniperPickup, Weapon::Sniper, &CharacterStats::ShowSniper,
   &AmmoScript::SniperClip, &AmmoScript::SniperClipLeft, &AmmoScript::SniperMaxAmmo,
   2, 9, 15, 50, 2, "+ Sniper Rifle", "+ Sniper", "+ Sniper Ammo"},
  {"Minigun", &CharacterStats::MiniGunPickup, Weapon::Minigun, &CharacterStats::ShowMinigun,
   &AmmoScript::MinigunClip, &AmmoScript::MinigunClipLeft, &AmmoScript::MinigunMaxAmmo,
   80, 99, 100, 300, -1, "+ MiniGun", "+ Minigun", "+ Minigun Ammo"},
};
// clang-format on

class FirearmPickup : public testing::TestWithParam<Firearm> {};

// A floor weapon at the start of a run: the clip is full already, so only the reserve gains;
// the weapon is owned, cyclable and in hand, its name floats over the player.
TEST_P(FirearmPickup, FromTheFloorAtTheStartGrantsTheWeaponAndOnlyTheReserveGains) {
  const Firearm& f = GetParam();
  PickupRig p;
  AmmoScript& a = *p.ammo;
  ASSERT_EQ(a.*f.clipLeft, a.*f.clip) << "clips start full";
  const int reserveBefore = a.*f.reserve;

  (p.cs().*f.pickup)(false, true);
  EXPECT_TRUE(p.cs().*f.owned);
  EXPECT_TRUE(p.pickedUp(f.slot));
  EXPECT_EQ(p.cs().TypeofWeapon, f.slot);
  EXPECT_EQ(gravelock::WeaponManager::WM->currentWeaponIndex, static_cast<int>(f.slot));
  EXPECT_EQ(p.cs().tempAmmoCount, f.floorReserve);
  EXPECT_EQ(a.*f.reserve, reserveBefore + f.floorReserve);

  const auto texts = p.liveCopies("AmmoCollectedText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->getComponent<gl::Text>()->text(), f.weaponText);
  EXPECT_EQ(texts[0]->transform().parent(), &p.canvas->transform());
  EXPECT_EQ(texts[0]->transform().localPosition(), (gl::Vec2{0.0f, 15.0f}));
  for (int k = 0; k < kIcons; ++k)
    EXPECT_TRUE(p.liveCopies(("PickUpGUI_" + std::to_string(k)).c_str()).empty()) << k;
  EXPECT_TRUE(p.notice->gameObject().activeSelf());
  EXPECT_EQ(p.notice->text(), f.weaponNotice);

  p.rig.steps(1);
  EXPECT_EQ(a.*f.clipLeft, a.*f.clip) << "the random shots are cut back to the clip";
}

// The same weapon again: "+" and the reserve amount, the ammunition icon on the player's canvas
// (none for the minigun, whose text stays below the player in the world), the ammunition notice.
TEST_P(FirearmPickup, ASecondOneIsAmmunitionWithItsTextIconAndNotice) {
  const Firearm& f = GetParam();
  PickupRig p;
  (p.cs().*f.pickup)(false, true);
  p.rig.seconds(1.1f);
  ASSERT_TRUE(p.liveCopies("AmmoCollectedText").empty()) << "the first text has gone";
  p.cs().UpdateWeapon(0);
  const int reserveBefore = p.ammo->*f.reserve;

  (p.cs().*f.pickup)(false, true);
  EXPECT_EQ(p.ammo->*f.reserve, reserveBefore + f.floorReserve);
  EXPECT_EQ(p.cs().TypeofWeapon, Weapon::Fist) << "ammunition does not change the weapon";
  const auto texts = p.liveCopies("AmmoCollectedText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->getComponent<gl::Text>()->text(), "+" + std::to_string(f.floorReserve));
  for (int k = 0; k < kIcons; ++k) {
    const auto icons = p.liveCopies(("PickUpGUI_" + std::to_string(k)).c_str());
    ASSERT_EQ(icons.size(), k == f.icon ? 1u : 0u) << "icon " << k;
    if (k != f.icon) continue;
    EXPECT_EQ(icons[0]->transform().parent(), &p.canvas->transform());
    EXPECT_EQ(icons[0]->transform().localScale(), (gl::Vec2{1.0f, 1.0f}));
  }
  if (f.icon >= 0) {
    EXPECT_EQ(texts[0]->transform().parent(), &p.canvas->transform());
    EXPECT_EQ(texts[0]->transform().localPosition(), (gl::Vec2{0.0f, 15.0f}));
  } else {
    EXPECT_NE(texts[0]->transform().parent(), &p.canvas->transform());
    const gl::Vec2 below = p.cs().transform().position() + gl::Vec2{0.0f, -6.0f};
    EXPECT_EQ(texts[0]->transform().position(), below);
  }
  EXPECT_EQ(p.notice->text(), f.ammoNotice);
}

// A purchase fills the clip (the surplus is cut back) and brings the store's reserve.
TEST_P(FirearmPickup, APurchaseFillsTheClipAndBringsTheStoresReserve) {
  const Firearm& f = GetParam();
  PickupRig p;
  p.ammo->*f.clipLeft = 1;
  const int reserveBefore = p.ammo->*f.reserve;
  (p.cs().*f.pickup)(true, false);
  EXPECT_EQ(p.ammo->*f.clipLeft, 1 + p.ammo->*f.clip);
  EXPECT_EQ(p.ammo->*f.reserve, reserveBefore + f.storeReserve);
  EXPECT_EQ(p.cs().tempAmmoCount, f.storeReserve);
  EXPECT_TRUE(p.cs().*f.owned);
}

// The floor's random clip shots cover the whole range, ends included, and nothing outside it.
TEST_P(FirearmPickup, AFloorPickupsClipShotsSpanItsRange) {
  const Firearm& f = GetParam();
  PickupRig p;
  int lowest = 1000, highest = -1;
  for (int i = 0; i < 400; ++i) {
    p.ammo->*f.clipLeft = 0;
    (p.cs().*f.pickup)(false, true);
    lowest = std::min(lowest, p.ammo->*f.clipLeft);
    highest = std::max(highest, p.ammo->*f.clipLeft);
  }
  EXPECT_EQ(lowest, f.clipFrom);
  EXPECT_EQ(highest, f.clipTo);
}

INSTANTIATE_TEST_SUITE_P(Pickups, FirearmPickup, testing::ValuesIn(kFirearms),
                         [](const testing::TestParamInfo<Firearm>& param) {
                           return std::string(param.param.label);
                         });

struct Melee {
  const char* label;
  void (CharacterStats::*pickup)();
  Weapon slot;
  bool CharacterStats::*owned;
  const char* text;
};
const Melee kMelee[] = {
    {"Knife", &CharacterStats::KnifePickup, Weapon::Knife, &CharacterStats::ShowKnife, "+ Knife"},
    {"Pipe", &CharacterStats::PipePickup, Weapon::Pipe, &CharacterStats::ShowPipe, "+ Pipe"},
};

class MeleePickup : public testing::TestWithParam<Melee> {};

// The first grants and selects the weapon with its text and notice; a second does nothing.
TEST_P(MeleePickup, GrantsOnceAndASecondIsIgnored) {
  const Melee& m = GetParam();
  PickupRig p;
  (p.cs().*m.pickup)();
  EXPECT_TRUE(p.cs().*m.owned);
  EXPECT_TRUE(p.pickedUp(m.slot));
  EXPECT_EQ(p.cs().TypeofWeapon, m.slot);
  auto texts = p.liveCopies("AmmoCollectedText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->getComponent<gl::Text>()->text(), m.text);
  EXPECT_EQ(texts[0]->transform().parent(), &p.canvas->transform());
  EXPECT_EQ(p.notice->text(), m.text);

  p.rig.seconds(3.1f);
  ASSERT_FALSE(p.notice->gameObject().activeSelf());
  p.cs().UpdateWeapon(0);
  (p.cs().*m.pickup)();
  EXPECT_EQ(p.cs().TypeofWeapon, Weapon::Fist);
  EXPECT_TRUE(p.liveCopies("AmmoCollectedText").empty());
  EXPECT_FALSE(p.notice->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Pickups, MeleePickup, testing::ValuesIn(kMelee),
                         [](const testing::TestParamInfo<Melee>& param) {
                           return std::string(param.param.label);
                         });

}  // namespace
}  // namespace gltest
