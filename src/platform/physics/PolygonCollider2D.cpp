#include "platform/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace gl {

void PolygonCollider2D::setPoints(std::span<const Vec2> points) {
  points_.assign(points.begin(), points.end());
  rebuild();
}

namespace {
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
  return b2Cross(a - o, b - o);
}
}  // namespace

b2Fixture* PolygonCollider2D::createFixture(b2Body& body, b2FixtureDef& def,
                                            const ShapeFrame& frame) const {
  const int n = static_cast<int>(points_.size());
  if (n < 3 || n > kMaxPoints) {
    reportBadShape("a polygon needs 3 to 8 points");
    return nullptr;
  }
  b2Vec2 points[kMaxPoints];
  for (int i = 0; i < n; ++i) {
    const Vec2 p = frame.apply(points_[static_cast<size_t>(i)]);
    points[i].Set(p.x, p.y);
  }
  // Box2D quietly makes a 1 m box of a polygon without area, so we check first: some three
  // points must span clearly more than its welding tolerance.
  bool area = false;
  const float tolerance = b2_linearSlop * b2_linearSlop;
  for (int i = 0; i < n && !area; ++i)
    for (int j = i + 1; j < n && !area; ++j)
      for (int k = j + 1; k < n && !area; ++k)
        area = std::abs(cross(points[i], points[j], points[k])) > tolerance;
  if (!area) {
    reportBadShape("its points enclose no area");
    return nullptr;
  }
  b2PolygonShape shape;
  shape.Set(points, n);
  def.shape = &shape;
  return body.CreateFixture(&def);
}

}  // namespace gl
