// The list of sprites to generate: each drawing module adds named jobs, the atlas runs them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/Canvas.h"
#include "platform/runtime/Random.h"

namespace gravelock::art {

// Draws one sprite. Its generator is seeded from the atlas seed and the sprite's name only, so
// jobs can run in any order, on any thread, and adding a sprite changes no other.
using ArtJob = std::function<Image(gl::Random&)>;

class ArtBook {
 public:
  struct Entry {
    std::string name;
    ArtJob job;
  };

  explicit ArtBook(uint64_t seed) : seed_(seed) {}

  uint64_t seed() const { return seed_; }
  void add(std::string name, ArtJob job) { entries_.push_back({std::move(name), std::move(job)}); }
  const std::vector<Entry>& entries() const { return entries_; }

  // The generator a job with this name gets.
  static gl::Random randomFor(uint64_t seed, std::string_view name);

 private:
  uint64_t seed_;
  std::vector<Entry> entries_;
};

// Each module's share of the atlas.
void addInmateArt(ArtBook& book);  // inmates, portraits, hands, shadows
void addEnemyArt(ArtBook& book);   // every enemy kind, several looks each
void addWeaponArt(ArtBook& book);  // held weapons, HUD icons, bullets, casings
void addEffectArt(ArtBook& book);  // flashes, sparks, blood, smoke
void addItemArt(ArtBook& book);    // floor items, coins
void addTileArt(ArtBook& book);    // floors, walls, doors, roofs
void addUiArt(ArtBook& book);      // panels, buttons, bars, sticks, banners, boss icon

}  // namespace gravelock::art
