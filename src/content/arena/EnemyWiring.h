// EnemyWiring: the enemy side of the arena's components — the behaviour, aim follower, melee
// weapons, projectiles, blasts, hit reactions and fading casings on the templates, and the
// statistics manager the enemies count their kills with.
#pragma once

namespace gl {
class World;
}

namespace gravelock {

struct GameAssets;

namespace arena {

// Templates outlive a rebuild of the scene, so each gets its components once; the statistics
// manager is made only while none survives from an earlier scene.
void attachEnemyComponents(gl::World& world, const GameAssets& assets);

}  // namespace arena
}  // namespace gravelock
