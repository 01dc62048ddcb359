// BoxCollider2D: a rectangle of a size, centred on an offset from its object's origin.
#pragma once

#include "platform/physics/Collider2D.h"

namespace gl {

class BoxCollider2D final : public Collider2D {
  GL_COMPONENT(BoxCollider2D)

  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size, Vec2 offset = {}) : size_(size), offset_(offset) {}

  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);

 protected:
  b2Fixture* createFixture(b2Body& body, b2FixtureDef& def, const ShapeFrame& frame) const override;

 private:
  Vec2 size_{1.0f, 1.0f};
  Vec2 offset_;
};

}  // namespace gl
