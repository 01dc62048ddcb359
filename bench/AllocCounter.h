// Counts heap allocations in a benchmark process, including those inside shared libraries.
#pragma once

#include <cstdint>

namespace glbench {

// Calls of malloc, calloc and realloc (and so of operator new) since the process started.
uint64_t allocationCount();

}  // namespace glbench
