// EnemyWiring: the enemy side of the arena's components — the behaviour, aim follower, melee
// weapons, projectiles and hit reactions on the enemy templates.
#pragma once

namespace gl {
class World;
}

namespace gravelock {

struct GameAssets;

namespace arena {

// Templates outlive a rebuild of the scene, so each gets its components once.
void attachEnemyComponents(gl::World& world, const GameAssets& assets);

}  // namespace arena
}  // namespace gravelock
