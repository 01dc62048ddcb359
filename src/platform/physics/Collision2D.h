// Collision2D: what a component is told when a solid (non-trigger) contact begins.
#pragma once

#include <array>

#include "platform/math/Vec2.h"
#include "platform/physics/Collider2D.h"
#include "platform/runtime/GameObject.h"

namespace gl {

class Rigidbody2D;

struct Collision2D {
  // The other object's collider, and the receiving object's own. Valid for the call only.
  Collider2D* collider = nullptr;
  Collider2D* ownCollider = nullptr;
  // The body the other collider is part of; nullptr when it stands alone (static).
  Rigidbody2D* rigidbody = nullptr;
  // Unit normal pointing away from the other collider, towards the receiving one.
  Vec2 normal;
  // The other body's velocity minus the receiving body's, as the contact began.
  Vec2 relativeVelocity;
  std::array<Vec2, 2> points{};
  int pointCount = 0;

  GameObject& gameObject() const { return collider->gameObject(); }
  Transform& transform() const { return collider->transform(); }
};

}  // namespace gl
