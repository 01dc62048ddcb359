/*
 * Builds a wall of one-sided Box2D segments from the stored points, as a closed loop or an open
 * chain. Both setters rebuild, and createFixture checks the points only after moving them into the
 * body's frame.
 */
#include "platform/physics/ChainCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

namespace gl {

void ChainCollider2D::setPoints(std::span<const Vec2> points) {
  points_.assign(points.begin(), points.end());
  rebuild();
}

void ChainCollider2D::setLoop(bool loop) {
  loop_ = loop;
  rebuild();
}

b2Fixture* ChainCollider2D::createFixture(b2Body& body, b2FixtureDef& def,
                                          const ShapeFrame& frame) const {
  const size_t n = points_.size();
  if (n < (loop_ ? 3u : 2u)) {
    reportBadShape(loop_ ? "a loop needs at least 3 points" : "a chain needs at least 2 points");
    return nullptr;
  }
  // Walls are made rarely (with a level), so a temporary list is fine here.
  std::vector<b2Vec2> points(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 p = frame.apply(points_[i]);
    points[i].Set(p.x, p.y);
  }
  const size_t segments = loop_ ? n : n - 1;
  // Box2D asserts on neighbours this close. For a loop, % n also checks the closing segment from
  // the last point to the first.
  for (size_t i = 0; i < segments; ++i)
    if (b2DistanceSquared(points[i], points[(i + 1) % n]) <= b2_linearSlop * b2_linearSlop) {
      reportBadShape("two neighbouring points are too close together");
      return nullptr;
    }
  b2ChainShape shape;
  if (loop_) {
    // Segments are solid on their right-hand side, so a loop that holds bodies inside runs
    // clockwise.
    float area = 0.0f;
    // Sums twice the signed area, positive when counter-clockwise: (0,0), (1,0), (1,1), (0,1)
    // gives 2 and is reversed. Using transformed points also covers mirrored scales.
    for (size_t i = 0; i < n; ++i)
      area += b2Cross(points[i], points[(i + 1) % n]);
    if (area > 0.0f) std::reverse(points.begin(), points.end());
    shape.CreateLoop(points.data(), static_cast<int32>(n));
  } else {
    // Ghost points extend the end segments straight on: (0,0), (1,0) gets (-1,0) and (2,0).
    const b2Vec2 before = points[0] + (points[0] - points[1]);
    const b2Vec2 after = points[n - 1] + (points[n - 1] - points[n - 2]);
    shape.CreateChain(points.data(), static_cast<int32>(n), before, after);
  }
  def.shape = &shape;
  return body.CreateFixture(&def);
}

}  // namespace gl
