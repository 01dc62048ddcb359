// Two-dimensional vectors and the few helpers the runtime and the game share.
#pragma once

#include <cmath>

namespace gl {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact comparison per component: rounding differences count as unequal, and a vector holding
  // NaN is not equal even to itself.
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  // Skips the square root, so compare it with a squared limit: within 5 units means
  // lengthSquared() <= 25.
  constexpr float lengthSquared() const { return x * x + y * y; }
  // {3, 4} has length 5 and gives {0.6, 0.8}. A length of 1e-5 or less, or NaN, gives the zero
  // vector instead of dividing by almost nothing, so callers can't count on a result of length 1.
  Vec2 normalized() const {
    float l = length();
    return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
  }
};

constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}
constexpr float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
inline float distance(Vec2 a, Vec2 b) {
  return (a - b).length();
}

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

// Rotates v by the given angle in degrees, counter-clockwise about the view axis.
inline Vec2 rotate(Vec2 v, float degrees) {
  float r = degrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  // With +y up, {1, 0} turned by 90 degrees has c near 0 and s = 1, giving about {0, 1}; a
  // negative angle turns clockwise.
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace gl

namespace gl {

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  constexpr bool operator==(const Vec3&) const = default;
  constexpr float lengthSquared() const { return x * x + y * y + z * z; }
};

}  // namespace gl
