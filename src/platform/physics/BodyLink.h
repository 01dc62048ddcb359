// BodyLink: the physics service's record of one Box2D body and the transform it mirrors.
#pragma once

#include <cstdint>

#include "platform/math/Vec2.h"

class b2Body;

namespace gl {

class Component;
class Transform;
struct PhysicsScene;

struct BodyLink {
  b2Body* body = nullptr;
  Transform* transform = nullptr;
  // The Rigidbody2D, or the collider that stands alone as a static body.
  Component* owner = nullptr;
  PhysicsScene* scene = nullptr;
  // The transform's change count when the body and the transform last agreed.
  uint32_t seenChange = 0;
  // Position in the scene's flat list of bodies.
  uint32_t index = 0;
  // The body's pose when last written to or read from the transform, so a body at rest costs
  // no transform write.
  Vec2 lastPosition;
  float lastAngle = 0.0f;
};

}  // namespace gl
