// FirearmsWiring: the firearms — the bullet pools, casings, muzzle and shoot animations, the
// ammunition store and its HUD, and the weapon pickups' texts and icons.
#pragma once

namespace gl {
class World;
}

namespace gravelock {

struct GameAssets;
class CharacterStats;

namespace arena {

// Runs while the arena is built, after the character exists.
void attachFirearms(gl::World& world, CharacterStats& player, const GameAssets& assets);

}  // namespace arena
}  // namespace gravelock
