// The one seedable random generator. Integer ranges exclude the upper bound, real ranges
// include both ends, and the same seed gives the same draws on every machine.
#pragma once

#include <cstdint>

#include "platform/math/Vec2.h"

namespace gl {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);

  uint32_t nextU32();
  // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // [min, max], both ends reachable.
  float range(float min, float max);
  // [0, 1].
  float value();
  Vec2 insideUnitCircle();
  Vec3 insideUnitSphere();

 private:
  uint32_t s_[4];
};

}  // namespace gl
