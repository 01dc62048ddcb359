// ChainCollider2D: a wall made of line segments through points, open or closed into a loop.
#pragma once

#include <span>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace gl {

// Chain segments are one-sided in Box2D. A closed loop holds bodies inside it (an arena's
// walls), whichever way its points run; an open chain is solid on the right-hand side of its
// direction of travel. Ray casts pass through from the other side. Solid obstacles are box or
// polygon colliders. A chain has no area: it contributes no mass and never contains a point.
class ChainCollider2D final : public Collider2D {
  GL_COMPONENT(ChainCollider2D)

  ChainCollider2D() = default;
  explicit ChainCollider2D(std::span<const Vec2> points, bool loop = true)
      : points_(points.begin(), points.end()), loop_(loop) {}

  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::span<const Vec2> points);
  bool loop() const { return loop_; }
  void setLoop(bool loop);

 protected:
  b2Fixture* createFixture(b2Body& body, b2FixtureDef& def, const ShapeFrame& frame) const override;

 private:
  std::vector<Vec2> points_;
  bool loop_ = true;
};

}  // namespace gl
