/*
 * Builds a circle fixture from a radius and an offset, rebuilding whenever either one changes.
 */
#include "platform/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace gl {

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  rebuild();
}

void CircleCollider2D::setOffset(Vec2 offset) {
  offset_ = offset;
  rebuild();
}

b2Fixture* CircleCollider2D::createFixture(b2Body& body, b2FixtureDef& def,
                                           const ShapeFrame& frame) const {
  b2CircleShape shape;
  // A circle can't become an ellipse, so the larger scale wins: radius 0.5 at scale (2, -3)
  // becomes 1.5.
  shape.m_radius = radius_ * std::max(std::abs(frame.scale.x), std::abs(frame.scale.y));
  // Written negated so that a NaN radius is refused too.
  if (!(shape.m_radius > 0.0f)) {
    reportBadShape("its radius must be above 0");
    return nullptr;
  }
  const Vec2 centre = frame.apply(offset_);
  shape.m_p.Set(centre.x, centre.y);
  def.shape = &shape;
  return body.CreateFixture(&def);
}

}  // namespace gl
