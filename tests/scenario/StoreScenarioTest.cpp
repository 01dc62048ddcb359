// The weapon store in the arena a player sees: after wave 1 the player walks the grid with the
// arrows and buys a pistol with "Submit", buys it again with a click (now ammunition), a needle
// with a tap, is refused the minigun, and leaves; the notice of the last purchase clears on time
// though the store has closed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/arena/ArenaScene.h"
#include "content/arena/ArenaWiring.h"
#include "content/arena/ArenaWorld.h"
#include "content/arena/WaveScreens.h"
#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "player/CoinController.h"
#include "player/DPadButtons.h"
#include "records/WeaponPurchases.h"
#include "records/WeaponPurchasesManager.h"
#include "records/WeaponStoreManager.h"
#include "scenario/ScreenArena.h"
#include "waves/WaveManager.h"

namespace gltest {
namespace {

using gravelock::CharacterStats;
using gravelock::WaveManager;
using Item = gravelock::WeaponPurchases::Weapon;

struct StoreVisit : ScreenArena {
  CharacterStats& player() { return *CharacterStats::CS; }

  // Clears wave 1 and waits for the store, and for the last coin to fly in.
  void openStore() {
    clearWave();
    ASSERT_GT(runUntil([&] { return director().WeaponStoreGO->activeInHierarchy(); }, 3 * 60), 0);
    std::vector<gravelock::CoinController*> coins;
    ASSERT_GT(runUntil(
                  [&] {
                    coins.clear();
                    a.world.findObjectsOfType(coins);
                    return coins.empty();
                  },
                  10 * 60),
              0);
  }

  const gl::GameObject& control(const char* name) {
    const gl::GameObject* o = a.world.find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  const gl::GameObject& card(Item item) {
    return control(gravelock::arena::kStoreItemButtons[static_cast<size_t>(item)]);
  }
  gravelock::WeaponPurchases& purchases(Item item) {
    return *card(item).getComponent<gravelock::WeaponPurchases>();
  }
  gl::Vec2 centre(const gl::GameObject& o) {
    return o.getComponent<gl::UiRect>()->screenRect().center();
  }

  // One arrow press towards the control, until it is selected.
  bool navigateTo(const gl::GameObject& target) {
    for (int i = 0; i < 20 && ui.selectedObject() != &target; ++i) {
      const gl::GameObject* from = ui.selectedObject();
      if (!from) return false;
      const gl::Vec2 d = centre(target) - centre(*from);
      const bool across = std::abs(d.x) >= std::abs(d.y);
      const gl::InputAxis axis = across ? gl::InputAxis::Horizontal : gl::InputAxis::Vertical;
      const float value = across ? (d.x > 0 ? 1.0f : -1.0f) : (d.y > 0 ? -1.0f : 1.0f);
      input.injectAxis(axis, value);
      a.frames(1);
      input.injectAxis(axis, 0.0f);
      a.frames(1);
    }
    return ui.selectedObject() == &target;
  }

  void submit() {
    input.inject(gl::InputButton::Submit, true);
    a.frames(1);
    input.inject(gl::InputButton::Submit, false);
    a.frames(1);
  }
  void click(const gl::GameObject& o) {
    const gl::Vec2 at = centre(o);
    input.injectPointer(at, true);
    a.frames(1);
    input.injectPointer(at, false);
    a.frames(1);
  }
  void touch(const gl::GameObject& o) {
    const gl::Vec2 at = centre(o);
    input.injectTouch(1, at, true);
    a.frames(1);
    input.injectTouch(1, at, false);
    a.frames(1);
  }

  // Hidden between notices, so found through its manager rather than by name.
  const gl::Text& notice() { return *gravelock::WeaponStoreManager::WSM->ShopText; }
  bool noticeShows(const char* text) {
    const gl::Text& line = notice();
    return line.gameObject().activeInHierarchy() && line.text() == text;
  }
};

TEST(StoreScenario, ThePlayerBuysAPistolBySubmitAndByClickAndLeaves) {
  StoreVisit visit;
  visit.openStore();
  CharacterStats& player = visit.player();
  auto* ammo = player.gameObject().getComponent<gravelock::AmmoScript>();
  ASSERT_NE(ammo, nullptr);
  EXPECT_EQ(visit.ui.selectedObject(), &visit.card(Item::Knife)) << "the first item";
  const float pistol = visit.purchases(Item::Pistol).cost;
  EXPECT_EQ(pistol, gameAssets()->content.level.weaponPurchasesManager.pistolCost)
      << "the level's starting price";
  player.Cash = 2.0f * pistol + 40.0f;
  const float cash = player.Cash;

  // Keyboard: the arrows walk to the pistol, "Submit" buys it and puts it in hand.
  ASSERT_TRUE(visit.navigateTo(visit.card(Item::Pistol)));
  visit.submit();
  EXPECT_FLOAT_EQ(player.Cash, cash - pistol);
  EXPECT_TRUE(player.ShowPistol);
  EXPECT_EQ(player.TypeofWeapon, CharacterStats::Weapon::Pistol);
  EXPECT_TRUE(visit.noticeShows("+ Pistol"));
  EXPECT_EQ(player.CashText->text(), std::to_string(static_cast<int>(player.Cash)));
  const int risen = static_cast<int>(pistol + static_cast<float>(static_cast<int>(pistol / 10)));
  EXPECT_EQ(visit.purchases(Item::Pistol).CostText->text(), std::to_string(risen));

  // Mouse: a click on the same card buys again, now the pistol's ammunition.
  const int reserve = ammo->PistolMaxAmmo;
  visit.click(visit.card(Item::Pistol));
  EXPECT_FLOAT_EQ(player.Cash, cash - pistol - static_cast<float>(risen));
  EXPECT_EQ(ammo->PistolMaxAmmo, reserve + 150);
  EXPECT_TRUE(visit.noticeShows("+ Pistol Ammo"));
  EXPECT_EQ(gravelock::WeaponPurchasesManager::wpm->purchases, 2);

  // Touch: a needle.
  const int needles = gravelock::DPadButtons::Needles;
  const float beforeNeedle = player.Cash;
  visit.touch(visit.card(Item::Needle));
  EXPECT_EQ(gravelock::DPadButtons::Needles, needles + 1);
  EXPECT_FLOAT_EQ(player.Cash, beforeNeedle - gravelock::WeaponPurchasesManager::wpm->needleCost);
  EXPECT_TRUE(visit.noticeShows("+ Item"));

  // Too dear: refused, and the cash display shakes red.
  const float left = player.Cash;
  ASSERT_LT(left, visit.purchases(Item::Minigun).cost);
  visit.click(visit.card(Item::Minigun));
  EXPECT_FLOAT_EQ(player.Cash, left);
  EXPECT_FALSE(player.ShowMinigun);
  EXPECT_TRUE(gravelock::WeaponPurchasesManager::wpm->CashAnim->isInState("Error"));

  // The look of it, with the notice of the last purchase under the window.
  {
    gl::RenderService render(gl::RenderBackend::createSoftware(1920, 1080));
    render.addPass(visit.ui);
    visit.a.world.addService(render);
    const char* dir = std::getenv("GL_SCREENSHOT_DIR");
    const std::filesystem::path path =
        std::filesystem::path(dir ? dir : testing::TempDir()) / "store_purchase.png";
    render.requestScreenshot(path.string());
    visit.a.frames(1);
    visit.a.world.removeService(render);
    render.removePass(visit.ui);
    EXPECT_TRUE(render.screenshotSaved());
  }

  // Leaving: the close control begins wave 2; the notice still goes after its three seconds.
  visit.click(visit.control(gravelock::arena::kStoreCloseButton));
  visit.a.frames(1);
  EXPECT_FALSE(visit.director().WeaponStoreGO->activeInHierarchy());
  EXPECT_FALSE(visit.input.overlayOpen());
  EXPECT_EQ(visit.director().CurrentWave, 2);
  EXPECT_GT(
      visit.runUntil([&] { return !visit.notice().gameObject().activeInHierarchy(); }, 4 * 60), 0);
  EXPECT_EQ(visit.notice().text(), "");
}

TEST(StoreScenario, CancelLeavesTheStoreLikeItsCloseControl) {
  StoreVisit visit;
  visit.openStore();
  visit.input.inject(gl::InputButton::Cancel, true);
  visit.a.frames(1);
  visit.input.inject(gl::InputButton::Cancel, false);
  visit.a.frames(2);
  EXPECT_FALSE(visit.director().WeaponStoreGO->activeInHierarchy());
  EXPECT_FALSE(visit.input.overlayOpen());
  EXPECT_EQ(visit.director().CurrentWave, 2);
}

}  // namespace
}  // namespace gltest
