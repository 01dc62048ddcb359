// SpriteAtlas: every sprite of the game, drawn by code at start-up and found by name.
//
// Content data names its pictures; the atlas packs them into a few textures.
//
// Conventions every sprite keeps:
// - 48 pixels per world unit (40 units across 1920 pixels); a regular character is about one
//   unit across. Brutes and bosses are drawn with 1.2 and 2 times the pixels and as many more
//   pixels per unit, so they are one unit in the template and the game's own MiniBoss and Boss
//   body scales bring them to 1.2 and 2 units at the screen's full resolution.
// - Characters (inmates, enemies, portraits, dogs) stand head-up and look right (+x); the game
//   mirrors them to look left. Their pivot is the middle of the body, their feet kCharacterFeetY
//   below.
// - Everything the game aims (held weapons, bullets, muzzle flashes, the aim marker) points up
//   (+y), the aiming pivot's own up axis; a held weapon's pivot is where the hand grips it.
// - HUD icons, pickups and banners lie as the player reads them: weapons pointing right.
//
// Names (NN counts from 00; three looks of each enemy unless said):
//   inmate_NN, portrait_NN for 00..39, then inmate_40_zombie, _41_cyborg, _42_gunslinger,
//     _43_agent, _44_samurai (inmateSpriteName and portraitSpriteName spell them)
//   guard, guard_melee, riot, riot_stun, captain, swat (4), swat_demolition, sniper, warden,
//     zombie (4), dog with dog_tail, brute_guard, brute_riot, brute_captain, brute_swat,
//     brute_zombie, boss: each as kind_NN
//   shadow, shadow_brute, shadow_boss, shadow_dog; hand_<Ethnic>, hand_dead_<Ethnic>
//   weapon_<Weapon> and icon_<Weapon> for the 13 `Weapon` kinds and the enemies' Baton and
//     StunWand; bullet_<Weapon> and casing_<Weapon> for the 8 firearms; bullet_enemy, grenade
//   muzzle_flash_NN, impact_spark_NN, impact_energy, blood_splat_NN, blood_pool_NN,
//     blood_stain_NN, smoke_puff_NN, aim_marker
//   pickup_<tag> for every floor item tag, icon_<tag> for the items that aren't weapons, coin
//   floor_concrete_NN, floor_asphalt_NN (03 carries a painted line across), door_closed,
//     door_open, roof_00, roof_01, wall_NN with NN the sum of the sides that have a wall next
//     to them: north 1, east 2, south 4, west 8
//   ui_panel, ui_button_normal, _highlighted, _pressed, _disabled (nine-slice them: their
//     corners fit in 16 pixels), ui_bar_frame, ui_bar_fill (white, to be tinted),
//     ui_stick_ring, ui_stick_knob, killstreak_0 .. killstreak_5, boss_icon
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace gravelock::art {

// Where a character's feet are, in world units below its pivot (at template size).
constexpr float kCharacterFeetY = -23.0f / 48.0f;
// Where a dog_tail sprite's pivot goes, in world units from its dog's pivot.
constexpr gl::Vec2 kDogTailRoot{-15.0f / 48.0f, 2.0f / 48.0f};

class SpriteAtlas {
 public:
  static constexpr uint64_t kDefaultSeed = 0x67726176656C6Bull;  // the game's art
  static constexpr int kPageSize = 2048;

  // threads 0 uses the machine's cores; the pixels are the same for any count.
  explicit SpriteAtlas(uint64_t seed = kDefaultSeed, int threads = 0);

  // nullptr for a name the atlas doesn't have.
  const gl::Sprite* find(std::string_view name) const;
  std::shared_ptr<const gl::Sprite> share(std::string_view name) const;
  // Every sprite name, sorted.
  const std::vector<std::string>& names() const { return names_; }
  const std::vector<std::shared_ptr<gl::Texture>>& pages() const { return pages_; }
  uint64_t seed() const { return seed_; }

 private:
  uint64_t seed_;
  std::vector<std::shared_ptr<gl::Texture>> pages_;
  std::vector<std::shared_ptr<const gl::Sprite>> sprites_;  // sorted by name
  std::vector<std::string> names_;
};

// The sprite names of things the game counts by index.
std::string inmateSpriteName(int id);    // "inmate_07"; the specials "inmate_40_zombie" ...
std::string portraitSpriteName(int id);  // "portrait_07", "portrait_40_zombie" ...

}  // namespace gravelock::art
