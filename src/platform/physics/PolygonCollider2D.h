// PolygonCollider2D: a convex polygon of 3 to 8 points in its object's space.
#pragma once

#include <span>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace gl {

// The shape is the convex hull of the points, in any order; concave outlines are made of
// several polygon colliders.
class PolygonCollider2D final : public Collider2D {
  GL_COMPONENT(PolygonCollider2D)

  static constexpr int kMaxPoints = 8;

  PolygonCollider2D() = default;
  explicit PolygonCollider2D(std::span<const Vec2> points)
      : points_(points.begin(), points.end()) {}

  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::span<const Vec2> points);

 protected:
  b2Fixture* createFixture(b2Body& body, b2FixtureDef& def, const ShapeFrame& frame) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace gl
