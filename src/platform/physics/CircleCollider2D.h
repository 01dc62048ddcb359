// CircleCollider2D: a circle of a radius around an offset from its object's origin.
#pragma once

#include "platform/physics/Collider2D.h"

namespace gl {

// The radius grows with the larger of the object's two scale factors.
class CircleCollider2D final : public Collider2D {
  GL_COMPONENT(CircleCollider2D)

  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius, Vec2 offset = {}) : radius_(radius), offset_(offset) {}

  float radius() const { return radius_; }
  void setRadius(float radius);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);

 protected:
  b2Fixture* createFixture(b2Body& body, b2FixtureDef& def, const ShapeFrame& frame) const override;

 private:
  float radius_ = 0.5f;
  Vec2 offset_;
};

}  // namespace gl
