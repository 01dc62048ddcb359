// The consumables, fury and floor pickups: the four buffs with their shared effect and cool-down,
// the keys and the d-pad, the fury bar and its zoom, and what the player's trigger collects —
// on a hand-built character, then in the arena a player sees, drawn to a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/arena/ArenaScene.h"
#include "content/arena/ArenaWorld.h"
#include "core/ObjectPool.h"
#include "core/StaticVariables.h"
#include "frontend/Tutorial.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "player/AmmoScript.h"
#include "player/CoinController.h"
#include "player/DPadButtons.h"
#include "player/FuryMode.h"
#include "player/MeleeWeapon.h"
#include "player/PlayerRig.h"
#include "player/TriggerCollisions.h"
#include "presentation/CameraAspectRatio.h"
#include "records/Stats.h"

namespace gravelock {
// Parameters print as the item's name.
void PrintTo(DPadButtons::Item item, std::ostream* os) {
  // Indexed by the enumerator's value, so the order must match that of Item. The function stands
  // in the namespace of DPadButtons so that GoogleTest finds it by argument-dependent lookup.
  static const char* const names[] = {"needle", "pills", "milk", "powder"};
  *os << names[static_cast<int>(item)];
}
}  // namespace gravelock

namespace gltest {
namespace {

using gravelock::CharacterStats;
using gravelock::DPadButtons;
using gravelock::FuryMode;
using gravelock::MeleeWeapon;
using gravelock::ObjectPool;
using gravelock::StaticVariables;
using Item = DPadButtons::Item;

constexpr Item kItems[] = {Item::Needle, Item::Pills, Item::Milk, Item::Powder};
constexpr int kPickupsLayer = 4;  // "Pickups" among the default layers
constexpr int kDefaultLayer = 0;

// These names also become the suffixes of the parameterized tests, where GoogleTest accepts only
// letters, digits and underscores and wants no name twice in a suite.
const char* nameOf(Item item) {
  switch (item) {
    case Item::Needle:
      return "needle";
    case Item::Pills:
      return "pills";
    case Item::Milk:
      return "milk";
    case Item::Powder:
      break;
  }
  return "powder";
}

// Goes through the same public methods that the on-screen buttons stand for, so one parameterized
// test can use any of the four items.
void use(DPadButtons& pad, Item item) {
  switch (item) {
    case Item::Needle:
      pad.NeedleButton();
      break;
    case Item::Pills:
      pad.PillsButtons();
      break;
    case Item::Milk:
      pad.MilkButton();
      break;
    case Item::Powder:
      pad.PowderButton();
      break;
  }
}

// Whether the item's buff is on.
bool buffOn(Item item) {
  // The needle and the powder are recognized by their multiplier having the boosted value, the
  // pills and the milk by a flag. These are statics, so no rig is needed to ask.
  switch (item) {
    case Item::Needle:
      return MeleeWeapon::DamageBoost == DPadButtons::kNeedleDamageBoost;
    case Item::Pills:
      return StaticVariables::RegenHealth;
    case Item::Milk:
      return StaticVariables::infStamina;
    case Item::Powder:
      break;
  }
  return StaticVariables::MovementMultiply == DPadButtons::kPowderMultiply;
}

// At rest both multipliers are 1, not 0, and both flags are off.
bool noBuffs() {
  return MeleeWeapon::DamageBoost == 1 && StaticVariables::MovementMultiply == 1 &&
         !StaticVariables::infStamina && !StaticVariables::RegenHealth;
}

// The character with the consumables, the pickup trigger, their HUD pieces as the level gives
// them, the pickup icons and text, and physics for floor items to touch him.
struct PadRig {
  // Wires up everything but does not call start(), so a test can still change fields before the
  // first frame. The physics world is made before the bodies and colliders are added.
  explicit PadRig(RigOptions options = {}) : rig(std::move(options)) {
    physics = std::make_unique<gl::PhysicsWorld>(rig.world());
    gl::GameObject& body = *rig.body;
    body.addComponent<gl::Rigidbody2D>().setKinematic(true);
    body.addComponent<gl::CircleCollider2D>(0.5f);
    pad = &body.addComponent<DPadButtons>();
    body.addComponent<gravelock::TriggerCollisions>();
    ammo = &body.addComponent<gravelock::AmmoScript>();
    CharacterStats& c = *rig.cs;
    c.SteroidEffect = rig.child("SteroidEffect");
    canvas = &rig.child("PlayerCanvas");
    c.PlayerCanvas = *canvas;
    gl::TemplateStore& store = rig.world().templates();
    // Ten icons fill the indices 0 to 9. The tests expect 4 to 7 when an item is used, 8 for a
    // consumable picked up and 9 for a health pack.
    for (int k = 0; k < 10; ++k)
      c.PickUpGUI.push_back(store.create("Icon" + std::to_string(k)));
    gl::GameObject& text = store.create("PickupText");
    text.addComponent<gl::Text>();
    c.AmmoCollectedText = text;

    timer = &rig.child("TimerGO");
    timer->addComponent<gl::Image>(gl::Color::hex(0x2A2E36));
    pad->TimerGO = *timer;
    // The effect bar and the four cool-down bars hang under the timer object, so they disappear
    // together when the panel is switched off.
    pad->EB = rig.widget<gl::ProgressBar>("TimerNormal", timer);
    pad->EB->maxValue = pad->NeedleTimerMax;
    for (size_t k = 0; k < 4; ++k)
      pad->CoolDownEB[k] = rig.widget<gl::ProgressBar>("TimerCoolDown", timer);
    pad->CantUse = rig.child("CantUse", nullptr, false);
    // These arrays are indexed by Item's value: needle, pills, milk, powder. The cool-down bars
    // above follow the same order.
    for (size_t k = 0; k < 4; ++k) {
      pad->BuffButtons[k] = rig.widget<gl::Button>("BuffButton");
      pad->DpadSelected[k] = rig.widget<gl::Image>("DpadSelected");
      pad->text[k] = rig.widget<gl::Text>("Count");
    }
  }

  CharacterStats& cs() { return *rig.cs; }
  gl::World& world() { return rig.world(); }

  // Builds the item as a template and not as an object in the scene, because the pool spawns
  // copies of it. The trigger collider reports the touch without pushing the player.
  gl::GameObject& floorItem(const std::string& tag, int layer = kPickupsLayer) {
    gl::GameObject& t = world().templates().create("Pickup_" + tag);
    t.setTag(tag);
    t.setLayer(layer);
    t.addComponent<gl::Rigidbody2D>().setKinematic(true);
    t.addComponent<gl::CircleCollider2D>(0.45f).setTrigger(true);
    return t;
  }
  // A copy from the pool lying on the player, and the steps for it to touch him.
  gl::GameObject& drop(gl::GameObject& original) {
    // The copy lies 0.1 from the player while the radii are 0.5 and 0.45, so the two overlap from
    // the first step. The reference stays usable after the pickup, since a collected item is
    // switched off and returned to the pool.
    gl::GameObject& item = ObjectPool::instance(world()).Spawn(original, {0.1f, 0.0f});
    rig.steps(2);
    return item;
  }
  // The copies of a template on the player's canvas.
  std::vector<gl::GameObject*> onCanvas(const std::string& name) const {
    std::vector<gl::GameObject*> out;
    // Looks at direct children and skips inactive ones, so an icon or text that has been switched
    // off no longer counts as shown.
    for (gl::Transform* child : canvas->transform().children())
      if (child->gameObject().name() == name && child->gameObject().activeInHierarchy())
        out.push_back(&child->gameObject());
    return out;
  }

  // Declared ahead of the physics world, which is built on this rig's world. Members are destroyed
  // in reverse order, so the physics goes while that world still exists.
  PlayerRig rig;
  std::unique_ptr<gl::PhysicsWorld> physics;  // leaves the world before it goes
  DPadButtons* pad = nullptr;
  gravelock::AmmoScript* ammo = nullptr;
  gl::GameObject* canvas = nullptr;
  gl::GameObject* timer = nullptr;
};

// ---- Using an item -----------------------------------------------------------------------------

TEST(Consumables, PillsRefillTenToAHundredInNinetyStepsThenStopAfterFourSeconds) {
  PadRig p;
  p.rig.start();
  ASSERT_FLOAT_EQ(p.cs().HealthStarting, 100.0f);
  DPadButtons::Pills = 1;
  p.cs().Health = 10.0f;
  p.pad->PillsButtons();
  EXPECT_FALSE(p.cs().SteroidEffect->activeSelf()) << "the hurt overlay goes at once";
  // One point a step: 89 steps bring 10 to 99, and the ninetieth reaches 100.
  p.rig.steps(89);
  EXPECT_FLOAT_EQ(p.cs().Health, 99.0f);
  p.rig.steps(1);
  EXPECT_FLOAT_EQ(p.cs().Health, 100.0f);
  EXPECT_EQ(DPadButtons::Pills, 0);

  // The 90 steps already taken are subtracted, so this ends 3.9 seconds after the use and the next
  // wait at 4.1.
  p.rig.seconds(3.9f - 90 * kStep);
  EXPECT_TRUE(StaticVariables::RegenHealth) << "still in effect at 3.9 s";
  p.rig.seconds(0.2f);
  EXPECT_FALSE(StaticVariables::RegenHealth) << "over at 4 s";
  // Health is lowered again because at 100 a regeneration still running could not be seen.
  p.cs().Health = 50.0f;
  p.rig.steps(10);
  EXPECT_FLOAT_EQ(p.cs().Health, 50.0f) << "no more regeneration";
}

// Runs once for each item as the next one wanted, pills included, to show that the cool-down is
// shared and not kept per item.
class BlockedAfterPills : public testing::TestWithParam<Item> {};

TEST_P(BlockedAfterPills, NoItemCanBeUsedUntilTwelveSecondsAfterTheUse) {
  const Item next = GetParam();
  PadRig p;
  p.rig.start();
  DPadButtons::Pills = 2;
  // Ensures one of the item to refuse, so that a refusal cannot be mistaken for an empty stack.
  // When the item is pills, the 2 set above stay.
  DPadButtons::countOf(next) = std::max(DPadButtons::countOf(next), 1);
  p.pad->PillsButtons();
  // Read after the first use. For pills that use has already brought 2 down to 1.
  const int before = DPadButtons::countOf(next);

  // The moments are a second into the four-second effect, half a second after it, and just before
  // the cool-down ends. They are times on the world's clock, so each wait is the difference from
  // the present time.
  for (float at : {1.0f, 4.5f, 11.9f}) {
    p.rig.seconds(at - p.rig.world().time().time);
    use(*p.pad, next);
    EXPECT_EQ(DPadButtons::countOf(next), before) << "refused at " << at << " s";
    EXPECT_FALSE(p.pad->ReadyForNextConsume);
  }
  // Pills last 4 seconds and the cool-down three times that, counted from the use and not from the
  // end of the effect. Twelve seconds therefore cover both.
  p.rig.seconds(12.1f - p.rig.world().time().time);
  EXPECT_TRUE(p.pad->ReadyForNextConsume);
  use(*p.pad, next);
  EXPECT_EQ(DPadButtons::countOf(next), before - 1) << "taken at 12.1 s";
  EXPECT_TRUE(buffOn(next));
}

INSTANTIATE_TEST_SUITE_P(EveryItem, BlockedAfterPills, testing::ValuesIn(kItems),
                         [](const auto& param) { return std::string(nameOf(param.param)); });

TEST(Consumables, MilkMakesDodgesFreeAndLeavesStaminaAtExactlyNinetyNine) {
  PadRig p;
  p.rig.startMoving();
  DPadButtons::Milk = 1;
  p.pad->MilkButton();
  ASSERT_TRUE(StaticVariables::infStamina);
  // The dodges are 2.2 seconds apart, longer than a dodge's own two-second cooldown, and all of
  // them fall within the milk's six seconds. A refusal could then come only from stamina.
  for (float at : {0.5f, 2.7f, 4.9f}) {
    p.rig.seconds(at - p.rig.world().time().time);
    p.cs().Dodge();
    EXPECT_TRUE(p.cs().evading) << "the dodge at " << at << " s ran";
    // Stamina is compared after one more step, and exactly: 99 is the value from which no refill
    // starts, so even a small difference would matter later.
    p.rig.steps(1);
    EXPECT_EQ(p.cs().Stamina, 99.0f) << "and cost nothing";
  }
  p.rig.seconds(6.2f - p.rig.world().time().time);
  ASSERT_FALSE(StaticVariables::infStamina);
  EXPECT_EQ(p.cs().Stamina, 99.0f);
  // Three seconds is more than the two-second wait before a refill, so one wrongly left running
  // would have moved the value by now.
  p.rig.seconds(3.0f);
  EXPECT_EQ(p.cs().Stamina, 99.0f) << "the refill stops short of 99, it does not add to it";
  p.cs().Dodge();
  EXPECT_EQ(p.cs().Stamina, 66.0f) << "after the milk a dodge costs again";
}

// The bar's length goes with the effect at 50 frames a second: 5 seconds make 250, 4 make 200 and
// 6 make 300.
struct UseCase {
  Item item;
  int usedIcon;  // PickUpGUI index
  int effectSeconds;
  int barMax;
  friend void PrintTo(const UseCase& c, std::ostream* os) { gravelock::PrintTo(c.item, os); }
};

class UsingAnItem : public testing::TestWithParam<UseCase> {};

// The timer panel through effect and cool-down: the bars count frames, the buttons grey out and
// the overlay covers them until the cool-down is over.
TEST_P(UsingAnItem, RunsTheTimerPanelThroughTheEffectAndTheCoolDown) {
  const UseCase c = GetParam();
  PadRig p;
  p.rig.start();
  EXPECT_FALSE(p.timer->activeSelf()) << "the panel shows only while it counts";
  // Two in the stack leave one after the use, so the label checked at the very end has to read 1.
  DPadButtons::countOf(c.item) = 2;
  // The counter is compared with its value before the use, so the check does not depend on where
  // it started.
  const int buffs = gravelock::Stats::Buffs;
  use(*p.pad, c.item);

  EXPECT_EQ(DPadButtons::countOf(c.item), 1);
  EXPECT_EQ(gravelock::Stats::Buffs, buffs + 1);
  EXPECT_TRUE(buffOn(c.item));
  EXPECT_EQ(p.pad->GeneralTimer, c.effectSeconds);
  EXPECT_EQ(p.onCanvas("Icon" + std::to_string(c.usedIcon)).size(), 1u) << "its used icon";
  EXPECT_TRUE(p.pad->CantUse->activeSelf());
  EXPECT_TRUE(p.timer->activeSelf());
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_FALSE(p.pad->BuffButtons[k]->interactable) << k;
    // Of the four cool-down bars, just the one at the used item's index is switched on.
    EXPECT_EQ(p.pad->CoolDownEB[k]->gameObject().activeSelf(), k == static_cast<size_t>(c.item));
  }
  gl::ProgressBar& effect = *p.pad->EB;
  gl::ProgressBar& cooling = *p.pad->CoolDownEB[static_cast<size_t>(c.item)];
  EXPECT_EQ(effect.maxValue, c.barMax);
  // The cool-down bar starts together with the effect bar and is three times as long, 750 for the
  // needle's 250. It therefore includes the effect's own time.
  EXPECT_EQ(cooling.maxValue, 3 * c.barMax);

  p.rig.steps(10);
  EXPECT_EQ(effect.current(), c.barMax - 10) << "one a frame";
  EXPECT_EQ(cooling.current(), 3 * c.barMax - 10);

  // Runs to a tenth of a second past the effect, 5.1 seconds for a needle. The effect is over but
  // the items are still locked.
  p.rig.seconds(static_cast<float>(c.effectSeconds) + 0.1f - p.rig.world().time().time);
  EXPECT_FALSE(buffOn(c.item));
  EXPECT_FALSE(p.pad->consumed);
  EXPECT_FALSE(effect.gameObject().activeSelf()) << "the effect bar goes with the effect";
  EXPECT_TRUE(cooling.gameObject().activeSelf()) << "the cool-down bar stays";
  // The panel's image is made transparent while its object stays active, because the cool-down bar
  // is its child and would vanish with it.
  EXPECT_FLOAT_EQ(p.pad->TimerGO->getComponent<gl::Image>()->color.a, 0.0f);
  EXPECT_TRUE(p.pad->CantUse->activeSelf());

  // Three times the effect and a tenth more, 15.1 seconds for a needle, which is past the end of
  // the cool-down.
  p.rig.seconds(3.0f * static_cast<float>(c.effectSeconds) + 0.1f - p.rig.world().time().time);
  EXPECT_TRUE(p.pad->ReadyForNextConsume);
  EXPECT_FALSE(p.pad->CoolDown);
  EXPECT_FALSE(p.timer->activeSelf());
  EXPECT_FALSE(p.pad->CantUse->activeSelf());
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_TRUE(p.pad->BuffButtons[k]->interactable) << k;
    EXPECT_FALSE(p.pad->CoolDownEB[k]->gameObject().activeSelf()) << k;
    EXPECT_EQ(p.pad->DpadSelected[k]->color, gl::Color::white()) << k;
  }
  EXPECT_EQ(p.pad->text[static_cast<size_t>(c.item)]->text(), "1");
}

// The second number is the icon shown when the item is used. Milk has 7 and powder 6, the reverse
// of their order in Item.
INSTANTIATE_TEST_SUITE_P(EveryItem, UsingAnItem,
                         testing::Values(UseCase{Item::Needle, 4, 5, 250},
                                         UseCase{Item::Pills, 5, 4, 200},
                                         UseCase{Item::Milk, 7, 6, 300},
                                         UseCase{Item::Powder, 6, 5, 250}),
                         [](const auto& param) { return std::string(nameOf(param.param.item)); });

// With no item in stock a use must change nothing: the pad stays ready, no buff starts and nothing
// is counted.
TEST(Consumables, AnEmptyStackDoesNothing) {
  PadRig p;
  p.rig.start();
  for (Item item : kItems) {
    use(*p.pad, item);
    EXPECT_TRUE(p.pad->ReadyForNextConsume) << nameOf(item);
    EXPECT_TRUE(noBuffs()) << nameOf(item);
  }
  EXPECT_EQ(gravelock::Stats::Buffs, 0);
}

TEST(Consumables, TheCountsAreHeldBetweenNoneAndFiveEveryFrame) {
  PadRig p;
  p.rig.start();
  // Values on both sides of the range and two that are allowed. 9 becomes 5 and -3 becomes 0,
  // while 5 and 2 are left as they are.
  DPadButtons::Needles = 9;
  DPadButtons::Pills = -3;
  DPadButtons::Milk = 5;
  DPadButtons::Powder = 2;
  p.rig.steps(1);
  EXPECT_EQ(DPadButtons::Needles, 5);
  EXPECT_EQ(DPadButtons::Pills, 0);
  EXPECT_EQ(DPadButtons::Milk, 5);
  EXPECT_EQ(DPadButtons::Powder, 2);
  // A second step gives the labels a frame that begins with the corrected counts.
  p.rig.steps(1);
  EXPECT_EQ(p.pad->text[0]->text(), "5");
  EXPECT_EQ(p.pad->text[3]->text(), "2");
}

class DeathDuringABuff : public testing::TestWithParam<Item> {};

// Death has to end the buff without stopping the routine that runs the timers. The flags and
// multipliers go back to rest within a step, while `consumed` stays set.
TEST_P(DeathDuringABuff, ClearsTheBuffFlagsOnTheNextFrame) {
  gl::LogCapture quiet;  // the game-over scene is not registered here
  PadRig p;
  p.rig.start();
  DPadButtons::countOf(GetParam()) = 1;
  use(*p.pad, GetParam());
  // A few steps first, with the buff checked afterwards, so that its absence after the death
  // cannot mean it never began.
  p.rig.steps(5);
  ASSERT_TRUE(buffOn(GetParam()));
  // Below what one step of the pills' regeneration gives back.
  p.cs().Health = -5.0f;
  p.rig.steps(1);
  ASSERT_TRUE(p.cs().Dead);
  EXPECT_TRUE(noBuffs());
  EXPECT_TRUE(p.pad->consumed) << "the routine goes on to its end";
}

INSTANTIATE_TEST_SUITE_P(EveryItem, DeathDuringABuff, testing::ValuesIn(kItems),
                         [](const auto& param) { return std::string(nameOf(param.param)); });

// ---- Bindings ---------------------------------------------------------------------------------

struct BindingCase {
  gl::InputButton button;
  Item item;
  friend void PrintTo(const BindingCase& c, std::ostream* os) { gravelock::PrintTo(c.item, os); }
};

class Bindings : public testing::TestWithParam<BindingCase> {};

// The same press is made twice, first with an overlay open and then without. The first must leave
// the count alone and the second must use the item once.
TEST_P(Bindings, TheKeyOrDPadUsesItsItemOnlyWhileNoOverlayIsOpen) {
  PadRig p({.input = true});
  p.rig.start();
  DPadButtons::countOf(GetParam().item) = 1;
  gl::Input& input = *p.rig.input;

  // The scope returned here is the token that closes this overlay again further down.
  const gl::InputScope menu = input.pushOverlay();
  input.inject(GetParam().button, true);
  p.rig.steps(2);
  // Released while the overlay is still open, so that closing it does not leave a held button that
  // could use the item.
  input.inject(GetParam().button, false);
  p.rig.steps(1);
  EXPECT_EQ(DPadButtons::countOf(GetParam().item), 1) << "the menu had the d-pad";

  input.popOverlay(menu);
  // One step between closing the overlay and the next press, so the press comes in a frame that
  // begins without the menu.
  p.rig.steps(1);
  input.inject(GetParam().button, true);
  p.rig.steps(1);
  input.inject(GetParam().button, false);
  p.rig.steps(1);
  EXPECT_EQ(DPadButtons::countOf(GetParam().item), 0);
  EXPECT_TRUE(buffOn(GetParam().item));
}

INSTANTIATE_TEST_SUITE_P(OneToFour, Bindings,
                         testing::Values(BindingCase{gl::InputButton::Consumable1, Item::Needle},
                                         BindingCase{gl::InputButton::Consumable2, Item::Pills},
                                         BindingCase{gl::InputButton::Consumable3, Item::Milk},
                                         BindingCase{gl::InputButton::Consumable4, Item::Powder}),
                         [](const auto& param) { return std::string(nameOf(param.param.item)); });

TEST(Consumables, TheTutorialRunsTheTimerOnceWithNothingUsed) {
  PadRig p;
  p.rig.start();
  gravelock::Tutorial::isTutorial = true;
  // Being in the tutorial is not enough by itself. The timer waits for AllowBuffTimer, however
  // many steps go by.
  p.rig.steps(5);
  EXPECT_TRUE(p.pad->ReadyForNextConsume) << "not before the timer is allowed";
  gravelock::Tutorial::AllowBuffTimer = true;
  p.rig.steps(1);
  EXPECT_TRUE(p.pad->consumed);
  // Integer division: 250 / 60 is 4, so this run is timed as four seconds although no item was
  // used and no buff is on.
  EXPECT_EQ(p.pad->GeneralTimer, 250 / 60) << "the bar's length in seconds";
  EXPECT_TRUE(noBuffs());
  // Thirteen seconds outlast the cool-down of three times four.
  p.rig.seconds(13.0f);
  EXPECT_TRUE(p.pad->ReadyForNextConsume);
  // Both tutorial flags are still set, so these steps would begin the timer again if it were not
  // limited to one run.
  p.rig.steps(5);
  EXPECT_TRUE(p.pad->ReadyForNextConsume) << "once";
}

// ---- Fury -------------------------------------------------------------------------------------

struct FuryRig {
  // The camera, bar and fire are wired and fury is allowed before start() runs at the end, so the
  // first frame already finds them. The camera's pixel size fixes the 16:9 shape that kAspectSize
  // depends on.
  FuryRig() {
    gl::GameObject& eye = rig.world().createObject("Main Camera");
    camera = &eye.addComponent<gl::Camera>();
    camera->setPixelSize(1920, 1080);
    eye.addComponent<gravelock::CameraAspectRatio>();
    gl::GameObject& holder = rig.world().createObject("Fury");
    fury = &holder.addComponent<FuryMode>();
    fury->cam = eye;
    gl::GameObject& bar = rig.world().createObject("FuryBar");
    fury->EB = bar.addComponent<gl::ProgressBar>();
    fury->EB->maxValue = 100;
    fire = &rig.world().createObject("Fire");
    fire->setActive(false);
    fury->Fire = *fire;
    gravelock::Tutorial::AllowFury = true;
    rig.start();
  }
  PlayerRig rig;
  gl::Camera* camera = nullptr;
  FuryMode* fury = nullptr;
  gl::GameObject* fire = nullptr;
};

constexpr float kAspectSize = 11.25f;  // 16:9
// Fury takes its own size from 6 to 5, and that ratio is applied to the size set for the screen's
// shape: 11.25 * 5 / 6 is 9.375.
constexpr float kZoomedIn = kAspectSize * 5.0f / 6.0f;

// `starts` tells whether the press begins the fury and `logs` whether it leaves the message about
// the bar.
struct PressCase {
  const char* name;
  bool allowed;
  int bar;
  bool starts;
  bool logs;
  friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
};

class FuryPress : public testing::TestWithParam<PressCase> {};

TEST_P(FuryPress, StartsOnlyWithAFullBarAndTheTutorialsLeave) {
  const PressCase c = GetParam();
  FuryRig f;
  gravelock::Tutorial::AllowFury = c.allowed;
  f.fury->EB->setCurrent(c.bar);
  // Opened just before the press, so messages from building the rig are not counted.
  gl::LogCapture log;
  f.fury->FuryButton();
  EXPECT_EQ(FuryMode::FuryActivated, c.starts);
  EXPECT_EQ(log.count("Fury Bar not filled!"), c.logs ? 1 : 0);
  // Thirty steps give a fury begun by mistake time to show in the fire, the bar and the camera.
  f.rig.steps(30);
  EXPECT_EQ(f.fire->activeSelf(), c.starts);
  if (!c.starts) {
    EXPECT_EQ(f.fury->EB->current(), c.bar) << "nothing else happens";
    EXPECT_FLOAT_EQ(f.camera->orthographicSize(), kAspectSize);
  }
}

// 99 is refused with a message, as the bar must be completely full. Without the tutorial's leave
// even a full bar does nothing, and no message is written.
INSTANTIATE_TEST_SUITE_P(Cases, FuryPress,
                         testing::Values(PressCase{"NinetyNine", true, 99, false, true},
                                         PressCase{"Full", true, 100, true, false},
                                         PressCase{"NotInTheTutorialYet", false, 100, false,
                                                   false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Fury, DrainsOverAHundredFramesWhileTheCameraClosesInAndThenEasesBack) {
  FuryRig f;
  f.fury->EB->setCurrent(100);
  f.fury->FuryButton();
  float smallest = kAspectSize;
  int frames = 0;
  // The limit of 500 frames ends the loop if the fury does not, and the count checked below then
  // fails.
  while (FuryMode::FuryActivated && frames < 500) {
    f.rig.steps(1);
    ++frames;
    smallest = std::min(smallest, f.camera->orthographicSize());
    // Checked on each frame, so that a zoom passing its target and coming back would be noticed.
    EXPECT_GE(f.camera->orthographicSize(), kZoomedIn - 1e-4f);
  }
  // A bar of 100 loses one a frame, which makes the fury exactly 100 frames long.
  EXPECT_EQ(frames, 100);
  EXPECT_EQ(f.fury->EB->current(), 0);
  EXPECT_NEAR(smallest, kZoomedIn, 1e-4f) << "size 5 of 6 on the aspect's size";
  EXPECT_FALSE(f.fire->activeSelf());
  EXPECT_FALSE(f.fury->zoomIn);

  // Out at 2 a second: from 5 back to 6 takes half a second.
  f.rig.seconds(0.25f);
  // After a quarter of a second the size is halfway, 5.5 of 6, or about 10.31. The bounds are
  // 9.875 and 10.75, so a camera that jumped or did not move would fail.
  EXPECT_GT(f.camera->orthographicSize(), kZoomedIn + 0.5f);
  EXPECT_LT(f.camera->orthographicSize(), kAspectSize - 0.5f);
  // 0.55 seconds in all, a little more than the half second the way back takes.
  f.rig.seconds(0.3f);
  EXPECT_FLOAT_EQ(f.camera->orthographicSize(), kAspectSize);
  f.rig.steps(20);
  EXPECT_FLOAT_EQ(f.camera->orthographicSize(), kAspectSize) << "and stays";
}

// Sets up a full bar but leaves the camera and the fire unset. The test is just that the key leads
// to the same start as the button.
TEST(Fury, TheFuryKeyPressesTheButton) {
  PlayerRig rig({.input = true});
  gl::GameObject& holder = rig.world().createObject("Fury");
  FuryMode& fury = holder.addComponent<FuryMode>();
  fury.EB = rig.world().createObject("FuryBar").addComponent<gl::ProgressBar>();
  fury.EB->maxValue = 100;
  fury.EB->setCurrent(100);
  gravelock::Tutorial::AllowFury = true;
  rig.start();
  rig.input->inject(gl::InputButton::Fury, true);
  rig.steps(1);
  EXPECT_TRUE(FuryMode::FuryActivated);
}

// ---- Floor pickups ------------------------------------------------------------------------------

struct StackCase {
  const char* tag;
  Item item;
  // The stack before the touch and after it. Equal numbers mean a full stack, where the item goes
  // but nothing is added.
  int before, after;
  friend void PrintTo(const StackCase& c, std::ostream* os) {
    *os << c.tag << " from " << c.before;
  }
};

class ConsumablePickup : public testing::TestWithParam<StackCase> {};

TEST_P(ConsumablePickup, AddsOneUpToFiveAndGoesBackToThePoolEitherWay) {
  const StackCase c = GetParam();
  PadRig p;
  p.rig.start();
  gl::GameObject& original = p.floorItem(c.tag);
  DPadButtons::countOf(c.item) = c.before;
  gl::GameObject& item = p.drop(original);
  EXPECT_EQ(DPadButtons::countOf(c.item), c.after);
  EXPECT_FALSE(item.activeInHierarchy());
  // One copy waiting in the pool shows that the item was handed back and not merely switched off.
  EXPECT_EQ(ObjectPool::instance(p.world()).Count(original), 1) << "parked for the next drop";
  const auto texts = p.onCanvas("PickupText");
  const bool added = c.after > c.before;
  // An assertion, because the text is read through texts[0] below. A full stack shows neither the
  // text nor the icon.
  ASSERT_EQ(texts.size(), added ? 1u : 0u);
  EXPECT_EQ(p.onCanvas("Icon8").size(), added ? 1u : 0u);
  if (added) {
    EXPECT_EQ(texts[0]->getComponent<gl::Text>()->text(), "+1");
    EXPECT_EQ(texts[0]->transform().localPosition(), (gl::Vec2{0.0f, 15.0f}));
  }
}

// The needle comes twice, at the limit and one below it. The starting count is part of the test's
// name because the tag alone would not be unique.
INSTANTIATE_TEST_SUITE_P(
    Stacks, ConsumablePickup,
    testing::Values(StackCase{"Needle", Item::Needle, 5, 5},
                    StackCase{"Needle", Item::Needle, 4, 5}, StackCase{"Pills", Item::Pills, 0, 1},
                    StackCase{"Milk", Item::Milk, 5, 5}, StackCase{"Powder", Item::Powder, 2, 3}),
    [](const auto& param) {
      return std::string(param.param.tag) + "From" + std::to_string(param.param.before);
    });

// `shown` tells whether the pickup text and icon appear. It also means that the hurt overlay goes
// away, so that check uses the opposite value.
struct HealthCase {
  const char* name;
  float before;
  float after;
  bool shown;
  friend void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }
};

class HealthPackPickup : public testing::TestWithParam<HealthCase> {};

TEST_P(HealthPackPickup, HealsToTheMaximumOrIsUsedUpWithNoEffect) {
  const HealthCase c = GetParam();
  PadRig p;
  p.rig.start();
  p.cs().Health = c.before;
  gl::GameObject& original = p.floorItem("HealthPack");
  gl::GameObject& item = p.drop(original);
  EXPECT_FLOAT_EQ(p.cs().Health, c.after);
  EXPECT_FALSE(item.activeInHierarchy()) << "gone either way";
  EXPECT_EQ(p.onCanvas("PickupText").size(), c.shown ? 1u : 0u);
  EXPECT_EQ(p.onCanvas("Icon9").size(), c.shown ? 1u : 0u);
  EXPECT_EQ(p.cs().SteroidEffect->activeSelf(), !c.shown) << "healing hides the hurt overlay";
}

// At full health the pack is used up with nothing to show for it. From 12.5 a single pack heals
// right up to 100, not by a fixed amount.
INSTANTIATE_TEST_SUITE_P(Cases, HealthPackPickup,
                         testing::Values(HealthCase{"AtFullHealth", 100.0f, 100.0f, false},
                                         HealthCase{"Hurt", 12.5f, 100.0f, true}),
                         [](const auto& param) { return std::string(param.param.name); });

struct AmmoCase {
  const char* tag;
  // A pointer to member, so that one test body can read whichever reserve the box is meant to
  // fill.
  int gravelock::AmmoScript::*reserve;
  int upTo;
  friend void PrintTo(const AmmoCase& c, std::ostream* os) { *os << c.tag; }
};

class AmmoPickup : public testing::TestWithParam<AmmoCase> {};

TEST_P(AmmoPickup, AddsFiveUpToButNotIncludingItsBoundAndSaysHowMany) {
  const AmmoCase c = GetParam();
  // A fixed seed makes the random amounts the same on every run, so the smallest and largest found
  // below do not vary.
  PadRig p({.seed = 7});
  p.rig.start();
  gl::GameObject& original = p.floorItem(c.tag);
  // Both start outside the possible amounts, so the first pickup replaces them.
  int least = 1000, most = 0;
  // 400 draws for at most 45 different amounts, 5 to 49 for the pistol, to bring up both ends of
  // the range.
  for (int n = 0; n < 400; ++n) {
    const int before = p.ammo->*c.reserve;
    p.drop(original);
    const int added = p.ammo->*c.reserve - before;
    least = std::min(least, added);
    most = std::max(most, added);
    // Texts from earlier pickups may still be on the canvas. The newest is the last child, so
    // back() belongs to this one.
    const auto texts = p.onCanvas("PickupText");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back()->getComponent<gl::Text>()->text(), "+" + std::to_string(added));
  }
  EXPECT_EQ(least, 5);
  EXPECT_EQ(most, c.upTo - 1);
}

// The bound is not included: 50 gives at most 49 rounds, 25 at most 24 and 20 at most 19.
INSTANTIATE_TEST_SUITE_P(
    Boxes, AmmoPickup,
    testing::Values(AmmoCase{"PistolAmmo", &gravelock::AmmoScript::PistolMaxAmmo, 50},
                    AmmoCase{"ShotgunAmmo", &gravelock::AmmoScript::ShotgunMaxAmmo, 25},
                    AmmoCase{"SniperAmmo", &gravelock::AmmoScript::SniperMaxAmmo, 20},
                    AmmoCase{"MachineGunAmmo", &gravelock::AmmoScript::MachineGunMaxAmmo, 20}),
    [](const auto& param) { return std::string(param.param.tag); });

TEST(FloorPickups, CigarettesGoToThePlayerModel) {
  PadRig p;
  gravelock::PlayerModel& model = p.rig.addQuietModel();
  p.rig.start();
  model.PlayerCigs = 3;
  p.drop(p.floorItem("Cigs"));
  // A pack is worth ten: 3 and 10 make 13. The count is on the player model, not on the
  // consumables pad.
  EXPECT_EQ(model.PlayerCigs, 13);
}

TEST(FloorPickups, OnlyWhatLiesOnThePickupsLayerIsCollected) {
  PadRig p;
  p.rig.start();
  DPadButtons::Needles = 1;
  // The right tag on the default layer, touching him just like the others. It is left lying there
  // and the count stays at 1.
  gl::GameObject& item = p.drop(p.floorItem("Needle", kDefaultLayer));
  EXPECT_TRUE(item.activeInHierarchy());
  EXPECT_EQ(DPadButtons::Needles, 1);
}

struct CoinCase {
  const char* name;
  bool controllerOn;
  friend void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.name; }
};

class CoinOnThePickupsLayer : public testing::TestWithParam<CoinCase> {};

// A coin lies on the pickups layer as well, but the pickup trigger has to leave it. With its
// controller off nobody collects it, which shows that the trigger did not take it.
TEST_P(CoinOnThePickupsLayer, IsLeftToItsOwnController) {
  PadRig p;
  p.rig.start();
  gl::GameObject& original = p.floorItem("Cash");
  auto& controller = original.addComponent<gravelock::CoinController>();
  controller.Cash = 7.5f;
  // Set on the template before the drop, so the spawned copy starts with the controller in that
  // state.
  controller.setEnabled(GetParam().controllerOn);
  gl::GameObject& coin = p.drop(original);
  if (GetParam().controllerOn) {
    EXPECT_FLOAT_EQ(p.cs().Cash, 7.5f) << "the coin paid: its controller got the touch";
    EXPECT_FALSE(coin.activeInHierarchy());
  } else {
    EXPECT_TRUE(coin.activeInHierarchy()) << "the pickup trigger did not eat it";
    EXPECT_FLOAT_EQ(p.cs().Cash, 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoinOnThePickupsLayer,
                         testing::Values(CoinCase{"Collecting", true}, CoinCase{"Idle", false}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- In the arena -------------------------------------------------------------------------------

// The game's arena with the input, the UI and a 1920 × 1080 screen.
struct Arena {
  // The world is declared first and so destroyed last, after the input and the UI that are
  // attached to it.
  ArenaWorld a;
  gl::Input input;
  gl::UiSystem ui;

  // Input and UI are attached and given their screen size before the scene loads, so its controls
  // find both from their first frame. The two frames afterwards let the new objects start.
  Arena() {
    input.attach(a.world, nullptr);
    input.setScreenSize(1920, 1080);
    ui.attach(a.world);
    ui.setScreenSize(1920, 1080);
    a.load(gravelock::arena::kSceneName);
    a.frames(2);
  }
  // Looks the player up through the static handle on each call, so after the scene is loaded again
  // it gives the new player and not the old one.
  CharacterStats& player() { return *CharacterStats::CS; }
  DPadButtons& pad() { return *player().gameObject().getComponent<DPadButtons>(); }
  void click(const gl::GameObject& control) {
    const gl::Vec2 at = control.getComponent<gl::UiRect>()->screenRect().center();
    // A click is a press in one frame and a release in a later one, at the centre of the control.
    // The two frames after the release let the click take effect and the labels follow.
    input.injectPointer(at, true);
    a.frames(1);
    input.injectPointer(at, false);
    a.frames(2);
  }
};

TEST(ConsumablesInTheArena, TheButtonsSitOnThePlayersHudAndAClickUsesTheItem) {
  Arena arena;
  DPadButtons& pad = arena.pad();
  const gl::GameObject* hud = arena.a.world.find(gravelock::arena::kPlayersHUD);
  ASSERT_NE(hud, nullptr);
  for (const auto& button : pad.BuffButtons) {
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->gameObject().transform().isChildOf(hud->transform()));
    const gl::ScreenRect r = button->gameObject().getComponent<gl::UiRect>()->screenRect();
    EXPECT_GT(r.x, 1920.0f * 0.75f) << "on the right";
    // Screen y grows downwards here, so the upper half is below 540. The right-hand quarter begins
    // at 1440.
    EXPECT_LT(r.y, 1080.0f * 0.5f) << "in the upper half";
  }
  DPadButtons::Needles = 2;
  arena.click(pad.BuffButtons[0]->gameObject());
  EXPECT_EQ(DPadButtons::Needles, 1);
  EXPECT_EQ(MeleeWeapon::DamageBoost, DPadButtons::kNeedleDamageBoost);
  EXPECT_EQ(pad.text[0]->text(), "1");
}

TEST(ConsumablesInTheArena, AnEnemysDroppedPistolIsTheWeaponWhenTouched) {
  Arena arena;
  gl::GameObject* original = arena.a.world.templates().find("Pickup_Pistol");
  ASSERT_NE(original, nullptr);
  CharacterStats& player = arena.player();
  ASSERT_FALSE(player.ShowPistol);
  gl::GameObject& drop =
      ObjectPool::instance(arena.a.world).Spawn(*original, player.transform().position());
  // Spawned right on the player, so these frames are enough for the touch to be reported and
  // handled.
  arena.a.frames(3);
  EXPECT_TRUE(player.ShowPistol);
  EXPECT_EQ(player.TypeofWeapon, CharacterStats::Weapon::Pistol);
  EXPECT_FALSE(drop.activeInHierarchy());
}

TEST(ConsumablesInTheArena, FuryClosesTheCameraInAndSetsThePlayerAlight) {
  Arena arena;
  const gl::GameObject* eye = arena.a.world.find(gravelock::arena::kMainCamera);
  ASSERT_NE(eye, nullptr);
  const gl::Camera& camera = *eye->getComponent<gl::Camera>();
  // Read before the fury, so the zoom is compared with the arena's own resting size and not with a
  // fixed number.
  const float rest = camera.orthographicSize();
  arena.input.inject(gl::InputButton::Fury, true);
  // Thirty frames are enough for the camera to reach five sixths of that size, while the 100-frame
  // fury is still burning.
  arena.a.frames(30);
  arena.input.inject(gl::InputButton::Fury, false);
  EXPECT_TRUE(FuryMode::FuryActivated);
  EXPECT_NEAR(camera.orthographicSize(), rest * 5.0f / 6.0f, 1e-3f);
  const gl::GameObject* fire = arena.a.world.find("FuryFire");
  ASSERT_NE(fire, nullptr);
  // The fire hangs under the player's transform, so it moves along with him.
  EXPECT_TRUE(fire->transform().isChildOf(arena.player().transform()));
}

// Stacks, multipliers and flags are all static and survive a scene load. The new run therefore has
// to reset the buffs and the fury itself, while leaving the stacks as they were.
TEST(ConsumablesInTheArena, TheStacksCarryOverToTheNextRunAndABuffOrFuryDoesNot) {
  Arena arena;
  DPadButtons::Needles = 3;
  DPadButtons::Milk = 1;
  DPadButtons::Powder = 1;
  arena.pad().PowderButton();
  arena.player().gameObject().getComponent<FuryMode>()->FuryButton();
  arena.a.frames(1);
  // Both effects are confirmed as running before the reload, or their absence afterwards would
  // prove nothing.
  ASSERT_EQ(StaticVariables::MovementMultiply, 2);
  ASSERT_TRUE(FuryMode::FuryActivated);
  // Restarted mid-effect, as the pause menu does.
  arena.a.load(gravelock::arena::kSceneName);
  arena.a.frames(2);
  EXPECT_EQ(DPadButtons::Needles, 3);
  EXPECT_EQ(DPadButtons::Milk, 1);
  EXPECT_EQ(arena.pad().text[0]->text(), "3") << "the new run's pad shows them";
  EXPECT_TRUE(noBuffs());
  EXPECT_TRUE(arena.pad().ReadyForNextConsume);
  EXPECT_FALSE(FuryMode::FuryActivated);
  EXPECT_EQ(arena.player().gameObject().getComponent<FuryMode>()->EB->current(), 100)
      << "the new run's bar is whole";
}

// Draws pills in effect with the software renderer and saves it to look at ($GL_SCREENSHOT_DIR,
// else the test's temporary folder): the effect bar part spent over the cool-down bar, the
// buttons greyed under the overlay.
TEST(ConsumablesInTheArena, APNGOfPillsInEffect) {
  Arena arena;
  DPadButtons& pad = arena.pad();
  DPadButtons::Needles = 3;
  DPadButtons::Pills = 2;
  DPadButtons::Milk = 1;
  DPadButtons::Powder = 4;
  arena.player().Health = 40.0f;
  // The item is used through its key, held for a single frame. With the 90 frames that follow, the
  // effect bar has counted 91 when the renderer is added.
  arena.input.inject(gl::InputButton::Consumable2, true);
  arena.a.frames(1);
  arena.input.inject(gl::InputButton::Consumable2, false);
  arena.a.frames(90);
  ASSERT_TRUE(pad.consumed);

  gl::RenderService render(gl::RenderBackend::createSoftware(1920, 1080));
  render.addPass(arena.ui);
  // The renderer joins the world only now, so just the one frame below is drawn.
  arena.a.world.addService(render);
  const char* dir = std::getenv("GL_SCREENSHOT_DIR");
  const std::filesystem::path path =
      std::filesystem::path(dir ? dir : testing::TempDir()) / "consumable_in_effect.png";
  render.requestScreenshot(path.string());
  arena.a.frames(1);
  std::vector<gl::Rgba> pixels;
  const bool read = render.backend().readPixels(pixels);
  // Taken out before the assertion, which would leave the function on failure. The renderer is a
  // local and must not stay registered in a world that outlives it.
  arena.a.world.removeService(render);
  render.removePass(arena.ui);
  ASSERT_TRUE(read);
  EXPECT_EQ(render.screenshotSaved(), true) << path;

  EXPECT_EQ(pad.text[1]->text(), "1");
  EXPECT_TRUE(pad.CantUse->activeInHierarchy());
  EXPECT_TRUE(pad.EB->gameObject().activeInHierarchy());
  EXPECT_TRUE(pad.CoolDownEB[1]->gameObject().activeInHierarchy());
  // Pills are index 1, so the needle's cool-down bar at index 0 has to stay hidden.
  EXPECT_FALSE(pad.CoolDownEB[0]->gameObject().activeInHierarchy());
  for (const auto& button : pad.BuffButtons)
    EXPECT_FALSE(button->isInteractable());
  const float spent = 1.0f - pad.EB->fill();
  // 91 of 200 frames are spent, about 0.455. The tolerance of 0.02 is four frames of this bar and
  // leaves room for the frame that draws the picture.
  EXPECT_NEAR(spent, 91.0f / 200.0f, 0.02f) << "a frame a frame";

  // The spent end of the effect bar shows the bar's background, its full end the orange fill.
  const gl::ScreenRect bar = pad.EB->gameObject().getComponent<gl::UiRect>()->screenRect();
  // Pixels are stored row by row, 1920 to a row, with red in bits 16 to 23, green in 8 to 15 and
  // blue in the lowest eight.
  auto at = [&](float x, float y) {
    const gl::Rgba c =
        pixels[static_cast<size_t>(static_cast<int>(y) * 1920 + static_cast<int>(x))];
    return gl::Color{static_cast<float>((c >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(c & 0xFF) / 255.0f, 1.0f};
  };
  // The bar is filled from the left to about 55 percent. Samples at 10 and 90 percent of its width
  // both lie well away from the edge of the fill.
  const gl::Color full = at(bar.x + bar.w * 0.1f, bar.center().y);
  const gl::Color spentEnd = at(bar.x + bar.w * 0.9f, bar.center().y);
  EXPECT_GT(full.r, 0.7f) << "orange where the bar is left";
  EXPECT_LT(spentEnd.r, 0.3f) << "dark where it is spent";
}

}  // namespace
}  // namespace gltest
