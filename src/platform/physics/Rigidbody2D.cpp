/*
 * Keeps a body's settings in the component and passes changes on to the Box2D body while
 * link_.body is set. Without a body, getters answer from the settings or the transform, and
 * velocity setters store their value. Enabling and disabling hand the component to PhysicsWorld.
 * Changes of mass and fixed rotation both end in applyMass, because Box2D derives mass from the
 * shapes.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <string>

#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace gl {
namespace {
b2Vec2 toB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 toVec(const b2Vec2& v) {
  return {v.x, v.y};
}
}  // namespace

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) : Component(other), settings_(other.settings_) {
  // While a body exists its velocity lives only there and the stored one may be out of date, so
  // the copy asks the accessors.
  if (other.link_.body) {
    settings_.velocity = other.velocity();
    settings_.angularVelocity = other.angularVelocity();
  }
}

Rigidbody2D::~Rigidbody2D() {
  if (physics_) physics_->forget(*this);
}

void Rigidbody2D::onEnabled() {
  if (PhysicsWorld* physics = PhysicsWorld::of(world())) physics->attach(*this);
}

void Rigidbody2D::onDisabled() {
  if (physics_) physics_->detach(*this);
}

void Rigidbody2D::setKinematic(bool kinematic) {
  settings_.kinematic = kinematic;
  if (physics_) physics_->applyBodyType(*this);
}

Vec2 Rigidbody2D::velocity() const {
  return link_.body ? toVec(link_.body->GetLinearVelocity()) : settings_.velocity;
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
  if (link_.body)
    link_.body->SetLinearVelocity(toB2(velocity));
  else
    settings_.velocity = velocity;
}

float Rigidbody2D::angularVelocity() const {
  // Box2D turns in radians and the settings hold degrees: pi radians per second reads as 180.
  return link_.body ? link_.body->GetAngularVelocity() * kRadToDeg : settings_.angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (link_.body)
    link_.body->SetAngularVelocity(degreesPerSecond * kDegToRad);
  else
    settings_.angularVelocity = degreesPerSecond;
}

// Box2D itself ignores forces and impulses on kinematic bodies.
void Rigidbody2D::addForce(Vec2 force) {
  if (link_.body) link_.body->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
  if (link_.body) link_.body->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

void Rigidbody2D::setLinearDamping(float damping) {
  settings_.linearDamping = damping;
  if (link_.body) link_.body->SetLinearDamping(damping);
}

void Rigidbody2D::setAngularDamping(float damping) {
  settings_.angularDamping = damping;
  if (link_.body) link_.body->SetAngularDamping(damping);
}

void Rigidbody2D::setFixedRotation(bool fixed) {
  settings_.fixedRotation = fixed;
  if (!link_.body) return;
  link_.body->SetFixedRotation(fixed);
  // Box2D recomputes the mass from the shapes when this flag changes, which would lose the set
  // mass.
  applyMass();
}

void Rigidbody2D::setBullet(bool bullet) {
  settings_.bullet = bullet;
  if (link_.body) link_.body->SetBullet(bullet);
}

void Rigidbody2D::setMass(float mass) {
  // The negated test also turns away NaN.
  if (!(mass > 0.0f)) {
    log("Physics: the mass of '" + gameObject().name() + "' must be above 0; it stays " +
        std::to_string(settings_.mass));
    return;
  }
  settings_.mass = mass;
  applyMass();
}

Vec2 Rigidbody2D::position() const {
  return link_.body ? toVec(link_.body->GetPosition()) : transform().position();
}

// The shapes place the centre of mass and shape the inertia; the total is ours.
void Rigidbody2D::applyMass() {
  b2Body* body = link_.body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  // Starts again from the shapes' own mass, so that repeated calls do not scale an already scaled
  // result.
  body->ResetMassData();
  b2MassData data;
  body->GetMassData(&data);
  const float centre = b2Dot(data.center, data.center);
  const float scale = data.mass > 0.0f ? settings_.mass / data.mass : 0.0f;
  // Box2D gives inertia about the body's origin, but only the part about the centre of mass
  // scales. With shape mass 2, I 10, squared centre distance 1 and a set mass of 6, that is (10 -
  // 2) * 3 = 24, then 24 + 6 = 30.
  const float inertia = (data.I - data.mass * centre) * scale;
  data.I = inertia > 0.0f ? inertia + settings_.mass * centre : 0.0f;
  data.mass = settings_.mass;
  body->SetMassData(&data);
}

}  // namespace gl
