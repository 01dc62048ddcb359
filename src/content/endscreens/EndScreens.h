// EndScreens: the game-over scene "DeathScreen" and the rating prompt "RateMe" that the
// character lays over the arena when a run ends — for now plain panels with the run's score and
// a way back into the arena.
#pragma once

namespace gl {
class World;
}

namespace gravelock::endscreens {

inline constexpr const char* kDeathScreen = "DeathScreen";
inline constexpr const char* kRateMe = "RateMe";
inline constexpr const char* kRestart = "Restart";
// Above the arena's HUDs, so the panel is what the player sees and touches.
inline constexpr int kEndScreenOrder = 40;

// Each builds its scene; the score shown is the run's as it stands when the scene is loaded.
void buildDeathScreen(gl::World& world);
void buildRateMe(gl::World& world);

// Registers both, in that order.
void registerEndScreens(gl::World& world);

}  // namespace gravelock::endscreens
