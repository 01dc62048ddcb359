// Rigidbody2D: makes its object a moving physics body, dynamic or kinematic.
//
// A dynamic body is moved by forces, impulses and contacts; a kinematic one only by its own
// velocity or its transform. The body carries the colliders of its object and its children.
#pragma once

#include "platform/math/Vec2.h"
#include "platform/physics/BodyLink.h"
#include "platform/runtime/Component.h"

namespace gl {

class PhysicsWorld;

// The settings live in the component, so they can be authored on a template and set while the
// object is inactive; they apply when the body is made. The body is made when the component is
// enabled on an active object and removed when it is disabled, keeping its velocity for the
// next time. Forces and impulses on an object that has no body are ignored.
class Rigidbody2D final : public Component {
  GL_COMPONENT(Rigidbody2D)

  Rigidbody2D() = default;
  // Copies the settings and the current velocity, never the body: the copy makes its own.
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  // A kinematic body ignores forces and impulses, keeps its velocity, and is not pushed by
  // contacts.
  bool isKinematic() const { return settings_.kinematic; }
  void setKinematic(bool kinematic);

  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  // A force in newtons at the centre of mass, for the coming step.
  void addForce(Vec2 force);
  // An impulse in newton-seconds at the centre of mass; it changes the velocity at once.
  void addImpulse(Vec2 impulse);

  float linearDamping() const { return settings_.linearDamping; }
  void setLinearDamping(float damping);
  float angularDamping() const { return settings_.angularDamping; }
  void setAngularDamping(float damping);
  bool fixedRotation() const { return settings_.fixedRotation; }
  void setFixedRotation(bool fixed);
  // Continuous collision: a fast body does not tunnel through others.
  bool isBullet() const { return settings_.bullet; }
  void setBullet(bool bullet);
  // Kilograms; the colliders' shapes only place the centre of mass.
  float mass() const { return settings_.mass; }
  void setMass(float mass);

  // The body's position; the transform's while there is no body.
  Vec2 position() const;
  bool inWorld() const { return link_.body != nullptr; }

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  friend class PhysicsWorld;
  void applyMass();

  struct Settings {
    bool kinematic = false;
    bool fixedRotation = false;
    bool bullet = false;
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    Vec2 velocity;
    float angularVelocity = 0.0f;  // degrees per second
  };
  Settings settings_;

  PhysicsWorld* physics_ = nullptr;
  BodyLink link_;
};

}  // namespace gl
