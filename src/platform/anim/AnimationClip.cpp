#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace gl {

float AnimationClip::length() const {
  float len = 0.0f;
  if (!frames.empty() && frameRate > 0.0f) len = static_cast<float>(frames.size()) / frameRate;
  len =
      std::max({len, color.duration(), position.duration(), rotation.duration(), scale.duration()});
  return len;
}

float AnimationClip::localTime(float stateTime) const {
  const float len = length();
  if (len <= 0.0f) return 0.0f;
  if (loop) return std::fmod(std::max(stateTime, 0.0f), len);
  return std::clamp(stateTime, 0.0f, len);
}

const std::shared_ptr<const Sprite>* AnimationClip::frameAt(float time) const {
  if (frames.empty()) return nullptr;
  if (frameRate <= 0.0f) return &frames.front();
  // A hair of slack so that a time landing on a frame's boundary shows that frame, not the last.
  const int n = static_cast<int>(frames.size());
  const int index = std::clamp(static_cast<int>(std::floor(time * frameRate + 1e-4f)), 0, n - 1);
  return &frames[static_cast<size_t>(index)];
}

}  // namespace gl
