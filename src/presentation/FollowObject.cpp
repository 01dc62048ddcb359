#include "presentation/FollowObject.h"

#include <algorithm>

#include "platform/runtime/World.h"

namespace gravelock {
namespace {

// A critically damped spring towards goal, stepped with the usual polynomial stand-in for the
// exponential; it never overshoots a goal that stands still.
gl::Vec2 smoothDamp(gl::Vec2 current, gl::Vec2 goal, gl::Vec2& velocity, float smoothTime,
                    float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const gl::Vec2 change = current - goal;
  const gl::Vec2 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  gl::Vec2 next = goal + (change + temp) * decay;
  if (gl::dot(goal - current, next - goal) > 0.0f) {
    next = goal;
    velocity = {};
  }
  return next;
}

}  // namespace

void FollowObject::onFixedStep() {
  const gl::Transform* t = target.get();
  if (!t) return;
  // The target's local point (0, 0, -10): the camera's depth has no place in a 2D world, so the
  // goal is the target's own position.
  const gl::Vec2 goal = t->transformPoint({0.0f, 0.0f});
  const gl::Vec2 now = transform().position();
  const gl::Vec2 next = smoothDamp(now, goal, velocity, smoothTime, world().time().deltaTime);
  if (next != now) transform().setPosition(next);
}

}  // namespace gravelock
