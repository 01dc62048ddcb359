// WeaponPurchasesManager: the arena's weapon store as a whole — the starting price of each item
// (level data), the items' pictures, the cash display that flags a purchase the player cannot
// pay, and the count of purchases made.
#pragma once

#include <array>

#include "platform/anim/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/World.h"
#include "records/WeaponPurchases.h"

namespace gravelock {

class WeaponPurchasesManager : public gl::Component {
  GL_COMPONENT(WeaponPurchasesManager)

  // The running arena's manager; set when it is created.
  static inline gl::Ref<WeaponPurchasesManager> wpm;

  // Starting prices, by item.
  float knifeCost = 0.0f;
  float pipeCost = 0.0f;
  float pistolCost = 0.0f;
  float machinegunCost = 0.0f;
  float shotgunCost = 0.0f;
  float sniperCost = 0.0f;
  float minigunCost = 0.0f;
  float needleCost = 0.0f;
  float pillsCost = 0.0f;
  float milkCost = 0.0f;
  float powderCost = 0.0f;
  // Item pictures, indexed by `WeaponPurchases::Weapon`.
  std::array<gl::Sprite, WeaponPurchases::kItemCount> weapons;
  // The director has no cash animation of its own, so the store's cash display carries it: it
  // takes the "Error" trigger when the player is short.
  gl::Ref<gl::Animator> CashAnim;
  // Successful purchases in this arena, of every item.
  int purchases = 0;

  float startingCost(WeaponPurchases::Weapon item) const;

  static void resetStatics() { wpm = {}; }

 protected:
  void onCreated() override;
};

}  // namespace gravelock
