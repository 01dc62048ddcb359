/*
 * Prints the size and call stack of up to six heap allocations made during 1200 arena frames,
 * armed only after 2400 warm-up frames.
 */
#include <gtest/gtest.h>
#include <execinfo.h>
#include <cstdlib>
#include <new>
#include "scenario/ContentArena.h"
namespace { bool gArmed = false; int gShown = 0; }
void* operator new(size_t size) {
  // Disarmed while it prints, since backtrace can itself allocate and would otherwise re-enter
  // this branch.
  if (gArmed && gShown < 6) { gArmed = false; ++gShown; void* b[24]; int n = backtrace(b, 24); fprintf(stderr, "---- alloc %zu\n", size); backtrace_symbols_fd(b, n, 2); gArmed = true; }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
namespace gltest {
TEST(Probe, Alloc) {
  ContentArena a({.seed = 1, .zombie = true, .maxEnemiesOnScreen = 6, .skipCountdown = true, .spawnCount = 400, .reaperInterval = 0.25f});
  a.frames(40 * 60);
  gArmed = true;
  a.frames(20 * 60);
  gArmed = false;
}
}
