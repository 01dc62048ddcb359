// Shared set-up for the physics tests: a world with physics and a callback recorder.
//
// Frames are one fixed step long; Recorder notes the contact callbacks its object receives.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/World.h"

namespace gltest {

// Notes "receiver:event:other" in a shared journal and counts by kind; an optional action runs
// on enter, so a test can act from inside a callback.
class Recorder : public gl::Component {
  GL_COMPONENT(Recorder)
  Recorder() = default;
  explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}

  int enters = 0;
  int stays = 0;
  int exits = 0;
  int collisions = 0;
  gl::Collision2D lastCollision;
  std::function<void(Recorder&, gl::Collider2D&)> onEnter;

  void onTriggerEnter(gl::Collider2D& other) override {
    ++enters;
    note("enter", other);
    if (onEnter) onEnter(*this, other);
  }
  void onTriggerStay(gl::Collider2D& other) override {
    ++stays;
    note("stay", other);
  }
  void onTriggerExit(gl::Collider2D& other) override {
    ++exits;
    note("exit", other);
  }
  void onCollisionEnter(const gl::Collision2D& collision) override {
    ++collisions;
    lastCollision = collision;
    note("collision", *collision.collider);
  }

 private:
  void note(const char* event, gl::Collider2D& other) {
    if (journal_)
      journal_->push_back(gameObject().name() + ":" + event + ":" + other.gameObject().name());
  }
  std::vector<std::string>* journal_ = nullptr;
};

// Names parameterised cases after the name field of their table row.
struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& row) const {
    return row.param.name;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Declared in this order so the service goes before the world, as it must.
  gl::World world{1};
  gl::PhysicsWorld physics{world};
  std::vector<std::string> journal;

  // One fixed step per frame.
  void step(int steps = 1) {
    for (int i = 0; i < steps; ++i)
      world.frame(gl::Time::kFixedDeltaTime);
  }

  gl::GameObject& ball(const std::string& name, gl::Vec2 at, float radius = 0.5f) {
    gl::GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<gl::Rigidbody2D>();
    o.addComponent<gl::CircleCollider2D>(radius);
    o.addComponent<Recorder>(&journal);
    return o;
  }

  gl::GameObject& box(const std::string& name, gl::Vec2 at, gl::Vec2 size, bool trigger = false) {
    gl::GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<gl::BoxCollider2D>(size).setTrigger(trigger);
    o.addComponent<Recorder>(&journal);
    return o;
  }

  static Recorder& recorder(gl::GameObject& o) { return *o.getComponent<Recorder>(); }
  // The object a query hit, or nullptr.
  static gl::GameObject* hitObject(const gl::RaycastHit& hit) {
    return hit ? &hit.collider->gameObject() : nullptr;
  }
  static gl::Rigidbody2D& body(gl::GameObject& o) { return *o.getComponent<gl::Rigidbody2D>(); }
  int layer(const char* name) const { return physics.layers().index(name); }
};

}  // namespace gltest
