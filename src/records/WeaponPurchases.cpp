/*
 * Runs one store entry from its first price to the handover of what was bought. Creation copies
 * the starting price and picture from the manager and hooks up the button. A press goes through
 * BuyButtonPressed to BuyWeapon, which checks cash and stack size, raises a consumable's count,
 * charges the player and raises the price. CheckWeapon then hands over a weapon or shows the item
 * notice. Consumable counts live in DPadButtons, and cash in CharacterStats.
 */
#include "records/WeaponPurchases.h"

#include "platform/ui/NumberFormat.h"
#include "player/CharacterStats.h"
#include "player/DPadButtons.h"
#include "records/WeaponPurchasesManager.h"
#include "records/WeaponStoreManager.h"

namespace gravelock {

void WeaponPurchases::onCreated() {
  const WeaponPurchasesManager* manager = WeaponPurchasesManager::wpm.get();
  if (manager) {
    // Without a manager the cost already in the field stands, and the step below is taken from
    // that.
    cost = manager->startingCost(whichWeapon);
    if (gl::Image* picture = weapon.get())
      picture->sprite = manager->weapons[static_cast<size_t>(whichWeapon)];
  }
  if (gl::Button* button = BuyButton.get())
    button->onClick.addListener(*this, &WeaponPurchases::BuyButtonPressed);
  // Worked out once, so the price climbs in equal steps: 250 goes to 275, then 300.
  CostToadd = cost / 10.0f;
  if (gl::Text* text = CostText.get()) {
    gl::formatFloat(costLabel_, cost);
    text->setText(costLabel_);
  }
}

void WeaponPurchases::BuyButtonPressed() {
  // Weapons pass a count of 0, so the stack limit in BuyWeapon does not stop them.
  if (isConsumable(whichWeapon))
    BuyWeapon(1, heldCount());
  else
    BuyWeapon(0, 0);
}

int WeaponPurchases::heldCount() const {
  switch (whichWeapon) {
    case Weapon::Needle:
      return DPadButtons::Needles;
    case Weapon::Pills:
      return DPadButtons::Pills;
    case Weapon::Milk:
      return DPadButtons::Milk;
    case Weapon::Powder:
      return DPadButtons::Powder;
    default:
      return 0;
  }
}

bool WeaponPurchases::affordable() const {
  const CharacterStats* player = CharacterStats::CS.get();
  return player && player->Cash >= cost;
}

void WeaponPurchases::BuyWeapon(int Item, int amt) {
  CharacterStats* player = CharacterStats::CS.get();
  if (!player) return;
  WeaponPurchasesManager* manager = WeaponPurchasesManager::wpm.get();
  if (player->Cash < cost) {
    // The manager is optional: without it the purchase is still refused, just with no signal.
    if (gl::Animator* cash = manager ? manager->CashAnim.get() : nullptr)
      cash->setTrigger(kErrorTrigger);
    return;
  }
  // No feedback here: the stack is simply full.
  if (amt > kMostHeldToBuy) return;
  switch (whichWeapon) {
    case Weapon::Needle:
      DPadButtons::Needles += 1;
      break;
    case Weapon::Pills:
      DPadButtons::Pills += 1;
      break;
    case Weapon::Milk:
      DPadButtons::Milk += 1;
      break;
    case Weapon::Powder:
      DPadButtons::Powder += 1;
      break;
    default:
      break;
  }
  // The price and its step are charged and added in whole units: a step under 1 (a price below
  // 10) never raises the price.
  player->Cash -= static_cast<float>(static_cast<int>(cost));
  // At a starting price of 45 the step is 4.5, of which 4 is added, giving 49.
  cost += static_cast<float>(static_cast<int>(CostToadd));
  showCost();
  ++timesBought;
  if (manager) ++manager->purchases;
  // Comes after the charge, so the UpdateText call at its end sees the reduced cash.
  CheckWeapon(Item);
}

void WeaponPurchases::CheckWeapon(int Item) {
  CharacterStats* player = CharacterStats::CS.get();
  if (!player) return;
  switch (whichWeapon) {
    case Weapon::Knife:
      if (!player->ShowKnife) player->KnifePickup();
      // Sold once per arena.
      gameObject().setActive(false);
      break;
    case Weapon::Pipe:
      if (!player->ShowPipe) player->PipePickup();
      gameObject().setActive(false);
      break;
    case Weapon::Pistol:
      player->PistolPickup(true, false);
      break;
    case Weapon::Machinegun:
      player->MachineGunPickup(true, false);
      break;
    case Weapon::Shotgun:
      player->ShotgunPickup(true, false);
      break;
    case Weapon::Sniper:
      player->SniperPickup(true, false);
      break;
    case Weapon::Minigun:
      player->MiniGunPickup(true, false);
      break;
    // Nothing to hand over: BuyWeapon has already raised the count.
    case Weapon::Needle:
    case Weapon::Pills:
    case Weapon::Milk:
    case Weapon::Powder:
      break;
  }
  if (Item != 0)
    if (WeaponStoreManager* notices = WeaponStoreManager::WSM.get()) notices->ShowText(kItemNotice);
  player->UpdateText();
}

void WeaponPurchases::showCost() {
  if (gl::Text* text = CostText.get()) {
    // Cutting to whole units matches the amount BuyWeapon charges.
    gl::formatZeroPadded(costLabel_, static_cast<int>(cost), 1);
    text->setText(costLabel_);
  }
}

}  // namespace gravelock
