/*
 * Ties a collider's life to the physics world: enabling attaches it, disabling detaches it, and
 * destruction makes the world forget it. Shape and trigger changes go through rebuild, while
 * friction and restitution are altered on the live fixture.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <string>

#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace gl {

Collider2D::~Collider2D() {
  if (physics_) physics_->forget(*this);
}

void Collider2D::onEnabled() {
  if (PhysicsWorld* physics = PhysicsWorld::of(world())) physics->attach(*this);
}

void Collider2D::onDisabled() {
  if (physics_) physics_->detach(*this);
}

// An inactive collider with no physics link returns early and keeps its new values for when it is
// enabled. The local pointer stays usable for attach whatever detach does to physics_.
void Collider2D::rebuild() {
  PhysicsWorld* physics = physics_;
  if (!physics && isActiveAndEnabled()) physics = PhysicsWorld::of(world());
  if (!physics) return;
  physics->detach(*this);
  physics->attach(*this);
}

void Collider2D::setTrigger(bool trigger) {
  // Setting the same value must not rebuild, as that would end and restart current overlaps.
  if (settings_.trigger == trigger) return;
  settings_.trigger = trigger;
  rebuild();
}

// Box2D mixes the two fixtures' values when a contact begins; running contacts are reset.
void Collider2D::setFriction(float friction) {
  settings_.friction = friction;
  if (!fixture_) return;
  fixture_->SetFriction(friction);
  // The list covers the whole body, which other colliders may share, so only this fixture's
  // contacts are reset.
  for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next)
    if (e->contact->GetFixtureA() == fixture_ || e->contact->GetFixtureB() == fixture_)
      e->contact->ResetFriction();
}

void Collider2D::setRestitution(float restitution) {
  settings_.restitution = restitution;
  if (!fixture_) return;
  fixture_->SetRestitution(restitution);
  for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next)
    if (e->contact->GetFixtureA() == fixture_ || e->contact->GetFixtureB() == fixture_)
      e->contact->ResetRestitution();
}

void Collider2D::refreshLayer() {
  if (physics_) physics_->refilter(*this);
}

void Collider2D::reportBadShape(const char* why) const {
  log(std::string("Physics: the ") + typeName() + " of '" + gameObject().name() +
      "' takes no part: " + why);
}

}  // namespace gl
