// ArenaTemplates: the object templates the arena's waves copy — an enemy for every record, the
// enemy projectiles, spent casings and a pickup for every floor item.
#pragma once

#include <string>
#include <string_view>

#include "enemies/Enemy.h"

namespace gl {
class World;
}

namespace gravelock {

struct GameAssets;

namespace arena {

// Makes every template the content names, and a few more the game's kinds need, unless the
// store already holds one of that name.
void buildTemplates(gl::World& world, const GameAssets& assets);

// The sprite a template of this kind draws; "" for none.
std::string pickupSprite(std::string_view floorItemTag);
std::string_view casingSprite(std::string_view casingTemplate);
// What an enemy of the record holds in its hand: its gun, baton, knife or stun wand.
std::string_view enemyWeaponSprite(const Enemy& record);

// The physics layer of that name in the world's physics service, or in the default layers when
// the world has none (a headless build without physics still gets the right numbers).
int physicsLayer(const gl::World& world, std::string_view name);

}  // namespace arena
}  // namespace gravelock
