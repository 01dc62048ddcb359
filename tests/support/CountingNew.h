// Counts the calls of the global operator new in a test program that links support/CountingNew.cpp.
#pragma once

#include <cstddef>

namespace gltest {

size_t allocationCount();

}  // namespace gltest
