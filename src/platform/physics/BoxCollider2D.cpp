/*
 * Builds a rectangle as a four-corner Box2D polygon in the frame of the body it joins. The setters
 * store their value and rebuild, since a changed shape needs a new fixture.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace gl {

void BoxCollider2D::setSize(Vec2 size) {
  size_ = size;
  rebuild();
}

void BoxCollider2D::setOffset(Vec2 offset) {
  offset_ = offset;
  rebuild();
}

b2Fixture* BoxCollider2D::createFixture(b2Body& body, b2FixtureDef& def,
                                        const ShapeFrame& frame) const {
  // Tested after scaling; a mirrored (negative) scale passes through abs, while the negated
  // comparison also rejects NaN.
  if (!(std::abs(size_.x * frame.scale.x) > b2_linearSlop &&
        std::abs(size_.y * frame.scale.y) > b2_linearSlop)) {
    reportBadShape("its size must be above 0 both ways");
    return nullptr;
  }
  const Vec2 h = size_ * 0.5f;
  const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  b2Vec2 points[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = frame.apply(offset_ + corners[i]);
    points[i].Set(p.x, p.y);
  }
  b2PolygonShape shape;
  shape.Set(points, 4);
  def.shape = &shape;
  return body.CreateFixture(&def);
}

}  // namespace gl
