// Counts the calls of the global operator new in the program that links it. A translation unit
// of its own, so the compiler never pairs these with another allocator inline.
#include "support/CountingNew.h"

#include <cstdlib>
#include <new>

namespace {
size_t gAllocations = 0;
}

void* operator new(size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}

namespace gltest {

size_t allocationCount() {
  return gAllocations;
}

}  // namespace gltest
