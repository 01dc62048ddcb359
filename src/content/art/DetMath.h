// Pixel maths that gives the same bits everywhere: no libm transcendentals, only + - * / sqrt.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/math/Vec2.h"

namespace gravelock::art {

using gl::Vec2;

inline float clamp01(float v) {
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
inline float mix(float a, float b, float t) {
  return a + (b - a) * t;
}
inline float smoothstep(float edge0, float edge1, float x) {
  const float t = clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

struct SinCos {
  float s = 0.0f;
  float c = 1.0f;
};

// Taylor series to x^11 on [-90°, 90°]: under 1e-7 from the true value, and no libm involved.
inline float sinDegrees(float degrees) {
  float d = degrees - 360.0f * std::floor(degrees / 360.0f + 0.5f);
  if (d > 90.0f) d = 180.0f - d;
  if (d < -90.0f) d = -180.0f - d;
  const float x = d * (gl::kPi / 180.0f);
  const float x2 = x * x;
  float t = 1.0f - x2 / 110.0f;
  t = 1.0f - x2 / 72.0f * t;
  t = 1.0f - x2 / 42.0f * t;
  t = 1.0f - x2 / 20.0f * t;
  t = 1.0f - x2 / 6.0f * t;
  return x * t;
}

inline SinCos sinCosDegrees(float degrees) {
  return {sinDegrees(degrees), sinDegrees(degrees + 90.0f)};
}

// The unit vector at an angle in degrees, counter-clockwise from +x.
inline Vec2 direction(float degrees) {
  const SinCos sc = sinCosDegrees(degrees);
  return {sc.c, sc.s};
}

inline Vec2 rotated(Vec2 v, SinCos sc) {
  return {v.x * sc.c - v.y * sc.s, v.x * sc.s + v.y * sc.c};
}

// Integer hashes for textures that must line up across tiles: a pixel's value depends on its
// coordinates and a seed only.
inline uint32_t hash32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}
inline uint32_t hash2(int x, int y, uint32_t seed) {
  return hash32(static_cast<uint32_t>(x) * 0x9E3779B1u ^ hash32(static_cast<uint32_t>(y) ^ seed));
}
// [0, 1).
inline float hashUnit(int x, int y, uint32_t seed) {
  return static_cast<float>(hash2(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

// Smooth value noise in [0, 1) that repeats every `period` cells, so a tile's texture meets
// itself at the edges.
inline float valueNoise(float x, float y, int period, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = x - fx, ty = y - fy;
  const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
  auto cell = [&](int cx, int cy) {
    const int wx = ((cx % period) + period) % period, wy = ((cy % period) + period) % period;
    return hashUnit(wx, wy, seed);
  };
  const float a = cell(ix, iy), b = cell(ix + 1, iy);
  const float c = cell(ix, iy + 1), d = cell(ix + 1, iy + 1);
  return mix(mix(a, b, sx), mix(c, d, sx), sy);
}

// FNV-1a, 64 bits: the atlas fingerprint the tests compare across builds.
class Fnv1a {
 public:
  void add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 0x100000001B3ull;
    }
  }
  void add(uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(v >> 24)};
    add(b, 4);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace gravelock::art
