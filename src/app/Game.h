// The game program: the world built from the options, its frames run, preferences saved.
#pragma once

#include "app/CommandLine.h"

namespace gravelock {

// Returns the process exit status.
int runGame(const Options& options);

}  // namespace gravelock
