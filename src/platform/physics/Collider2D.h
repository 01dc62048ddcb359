// Collider2D: the base of every 2D collider (circle, box, polygon, chain).
//
// A collider is solid or a trigger, on or off, has friction and restitution, and is on its
// object's layer. It joins the body of the nearest Rigidbody2D on its object or a parent; with
// none, it stands alone as a static body.
#pragma once

#include <cstdint>

#include "platform/math/Vec2.h"
#include "platform/physics/BodyLink.h"
#include "platform/runtime/Component.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace gl {

class PhysicsWorld;
class Rigidbody2D;

// Where a collider's object sits in the frame of the body it joins, and its scale there.
struct ShapeFrame {
  Vec2 position;
  float rotation = 0.0f;  // degrees
  Vec2 scale{1.0f, 1.0f};
  Vec2 apply(Vec2 local) const {
    return position + rotate({local.x * scale.x, local.y * scale.y}, rotation);
  }
};

// A collider takes part only while it is enabled, its object is active and, if it belongs to a
// Rigidbody2D, that body is enabled too. Which body it joins, its place there and its scale are
// read when it joins (moving it under another body takes effect when it is switched on again). Its
// object's layer is read whenever a pair may begin and by every query; after a layer change,
// refreshLayer() also re-tests the contacts it already has. Changing its shape or its trigger
// switch rebuilds it: current trigger overlaps end with an exit and begin again at the next step.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return settings_.trigger; }
  void setTrigger(bool trigger);
  float friction() const { return settings_.friction; }
  void setFriction(float friction);
  float restitution() const { return settings_.restitution; }
  void setRestitution(float restitution);

  // The body this collider is part of; nullptr when it stands alone or is not in the world.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // True while it takes part in contacts and queries.
  bool inWorld() const { return fixture_ != nullptr; }
  // Re-tests running contacts against the object's current layer.
  void refreshLayer();

 protected:
  Collider2D() = default;
  // Copies the settings; the copy makes its own fixture when it is enabled.
  Collider2D(const Collider2D& other) : Component(other), settings_(other.settings_) {}

  void onEnabled() final;
  void onDisabled() final;

  // Rebuilds the fixture after a change of shape.
  void rebuild();
  // Adds the shape to the body with the given definition; nullptr (after a log line naming the
  // object) when the shape is unusable.
  virtual b2Fixture* createFixture(b2Body& body, b2FixtureDef& def,
                                   const ShapeFrame& frame) const = 0;
  void reportBadShape(const char* why) const;

 private:
  friend class PhysicsWorld;

  struct Settings {
    bool trigger = false;
    float friction = 0.2f;
    float restitution = 0.0f;
  };
  Settings settings_;

  PhysicsWorld* physics_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  // The static body of a collider that stands alone.
  BodyLink standalone_;
  // Bumped whenever the collider joins or leaves the world, so contacts recorded before that
  // are recognised as stale.
  uint32_t generation_ = 0;
};

}  // namespace gl
