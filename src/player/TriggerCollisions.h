// TriggerCollisions: the player's pickup trigger — collects the weapons, ammunition, health
// packs, consumables and cigarettes lying on the floor when they touch the player.
#pragma once

#include <string>
#include <string_view>

#include "platform/physics/Collider2D.h"
#include "platform/runtime/World.h"

namespace gravelock {

class CharacterStats;

// On the character's object, beside `CharacterStats`.
class TriggerCollisions : public gl::Component {
  GL_COMPONENT(TriggerCollisions)

  // The floating pickup text (a copy of textTemplate, at position) and the pickup icon (a copy
  // of icon, at the player) on the character's canvas.
  void SpawnText(gl::GameObject& textTemplate, gl::Vec2 position, gl::GameObject* icon,
                 std::string_view amountText);

  // Cigarettes a floor pack adds to the player model's count.
  static constexpr int kCigsPerPack = 10;
  // Ammunition texts come up this far below the player.
  static constexpr float kAmmoTextDrop = 6.0f;
  // Where the text stands on the character's canvas, in canvas units.
  static constexpr gl::Vec2 kTextOnCanvas{0.0f, 15.0f};
  static constexpr std::string_view kPlusOne = "+1";

 protected:
  void onCreated() override;
  void onTriggerEnter(gl::Collider2D& other) override;

 private:
  // What the item gives, by its tag; it goes back to the pool afterwards whatever it gave.
  void collect(gl::GameObject& item, CharacterStats& player);
  // box: pistol, shotgun, sniper, machine-gun ammunition.
  void addAmmo(CharacterStats& player, int box);
  CharacterStats* character() const;

  gl::Ref<CharacterStats> character_;
  int pickupsLayer_ = -1;
  // The ammunition text is written here, so a pickup builds no new string.
  std::string amount_;
};

}  // namespace gravelock
