// AnimationTrack: one value over time, as keys with linear interpolation between them.
#pragma once

#include <vector>

#include "platform/math/Vec2.h"
#include "platform/render/Color.h"

namespace gl {

template <class T>
struct Keyframe {
  float time = 0.0f;
  T value{};
};

namespace detail {
inline float mix(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vec2 mix(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}
inline Color mix(Color a, Color b, float t) {
  return lerp(a, b, t);
}
}  // namespace detail

template <class T>
struct AnimationTrack {
  // In time order; a track without keys drives nothing.
  std::vector<Keyframe<T>> keys;

  bool empty() const { return keys.empty(); }
  float duration() const { return keys.empty() ? 0.0f : keys.back().time; }

  // Before the first key its value, after the last the last one's.
  T sample(float time) const {
    if (keys.empty()) return T{};
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
      const Keyframe<T>& b = keys[i];
      if (time < b.time) {
        const Keyframe<T>& a = keys[i - 1];
        const float span = b.time - a.time;
        return span > 0.0f ? detail::mix(a.value, b.value, (time - a.time) / span) : b.value;
      }
    }
    return keys.back().value;
  }
};

}  // namespace gl
