#include "content/arena/ArenaWiring.h"

#include "content/GameContent.h"
#include "content/arena/ArenaScene.h"
#include "platform/runtime/World.h"

namespace gravelock::arena {

// Nothing is attached yet: `attackPlayer`, `WaveManager`, `ItemSpawner` and `CharacterStats` are
// being written alongside this arena. Each goes here, reading the level's values from
// assets.content.level and the templates from world.templates().
void attachGameComponents(gl::World& /*world*/, const ArenaObjects& /*arena*/,
                          const GameAssets& /*assets*/) {}

}  // namespace gravelock::arena
