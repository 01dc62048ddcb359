/*
 * Handles the player touching floor items. A trigger on the Pickups layer goes to collect, which
 * turns the item's tag into a Floor kind and applies its effect: a weapon pickup on the character,
 * a larger ammunition reserve, restored health, a carried consumable or more cigs. Ammunition,
 * health and consumables also show a floating text and icon through SpawnText. The item then goes
 * back to the object pool, so the objects here are reused rather than destroyed.
 */
#include "player/TriggerCollisions.h"

#include <charconv>

#include "core/ObjectPool.h"
#include "difficulty/PlayerModel.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Text.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "player/CoinController.h"
#include "player/DPadButtons.h"

namespace gravelock {
namespace {

// A new floor item needs three things: a value here, a row in kFloorItems giving its tag, and a
// case in collect.
enum class Floor {
  Cigs,
  Pipe,
  Knife,
  Pistol,
  Shotgun,
  Sniper,
  MachineGun,
  MiniGun,
  PistolAmmo,
  ShotgunAmmo,
  SniperAmmo,
  MachineGunAmmo,
  HealthPack,
  Milk,
  Needle,
  Pills,
  Powder,
};

struct FloorItem {
  std::string_view tag;
  Floor kind;
};

constexpr FloorItem kFloorItems[] = {
    {"Cigs", Floor::Cigs},
    {"Pipe", Floor::Pipe},
    {"Knife", Floor::Knife},
    {"Pistol", Floor::Pistol},
    {"Shotgun", Floor::Shotgun},
    {"Sniper", Floor::Sniper},
    {"MachineGun", Floor::MachineGun},
    {"MiniGun", Floor::MiniGun},
    {"PistolAmmo", Floor::PistolAmmo},
    {"ShotgunAmmo", Floor::ShotgunAmmo},
    {"SniperAmmo", Floor::SniperAmmo},
    {"MachineGunAmmo", Floor::MachineGunAmmo},
    {"HealthPack", Floor::HealthPack},
    {"Milk", Floor::Milk},
    {"Needle", Floor::Needle},
    {"Pills", Floor::Pills},
    {"Powder", Floor::Powder},
};

// A box of ammunition: the reserve it adds to, a draw from 5 up to (not including) the bound,
// and its icon.
struct AmmoBox {
  int AmmoScript::*reserve;
  int upTo;
  int icon;
};
constexpr int kLeastAmmo = 5;
// The row order matters: collect passes 0 to 3 to addAmmo as indexes into this table. The member
// pointer lets that one method raise any of the four reserves.
constexpr AmmoBox kAmmoBoxes[] = {
    {&AmmoScript::PistolMaxAmmo, 50, 0},
    {&AmmoScript::ShotgunMaxAmmo, 25, 1},
    {&AmmoScript::SniperMaxAmmo, 20, 2},
    {&AmmoScript::MachineGunMaxAmmo, 20, 3},
};

constexpr int kConsumableIcon = 8;
constexpr int kHealthPackIcon = 9;
constexpr float kQuarterTurn = 90.0f;

// Gives null for an index outside the list or an empty slot; SpawnText then shows the text without
// an icon.
gl::GameObject* icon(const CharacterStats& player, int index) {
  if (index < 0 || index >= static_cast<int>(player.PickUpGUI.size())) return nullptr;
  return player.PickUpGUI[static_cast<size_t>(index)].get();
}

}  // namespace

// Prefers the character on this same object and falls back to the global one; the result is null
// when neither exists.
CharacterStats* TriggerCollisions::character() const {
  if (CharacterStats* own = character_.get()) return own;
  return CharacterStats::CS.get();
}

void TriggerCollisions::onCreated() {
  if (auto* own = gameObject().getComponent<CharacterStats>()) character_ = *own;
  if (const gl::PhysicsWorld* physics = gl::PhysicsWorld::of(world())) {
    pickupsLayer_ = physics->layers().index("Pickups");
  } else {
    // Without a physics world the layer number comes from the default layer set, so the comparison
    // in onTriggerEnter still has an index to use.
    static const gl::PhysicsLayers defaults;
    pickupsLayer_ = defaults.index("Pickups");
  }
  // amount_ is reused for each ammunition text; the room reserved here is ample for a plus sign
  // and two digits.
  amount_.reserve(16);
}

void TriggerCollisions::onTriggerEnter(gl::Collider2D& other) {
  gl::GameObject& item = other.gameObject();
  // Already taken this step (by another of the player's colliders), or not a floor item.
  if (!item.activeInHierarchy() || item.layer() != pickupsLayer_) return;
  // Coins share the layer; they collect themselves and must reach their own controller.
  if (item.getComponent<CoinController>()) return;
  if (CharacterStats* player = character()) collect(item, *player);
  // The item goes back whatever collect did: a health pack touched at full health, or a consumable
  // beyond the carry limit, is used up all the same. Recycling comes last because collect still
  // reads the item's tag.
  ObjectPool::instance(world()).Recycle(item);
}

void TriggerCollisions::collect(gl::GameObject& item, CharacterStats& player) {
  const FloorItem* found = nullptr;
  for (const FloorItem& f : kFloorItems)
    if (item.compareTag(f.tag)) found = &f;
  // An item on the layer with an unlisted tag has no effect on the player.
  if (!found) return;

  gl::GameObject* text = player.AmmoCollectedText.get();
  const gl::Vec2 here = player.transform().position();
  // Takes the counter by reference, so one routine serves all four consumables. If the limit were
  // 3, a count of 2 would rise to 3 and a count of 3 would stay, with no text shown.
  auto consumable = [&](int& count) {
    if (count > DPadButtons::kMaxCarried - 1) return;
    count += 1;
    if (text) SpawnText(*text, here, icon(player, kConsumableIcon), kPlusOne);
  };

  switch (found->kind) {
    case Floor::Cigs:
      // The character's own model comes first, then the shared one; with neither, nothing is
      // added.
      if (PlayerModel* model =
              player.playerModel.get() ? player.playerModel.get() : PlayerModel::PM.get())
        model->PlayerCigs += kCigsPerPack;
      break;
    case Floor::Pipe:
      player.PipePickup();
      break;
    case Floor::Knife:
      player.KnifePickup();
      break;
    case Floor::Pistol:
      player.PistolPickup(false, true);
      break;
    case Floor::Shotgun:
      player.ShotgunPickup(false, true);
      break;
    case Floor::Sniper:
      player.SniperPickup(false, true);
      break;
    case Floor::MachineGun:
      player.MachineGunPickup(false, true);
      break;
    case Floor::MiniGun:
      player.MiniGunPickup(false, true);
      break;
    case Floor::PistolAmmo:
      addAmmo(player, 0);
      break;
    case Floor::ShotgunAmmo:
      addAmmo(player, 1);
      break;
    case Floor::SniperAmmo:
      addAmmo(player, 2);
      break;
    case Floor::MachineGunAmmo:
      addAmmo(player, 3);
      break;
    case Floor::HealthPack:
      // Restores health to the starting value rather than by a fixed amount, and hides the hurt
      // flash with it.
      if (player.Health < player.HealthStarting) {
        if (gl::GameObject* hurt = player.SteroidEffect.get()) hurt->setActive(false);
        player.Health = player.HealthStarting;
        if (text) SpawnText(*text, here, icon(player, kHealthPackIcon), kPlusOne);
      }
      break;
    case Floor::Milk:
      consumable(DPadButtons::Milk);
      break;
    case Floor::Needle:
      consumable(DPadButtons::Needles);
      break;
    case Floor::Pills:
      consumable(DPadButtons::Pills);
      break;
    case Floor::Powder:
      consumable(DPadButtons::Powder);
      break;
  }
}

void TriggerCollisions::addAmmo(CharacterStats& player, int box) {
  // There is no range check, so box must be 0 to 3.
  const AmmoBox& kind = kAmmoBoxes[box];
  AmmoScript* ammo = player.ammoScript.get();
  if (!ammo) ammo = player.gameObject().getComponent<AmmoScript>();
  // The upper bound is excluded: a pistol box gives 5 to 49 rounds, a sniper box 5 to 19.
  const int amount = world().random().range(kLeastAmmo, kind.upTo);
  if (ammo) ammo->*kind.reserve += amount;
  gl::GameObject* text = player.AmmoCollectedText.get();
  if (!text) return;
  char digits[16];
  // to_chars writes no terminator, so the end pointer it returns marks where the digits stop; 16
  // characters hold any 32-bit int.
  const auto end = std::to_chars(digits, digits + sizeof digits, amount).ptr;
  amount_.assign("+");
  amount_.append(digits, end);
  const gl::Vec2 below = player.transform().position() - gl::Vec2{0.0f, kAmmoTextDrop};
  SpawnText(*text, below, icon(player, kind.icon), amount_);
}

void TriggerCollisions::SpawnText(gl::GameObject& textTemplate, gl::Vec2 position,
                                  gl::GameObject* icon, std::string_view amountText) {
  ObjectPool& pool = ObjectPool::instance(world());
  const CharacterStats* player = character();
  gl::GameObject* canvas = player ? player->PlayerCanvas.get() : nullptr;
  const float turned = transform().rotation() + kQuarterTurn;

  gl::GameObject& floating = pool.Spawn(textTemplate, position, turned);
  if (auto* label = floating.getComponentInChildren<gl::Text>()) label->setText(amountText);
  gl::Transform& t = floating.transform();
  if (canvas) {
    // On the canvas over the head, upright, where the weapon pickups put theirs: a text left
    // where it was spawned has no canvas to be drawn on.
    t.setParent(&canvas->transform(), false);
    t.setLocalRotation(0.0f);
  }
  // Set after the parenting, because a local position is measured from the parent.
  t.setLocalPosition(kTextOnCanvas);

  // The icon needs the canvas as its parent, so without one only the text is spawned.
  if (!icon || !canvas) return;
  gl::GameObject& shown = pool.Spawn(*icon, transform().position(), turned);
  gl::Transform& i = shown.transform();
  i.setParent(&canvas->transform(), true);
  // Undoes the quarter turn given at the spawn, so the icon stands upright on the canvas like the
  // text.
  i.setLocalRotation(0.0f);
  i.setLocalScale({1.0f, 1.0f});
}

}  // namespace gravelock
