// WeaponPurchases: one item of the weapon store — its price, which rises by a tenth of the
// starting price with every purchase, its buy button, price text and picture.
#pragma once

#include <string>

#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gravelock {

class WeaponPurchases : public gl::Component {
  GL_COMPONENT(WeaponPurchases)

  // The store's own order of what it sells; the player's weapon kinds are another list.
  enum class Weapon {
    Knife = 0,
    Pipe = 1,
    Pistol = 2,
    Machinegun = 3,
    Shotgun = 4,
    Sniper = 5,
    Minigun = 6,
    Needle = 7,
    Pills = 8,
    Milk = 9,
    Powder = 10
  };
  static constexpr int kItemCount = 11;
  static bool isConsumable(Weapon w) { return w >= Weapon::Needle; }
  // A consumable is sold while the player holds at most this many of it.
  static constexpr int kMostHeldToBuy = 3;

  float cost = 0.0f;
  float CostToadd = 0.0f;
  Weapon whichWeapon = Weapon::Knife;
  gl::Ref<gl::Button> BuyButton;
  gl::Ref<gl::Text> CostText;
  gl::Ref<gl::Image> weapon;
  // How many times this item has sold in this arena.
  int timesBought = 0;

  // Item 0 for the weapons, 1 for a consumable with amt the player's count of it.
  void BuyWeapon(int Item, int amt);
  void CheckWeapon(int Item);
  // What the buy button runs: BuyWeapon with this item's arguments.
  void BuyButtonPressed();
  // The player's count of this consumable; 0 for the weapons.
  int heldCount() const;
  bool affordable() const;

  static constexpr const char* kItemNotice = "+ Item";
  // The cash display's trigger when the player cannot pay.
  static constexpr const char* kErrorTrigger = "Error";

 protected:
  // Prices are set as the item comes to exist, when the store first shows, so that a click in
  // the store's first frame already pays the right price.
  void onCreated() override;

 private:
  // The price as whole digits, formatted into storage the text reuses.
  void showCost();
  std::string costLabel_;
};

}  // namespace gravelock
