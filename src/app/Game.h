// The game program: builds the world from the options, runs its frames headless or in a window,
// and saves preferences on the way out.
#pragma once

#include "app/CommandLine.h"

namespace gravelock {

// Returns the process exit status.
int runGame(const Options& options);

}  // namespace gravelock
