// ArenaWiring: where the game's own components join the arena the builder laid out — the wave
// director, the item spawner, the player character and the enemy behaviour on the templates.
#pragma once

namespace gl {
class World;
}

namespace gravelock {

struct GameAssets;

namespace arena {

struct ArenaObjects;

// Runs last in the arena's builder, after every scene object and template exists and while the
// scene is still inactive, so each component is created with the settings given here.
void attachGameComponents(gl::World& world, const ArenaObjects& arena, const GameAssets& assets);

// Riot runs start at this wave (the command line's --wave); 0 leaves the level's own.
void setStartingWave(int wave);
// Whether the player model's debug panel starts shown (the command line's --debug-panel).
void showDebugPanel(bool visible);

}  // namespace arena
}  // namespace gravelock
