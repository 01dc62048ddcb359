// The wave HUD: the screen objects the wave director writes to, built on one canvas.
#pragma once

namespace gl {
class World;
}

namespace gravelock {

class WaveManager;

// Builds the canvas in the scene being built and hands every piece to the director. Call it
// from the arena's builder, after the director exists; the multiplier texts are left out in
// zombie mode, which never writes them. Stage pictures the director already has are kept;
// otherwise it gets five plain stage badges.
void buildWaveHud(gl::World& world, WaveManager& director);

}  // namespace gravelock
