// The game's class-level state: one call puts every static field back to its process-start value.
#pragma once

namespace gravelock {

// Each subsystem that owns class-level fields adds its reset here, so a new run of the program
// (and every test) starts from the same state.
void resetStaticState();

}  // namespace gravelock
