// The weapon store: prices that rise by a truncated tenth, the cash check, the consumables' cap,
// the one-off melee items, and the notice line's three seconds.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "player/DPadButtons.h"
#include "player/PlayerRig.h"
#include "player/WeaponManager.h"
#include "records/WeaponPurchases.h"
#include "records/WeaponPurchasesManager.h"
#include "records/WeaponStoreManager.h"
#include "waves/PickedUpCheck.h"

namespace gltest {
namespace {

using gravelock::CharacterStats;
using gravelock::DPadButtons;
using gravelock::WeaponPurchases;
using gravelock::WeaponPurchasesManager;
using Item = WeaponPurchases::Weapon;

// The smallest controller that has the Error trigger. It has one state and no transition is set
// up, so a fired trigger stays set and a test can read it back after the press.
std::shared_ptr<const gl::AnimatorController> cashController() {
  gl::AnimatorControllerDef def;
  def.name = "Cash";
  def.parameters = {{"Error", gl::AnimatorParameterType::Trigger, 0.0f}};
  def.states = {gl::AnimatorState{"Idle", {}, 1.0f}};
  return gl::AnimatorController::create(def);
}

// A character with its weapon slots, weapon manager and ammunition, and a store of all eleven
// items at the given starting prices, built as the level builds it: authored inactive, then
// shown, the managers first.
struct StoreRig {
  PlayerRig rig;
  WeaponPurchasesManager* manager = nullptr;
  gl::Animator* cash = nullptr;
  gl::Text* notice = nullptr;
  gl::Text* cashText = nullptr;
  gl::GameObject* window = nullptr;
  std::array<WeaponPurchases*, WeaponPurchases::kItemCount> items{};

  // Weapons are added first because the loop below needs the slot objects, and the weapon manager
  // and ammunition follow once the slots carry their pickup marks.
  explicit StoreRig(const std::array<float, WeaponPurchases::kItemCount>& prices) {
    rig.addWeapons();
    const gl::Transform& holder = rig.cs->AimingGO->transform().child(0);
    // Only slot 0, the fists, begins as picked up, so a test starts out owning no store weapon.
    for (int k = 0; k < CharacterStats::kWeaponCount; ++k)
      holder.child(k).gameObject().addComponent<gravelock::PickedUpCheck>().pickedUp = k == 0;
    rig.body->addComponent<gravelock::WeaponManager>();
    rig.body->addComponent<gravelock::AmmoScript>();
    cashText = &rig.child("CashText").addComponent<gl::Text>();
    rig.cs->CashText = *cashText;

    gl::World& w = rig.world();
    gl::GameObject& root = w.createObject("WeaponStore");
    // Kept inactive while it is filled in, so that the components do not begin running before
    // their prices and references are set.
    root.setActive(false);
    manager = &root.addComponent<WeaponPurchasesManager>();
    // The order must match the values of the Weapon enum, because prices are indexed by item.
    // Swapping two entries would give each item the other's price.
    float* fields[] = {&manager->knifeCost,      &manager->pipeCost,    &manager->pistolCost,
                       &manager->machinegunCost, &manager->shotgunCost, &manager->sniperCost,
                       &manager->minigunCost,    &manager->needleCost,  &manager->pillsCost,
                       &manager->milkCost,       &manager->powderCost};
    for (size_t k = 0; k < prices.size(); ++k)
      *fields[k] = prices[k];
    gl::GameObject& cashDisplay = w.createObject("Cash");
    cashDisplay.transform().setParent(&root.transform(), false);
    cash = &cashDisplay.addComponent<gl::Animator>(cashController());
    manager->CashAnim = *cash;
    gl::GameObject& line = w.createObject("StoreNotice");
    line.transform().setParent(&root.transform(), false);
    notice = &line.addComponent<gl::Text>();
    // Hidden in its own right, so showing the store root later does not bring up an empty notice.
    line.setActive(false);
    root.addComponent<gravelock::WeaponStoreManager>().ShopText = *notice;

    window = &w.createObject("WeaponStoreGO");
    window->setActive(false);
    // The loop index serves as the item's kind, its place in items and the number in its card's
    // name, which is what lets item() find a card by its enum value.
    for (int k = 0; k < WeaponPurchases::kItemCount; ++k) {
      gl::GameObject& card = w.createObject("Item" + std::to_string(k));
      card.transform().setParent(&window->transform(), false);
      gl::GameObject& price = w.createObject("CostText");
      price.transform().setParent(&card.transform(), false);
      auto& item = card.addComponent<WeaponPurchases>();
      item.whichWeapon = static_cast<Item>(k);
      item.BuyButton = card.addComponent<gl::Button>();
      item.CostText = price.addComponent<gl::Text>();
      item.weapon = card.addComponent<gl::Image>();
      items[static_cast<size_t>(k)] = &item;
    }
    // The character comes up first, then the managers holding the prices, then the window whose
    // items show them. The single step gives the newly shown components a chance to run before a
    // test presses anything.
    rig.start();
    root.setActive(true);
    window->setActive(true);
    rig.steps(1);
  }

  CharacterStats& cs() { return *rig.cs; }
  WeaponPurchases& item(Item i) { return *items[static_cast<size_t>(i)]; }
  // Goes through the button, so a test also covers the link from the button to the purchase.
  void press(Item i) { item(i).BuyButton->press(); }
};

// Prices one item as asked and the others at 50, so the item under test is the one that matters.
std::array<float, WeaponPurchases::kItemCount> pricesWith(Item item, float price) {
  std::array<float, WeaponPurchases::kItemCount> prices{};
  prices.fill(50.0f);
  prices[static_cast<size_t>(item)] = price;
  return prices;
}

// Returns a reference to the static counter, so a test can both set the stock and read it. Call it
// for consumables only: any item not named here falls through to the powder count.
int& held(Item item) {
  switch (item) {
    case Item::Needle:
      return DPadButtons::Needles;
    case Item::Pills:
      return DPadButtons::Pills;
    case Item::Milk:
      return DPadButtons::Milk;
    default:
      return DPadButtons::Powder;
  }
}

// One purchase with its expected outcome. The price rises by a tenth of itself, cut to a whole
// number: powder at 35 adds 3 and shows 38. Milk at 25.5 charges 25, adds 2 and shows 27.
struct Purchase {
  const char* label;
  Item item;
  float price;
  float cash;
  int heldBefore;  // consumables only
  float cashAfter;
  // Compared as text, because it is what the price label shows.
  const char* priceAfter;
  int heldAfter;
  bool sold;
};

// clang-format off
const Purchase kPurchases[] = {
  // label                  item           price  cash  held  cash after  price after  held  sold
  {"CashEqualToCost",       Item::Pistol,  100,   100,  0,      0,        "110",       0,    true},
  {"OneShort",              Item::Pistol,  100,    99,  0,     99,        "100",       0,    false},
  {"ThreeNeedlesMakeFour",  Item::Needle,   30,   100,  3,     70,        "33",        4,    true},
  {"FourNeedlesAreTheMost", Item::Needle,   30,   100,  4,    100,        "30",        4,    false},
  {"FirstPowder",           Item::Powder,   35,    40,  0,      5,        "38",        1,    true},
  {"ChargedWholeUnits",     Item::Milk,   25.5f,  100,  0,     75,        "27",        1,    true},
};
// clang-format on

class StorePurchase : public testing::TestWithParam<Purchase> {};

TEST_P(StorePurchase, ChargesTheTruncatedPriceOrRefuses) {
  const Purchase& p = GetParam();
  StoreRig store(pricesWith(p.item, p.price));
  const bool consumable = WeaponPurchases::isConsumable(p.item);
  // Weapons have no stock counter, so heldBefore and heldAfter mean nothing in their rows.
  if (consumable) held(p.item) = p.heldBefore;
  store.cs().Cash = p.cash;

  store.press(p.item);
  EXPECT_FLOAT_EQ(store.cs().Cash, p.cashAfter);
  EXPECT_EQ(store.item(p.item).CostText->text(), p.priceAfter);
  if (consumable) {
    EXPECT_EQ(held(p.item), p.heldAfter);
  }
  if (p.item == Item::Pistol) {
    EXPECT_EQ(store.cs().ShowPistol, p.sold);
  }
  // The item and the manager each keep a count, and a refused press must move neither.
  EXPECT_EQ(store.item(p.item).timesBought, p.sold ? 1 : 0);
  EXPECT_EQ(store.manager->purchases, p.sold ? 1 : 0);
  // Only a purchase the player cannot pay flags the cash; a full stack is ignored silently.
  EXPECT_EQ(store.cash->getBool("Error"), p.cash < p.price);
  if (p.sold) {
    // The cash label shows whole units, and it is compared only after a sale.
    EXPECT_EQ(store.cashText->text(), std::to_string(static_cast<int>(p.cashAfter)));
  }
}

INSTANTIATE_TEST_SUITE_P(Store, StorePurchase, testing::ValuesIn(kPurchases),
                         [](const testing::TestParamInfo<Purchase>& param) {
                           return std::string(param.param.label);
                         });

// Three purchases in a row: what each one charges, and the price shown after the third. The step
// comes from the starting price and does not compound, so 100 goes to 110 and then 120, not 121.
// For 25 the tenth, 2.5, is cut to 2; for 5 it is cut to 0, so the price stays put.
struct PriceSteps {
  const char* label;
  float start;
  std::array<float, 3> charged;
  const char* shownAfter;
};
const PriceSteps kSteps[] = {
    {"Hundred", 100, {100, 110, 120}, "130"},
    {"TwentyFive", 25, {25, 27, 29}, "31"},
    {"FiveNeverRises", 5, {5, 5, 5}, "5"},
};

class StorePriceSteps : public testing::TestWithParam<PriceSteps> {};

TEST_P(StorePriceSteps, EachPurchaseAddsATruncatedTenthOfTheStartingPrice) {
  const PriceSteps& s = GetParam();
  StoreRig store(pricesWith(Item::Shotgun, s.start));
  // Enough cash that none of the three presses can be refused.
  store.cs().Cash = 10000;
  for (float expected : s.charged) {
    // Measuring the drop at each press checks the amount charged and not just the label.
    const float before = store.cs().Cash;
    store.press(Item::Shotgun);
    EXPECT_FLOAT_EQ(before - store.cs().Cash, expected);
  }
  EXPECT_EQ(store.item(Item::Shotgun).CostText->text(), s.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(Store, StorePriceSteps, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<PriceSteps>& param) {
                           return std::string(param.param.label);
                         });

TEST(Store, AStartingPriceShowsWithoutDecimals) {
  StoreRig store(pricesWith(Item::Sniper, 100));
  EXPECT_EQ(store.item(Item::Sniper).CostText->text(), "100");
  // The amount to add is worked out when the store opens, before any purchase.
  EXPECT_FLOAT_EQ(store.item(Item::Sniper).CostToadd, 10.0f);
}

// The knife is sold once: it leaves the store. Bought again (a press before it goes), the price
// is charged but no second knife comes, so no second notice and no change of weapon.
TEST(Store, AKnifeBoughtTwiceIsChargedTwiceButGrantedOnce) {
  StoreRig store(pricesWith(Item::Knife, 40));
  store.cs().Cash = 200;
  // Leaves 160 of 200 and raises the price by 4, to 44.
  store.press(Item::Knife);
  EXPECT_FLOAT_EQ(store.cs().Cash, 160);
  EXPECT_TRUE(store.cs().ShowKnife);
  // Buying the knife also puts it in the player's hand.
  EXPECT_EQ(store.cs().TypeofWeapon, CharacterStats::Weapon::Knife);
  EXPECT_FALSE(store.item(Item::Knife).gameObject().activeSelf()) << "sold once per arena";
  EXPECT_EQ(store.notice->text(), "+ Knife");

  // Waits out the first notice, so one standing later could only come from the second purchase.
  store.rig.seconds(3.1f);
  ASSERT_FALSE(store.notice->gameObject().activeSelf());
  // Back to the fists, so that a second grant would show as a change of weapon.
  store.cs().UpdateWeapon(0);
  // Called directly because the card, which also carries the button, is no longer active. It
  // charges 44, and 160 becomes 116.
  store.item(Item::Knife).BuyWeapon(0, 0);
  EXPECT_FLOAT_EQ(store.cs().Cash, 116) << "charged again, at the risen price";
  EXPECT_EQ(store.cs().TypeofWeapon, CharacterStats::Weapon::Fist);
  EXPECT_FALSE(store.notice->gameObject().activeSelf());
}

TEST(Store, APipeTheFloorGaveIsChargedAndLeavesTheStore) {
  StoreRig store(pricesWith(Item::Pipe, 25));
  // The pipe is already owned when the store sells it, and the fists are chosen again so that a
  // grant would be noticed. The purchase takes 25 of the 30 and changes nothing in hand.
  store.cs().PipePickup();
  store.cs().UpdateWeapon(0);
  store.cs().Cash = 30;
  store.press(Item::Pipe);
  EXPECT_FLOAT_EQ(store.cs().Cash, 5);
  EXPECT_FALSE(store.item(Item::Pipe).gameObject().activeSelf());
  EXPECT_EQ(store.cs().TypeofWeapon, CharacterStats::Weapon::Fist);
}

// Consumables share one general notice, where a weapon's notice gives its name.
TEST(Store, AConsumableBringsTheItemNotice) {
  StoreRig store(pricesWith(Item::Pills, 30));
  store.cs().Cash = 30;
  store.press(Item::Pills);
  EXPECT_TRUE(store.notice->gameObject().activeSelf());
  EXPECT_EQ(store.notice->text(), "+ Item");
}

// The notice's routine is the store manager's, not the window's: closing the store does not
// leave the notice standing.
TEST(StoreNotice, ClearsAfterThreeSecondsEvenWhenTheStoreClosesMeanwhile) {
  StoreRig store(pricesWith(Item::Pistol, 60));
  store.cs().Cash = 60;
  store.press(Item::Pistol);
  EXPECT_EQ(store.notice->text(), "+ Pistol");
  store.rig.seconds(1.0f);
  store.window->setActive(false);
  // 2.9 s after the purchase the notice must still stand, even with the window closed at one
  // second. The next 0.2 s take it past three.
  store.rig.seconds(1.9f);
  EXPECT_TRUE(store.notice->gameObject().activeSelf());
  EXPECT_EQ(store.notice->text(), "+ Pistol");
  store.rig.seconds(0.2f);
  EXPECT_FALSE(store.notice->gameObject().activeSelf());
  EXPECT_EQ(store.notice->text(), "");
}

// Each call runs on its own: the earlier one's end hides the later text.
TEST(StoreNotice, TheEarlierOfTwoNoticesEndsTheLaterOne) {
  StoreRig store(pricesWith(Item::Pistol, 60));
  // The static instance is set once the store has come up, so the rig must be built before this
  // line.
  gravelock::WeaponStoreManager& notices = *gravelock::WeaponStoreManager::WSM;
  notices.ShowText("+ Pistol Ammo");
  store.rig.seconds(1.5f);
  notices.ShowText("+ Shotgun Ammo");
  // 2.9 s after the first call and 1.4 s after the second, so neither has ended yet.
  store.rig.seconds(1.4f);
  EXPECT_TRUE(store.notice->gameObject().activeSelf());
  EXPECT_EQ(store.notice->text(), "+ Shotgun Ammo");
  store.rig.seconds(0.2f);
  EXPECT_FALSE(store.notice->gameObject().activeSelf()) << "the first call's three seconds";
  EXPECT_EQ(store.notice->text(), "");
  notices.ShowText("+ Sniper Ammo");
  // The third notice came at 3.1 s and would last until 6.1 s by itself. The clock now stands at
  // 4.6 s, past the end of the second call, which has hidden it early.
  store.rig.seconds(1.5f);
  EXPECT_FALSE(store.notice->gameObject().activeSelf()) << "the second call's end, at 4.5 s";
  EXPECT_EQ(store.notice->text(), "");
}

}  // namespace
}  // namespace gltest
