// CharacterStats and its pickups: a weapon from the floor or the store is granted and selected,
// or, when already owned, turns into ammunition with a floating "+N", an icon and a notice.
#include <array>
#include <charconv>
#include <string_view>

#include "core/ObjectPool.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "player/WeaponManager.h"
#include "records/WeaponStoreManager.h"
#include "waves/PickedUpCheck.h"

namespace gravelock {
namespace {

using Weapon = CharacterStats::Weapon;

// One firearm's pickup: where the shots go and what the player is told.
struct FirearmPickupRow {
  Weapon slot;
  int clipPurchased;  // shots put in the clip by a purchase
  int clipFrom;       // a floor pickup puts a random number from here
  int clipTo;         // to here (both included)
  int reserveFloor;
  int reserveStore;
  int icon;  // into PickUpGUI; kNoIcon for the minigun
  std::string_view weaponText;
  std::string_view weaponNotice;
  std::string_view ammoNotice;
  bool CharacterStats::*owned;
};

constexpr int kNoIcon = -1;

// Each row: the slot; the clip shots of a purchase, then a floor pickup's random range; the
// reserve from the floor and from the store; the icon; the weapon text, the two notices.
// clang-format off
constexpr FirearmPickupRow kPistol{Weapon::Pistol,         15,  2, 14,           15, 150,              0,
    "+ Pistol", "+ Pistol", "+ Pistol Ammo", &CharacterStats::ShowPistol};
constexpr FirearmPickupRow kMachineGun{Weapon::MachineGun, 30,  5, 29,           45, 100,              3,
    "+ Assault Rifle", "+ Assault Rifle", "+ Assault Rifle Ammo", &CharacterStats::ShowMachineGun};
constexpr FirearmPickupRow kShotgun{Weapon::Shotgun,        7,  1,  6,           20,  50,              1,
    "+ Shotgun", "+ Shotgun", "+ Shotgun Ammo", &CharacterStats::ShowShotgun};
constexpr FirearmPickupRow kSniper{Weapon::Sniper,         10,  2,  9,           15,  50,              2,
    "+ Sniper Rifle", "+ Sniper", "+ Sniper Ammo", &CharacterStats::ShowSniper};
constexpr FirearmPickupRow kMinigun{Weapon::Minigun,      100, 80, 99,          100, 300,        kNoIcon,
    "+ MiniGun", "+ Minigun", "+ Minigun Ammo", &CharacterStats::ShowMinigun};
// clang-format on

// The floating text appears this far below the character, in the world; the texts that go on
// the player's canvas are moved there at once.
constexpr gl::Vec2 kTextDrop{0.0f, -6.0f};
constexpr gl::Vec2 kOnPlayerCanvas{0.0f, 15.0f};

gl::Text* textOf(gl::GameObject& o) {
  if (gl::Text* t = o.getComponent<gl::Text>()) return t;
  gl::Transform& t = o.transform();
  return t.childCount() > 0 ? t.child(0).gameObject().getComponent<gl::Text>() : nullptr;
}

// The pooled floating text; its template sends it back to the pool after its second.
gl::GameObject* spawnText(CharacterStats& c, std::string_view label) {
  gl::GameObject* original = c.AmmoCollectedText.get();
  if (!original) return nullptr;
  // Made here if the character made none, without the pool's warning.
  ObjectPool& pool = ObjectPool::instance(c.world());
  pool.CreatePool(*original);
  gl::GameObject& text = pool.Spawn(*original, c.transform().position() + kTextDrop);
  if (gl::Text* t = textOf(text)) t->setText(label);
  return &text;
}

void placeOnPlayerCanvas(CharacterStats& c, gl::GameObject* text) {
  gl::GameObject* canvas = c.PlayerCanvas.get();
  if (!text || !canvas) return;
  text->transform().setParent(&canvas->transform(), false);
  text->transform().setLocalPosition(kOnPlayerCanvas);
}

void spawnIcon(CharacterStats& c, int icon) {
  if (icon < 0 || icon >= static_cast<int>(c.PickUpGUI.size())) return;
  gl::GameObject* original = c.PickUpGUI[static_cast<size_t>(icon)].get();
  gl::GameObject* canvas = c.PlayerCanvas.get();
  if (!original || !canvas) return;
  ObjectPool& pool = ObjectPool::instance(c.world());
  pool.CreatePool(*original);
  gl::GameObject& copy = pool.Spawn(*original, c.transform().position());
  copy.transform().setParent(&canvas->transform(), true);
  copy.transform().setLocalScale({1.0f, 1.0f});
}

void notify(std::string_view notice) {
  if (WeaponStoreManager* store = WeaponStoreManager::WSM.get()) store->ShowText(notice);
}

// The slot may now be cycled to, and is selected.
void grant(CharacterStats& c, Weapon slot) {
  const auto k = static_cast<size_t>(slot);
  if (k < c.Weapons.size())
    if (gl::GameObject* weapon = c.Weapons[k].get())
      if (auto* check = weapon->getComponent<PickedUpCheck>()) check->pickedUp = true;
  if (WeaponManager* weapons = WeaponManager::WM.get())
    weapons->SetCurrentWeaponIndex(static_cast<int>(slot));
}

AmmoScript* ammoOf(CharacterStats& c) {
  if (AmmoScript* ammo = c.ammoScript.get()) return ammo;
  return c.gameObject().getComponent<AmmoScript>();
}

// Shots into the clip (the ammunition step cuts an overfull clip back to its size), then the
// reserve; returns the reserve amount.
int loadAmmo(CharacterStats& c, const FirearmPickupRow& row, int* clipLeft, int* reserve,
             bool purchased, bool pickup) {
  const int shots =
      purchased ? row.clipPurchased : c.world().random().range(row.clipFrom, row.clipTo + 1);
  const int amount = pickup ? row.reserveFloor : row.reserveStore;
  if (clipLeft) *clipLeft += shots;
  if (reserve) *reserve += amount;
  return amount;
}

void firearmPickup(CharacterStats& c, const FirearmPickupRow& row, int reserveAdded) {
  c.tempAmmoCount = reserveAdded;
  if (c.*row.owned) {
    std::array<char, 16> digits{};
    digits[0] = '+';
    const auto end = std::to_chars(digits.data() + 1, digits.data() + digits.size(), reserveAdded);
    gl::GameObject* text =
        spawnText(c, {digits.data(), static_cast<size_t>(end.ptr - digits.data())});
    // The minigun has no ammunition icon, and its text is left where it appeared, below the
    // player and off every canvas, so only the notice tells of it.
    if (row.icon != kNoIcon) {
      spawnIcon(c, row.icon);
      placeOnPlayerCanvas(c, text);
    }
    notify(row.ammoNotice);
    return;
  }
  placeOnPlayerCanvas(c, spawnText(c, row.weaponText));
  c.*row.owned = true;
  grant(c, row.slot);
  notify(row.weaponNotice);
}

void meleePickup(CharacterStats& c, bool CharacterStats::*owned, Weapon slot,
                 std::string_view text) {
  if (c.*owned) return;
  placeOnPlayerCanvas(c, spawnText(c, text));
  c.*owned = true;
  grant(c, slot);
  notify(text);
}

}  // namespace

void CharacterStats::PistolPickup(bool purchased, bool pickup) {
  AmmoScript* a = ammoOf(*this);
  firearmPickup(*this, kPistol,
                loadAmmo(*this, kPistol, a ? &a->PistolClipLeft : nullptr,
                         a ? &a->PistolMaxAmmo : nullptr, purchased, pickup));
}

void CharacterStats::MachineGunPickup(bool purchased, bool pickup) {
  AmmoScript* a = ammoOf(*this);
  firearmPickup(*this, kMachineGun,
                loadAmmo(*this, kMachineGun, a ? &a->MachineGunClipLeft : nullptr,
                         a ? &a->MachineGunMaxAmmo : nullptr, purchased, pickup));
}

void CharacterStats::ShotgunPickup(bool purchased, bool pickup) {
  AmmoScript* a = ammoOf(*this);
  firearmPickup(*this, kShotgun,
                loadAmmo(*this, kShotgun, a ? &a->ShotgunClipLeft : nullptr,
                         a ? &a->ShotgunMaxAmmo : nullptr, purchased, pickup));
}

void CharacterStats::SniperPickup(bool purchased, bool pickup) {
  AmmoScript* a = ammoOf(*this);
  firearmPickup(*this, kSniper,
                loadAmmo(*this, kSniper, a ? &a->SniperClipLeft : nullptr,
                         a ? &a->SniperMaxAmmo : nullptr, purchased, pickup));
}

void CharacterStats::MiniGunPickup(bool purchased, bool pickup) {
  AmmoScript* a = ammoOf(*this);
  firearmPickup(*this, kMinigun,
                loadAmmo(*this, kMinigun, a ? &a->MinigunClipLeft : nullptr,
                         a ? &a->MinigunMaxAmmo : nullptr, purchased, pickup));
}

void CharacterStats::KnifePickup() {
  meleePickup(*this, &CharacterStats::ShowKnife, Weapon::Knife, "+ Knife");
}

void CharacterStats::PipePickup() {
  meleePickup(*this, &CharacterStats::ShowPipe, Weapon::Pipe, "+ Pipe");
}

}  // namespace gravelock
