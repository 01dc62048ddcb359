// ConsumablesWiring: the consumables, fury and floor pickups — the four buff buttons with their
// bars and counts, the fury bar and the player's pickup trigger.
#pragma once

namespace gl {
class World;
}

namespace gravelock {

struct GameAssets;
class CharacterStats;

namespace arena {

// Runs while the arena is built, after the character exists.
void attachConsumables(gl::World& world, CharacterStats& player, const GameAssets& assets);

}  // namespace arena
}  // namespace gravelock
