/*
 * Runs small physics scenes through the engine and checks how rigid bodies, transforms and scenes
 * stay in step with each other. Objects are built through the fixture's world, advanced by whole
 * fixed steps, then read back through the transform, the body or a query on the physics system.
 * Expected positions are velocity times step count times kStep, which works only because the
 * fixture applies no gravity. Destroying an object or component takes effect within the next step
 * call, so body counts are read after it.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace gltest {
namespace {

constexpr float kStep = gl::Time::kFixedDeltaTime;

TEST_F(PhysicsTest, AKinematicBodyKeepsItsVelocityUnderForcesAndImpulses) {
  gl::GameObject& o = ball("Mover", {0, 0});
  gl::Rigidbody2D& rb = body(o);
  rb.setKinematic(true);
  rb.setVelocity({1, 0});
  for (int i = 0; i < 10; ++i) {
    // Forces and impulses given while kinematic must be dropped, not stored. The step after
    // setKinematic(false) expects only the new force of 30 to act, so anything left over from
    // these ten rounds would show up there.
    rb.addForce({100, 50});
    rb.addImpulse({3, 3});
    step();
  }
  EXPECT_EQ(rb.velocity(), (gl::Vec2{1, 0}));
  EXPECT_NEAR(o.transform().position().x, 10 * kStep, 1e-5f);

  rb.setKinematic(false);
  rb.addForce({30, 0});
  step();
  EXPECT_NEAR(rb.velocity().x, 1.0f + 30 * kStep, 1e-5f);
}

class Mass : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(Mass, SetsHowForcesAndImpulsesChangeTheVelocity) {
  const float m = GetParam();
  gl::GameObject& o = ball("Mover", {0, 0}, 0.3f);
  gl::Rigidbody2D& rb = body(o);
  // The set mass alone must decide the result, whatever the ball's radius. An impulse acts at
  // once: 2 gives a speed of 4 at mass 0.5 and 0.5 at mass 4. A force needs a step to act, adding
  // 10 * kStep / m.
  rb.setMass(m);
  rb.addImpulse({2, 0});
  EXPECT_NEAR(rb.velocity().x, 2 / m, 1e-5f);
  rb.addForce({0, 10});
  step();
  EXPECT_NEAR(rb.velocity().y, 10 * kStep / m, 1e-5f);
  EXPECT_EQ(rb.mass(), m);
}

INSTANTIATE_TEST_SUITE_P(Physics, Mass, ::testing::Values(0.5f, 1.0f, 4.0f));

TEST_F(PhysicsTest, DampingSlowsAndFixedRotationHoldsTheAngle) {
  gl::GameObject& o = ball("Spinner", {0, 0});
  gl::Rigidbody2D& rb = body(o);
  rb.setLinearDamping(2);
  rb.setVelocity({4, 0});
  rb.setAngularVelocity(90);
  // Set after the spin, so it must cancel an angular velocity the body already has.
  rb.setFixedRotation(true);
  step(10);
  // Undamped, the speed would still be 4. With a step of 0.02 s, Box2D divides it by 1 + 0.02 * 2
  // each step, so ten steps leave about 4 * 0.68 = 2.7, just under the limit of 2.8.
  EXPECT_LT(rb.velocity().x, 4 * 0.7f);
  EXPECT_EQ(o.transform().rotation(), 0.0f);
}

TEST_F(PhysicsTest, ABodyMovedByPhysicsMovesItsTransform) {
  gl::GameObject& o = ball("Mover", {1, 1});
  gl::Rigidbody2D& rb = body(o);
  // Damping would eat into the spin, and the angle expected below is exactly 45 degrees a second
  // over ten steps.
  rb.setAngularDamping(0);
  rb.setVelocity({2, -1});
  rb.setAngularVelocity(45);
  step(10);
  EXPECT_NEAR(o.transform().position().x, 1 + 20 * kStep, 1e-5f);
  EXPECT_NEAR(o.transform().position().y, 1 - 10 * kStep, 1e-5f);
  EXPECT_NEAR(o.transform().rotation(), 450 * kStep, 1e-3f);
  EXPECT_EQ(rb.position(), o.transform().position());
}

TEST_F(PhysicsTest, ATransformMovedDirectlyMovesItsBody) {
  gl::GameObject& mover = ball("Mover", {0, 0});
  body(mover).setVelocity({1, 0});
  mover.transform().setPosition({5, 5});
  // Queries apply it at once; the step carries on from there, keeping the velocity.
  EXPECT_EQ(hitObject(physics.raycast({5, 5}, {1, 0}, 0)), &mover);
  step();
  EXPECT_NEAR(body(mover).position().x, 5 + kStep, 1e-5f);
  EXPECT_NEAR(mover.transform().position().y, 5.0f, 1e-5f);

  // A standing collider follows its transform too, turned with it.
  gl::GameObject& bar = box("Bar", {0, -5}, {4, 0.5f});
  // The bar spans x from -2 to 2, so a ray going up at x = 1.5 meets it.
  EXPECT_TRUE(physics.raycast({1.5f, -8}, {0, 1}, 10));
  bar.transform().setRotation(90);
  bar.transform().setPosition({-10, -5});
  step();
  EXPECT_FALSE(physics.raycast({1.5f, -8}, {0, 1}, 10));
  // A ray of length 0 tests a single point. Turned by 90 degrees the bar reaches from y = -7 to -3
  // and covers this point; unturned it would end at -5.25, so the hit proves the rotation arrived
  // as well as the position.
  EXPECT_TRUE(physics.raycast({-10, -6.5f}, {1, 0}, 0));

  // Without the automatic sync, queries wait for the step.
  physics.setAutoSyncTransforms(false);
  bar.transform().setPosition({20, 20});
  // The query still answers from the old pose although the transform has left; only
  // syncTransforms() below brings the two together.
  EXPECT_TRUE(physics.raycast({-10, -6.5f}, {1, 0}, 0));
  physics.syncTransforms();
  EXPECT_FALSE(physics.raycast({-10, -6.5f}, {1, 0}, 0));
}

TEST_F(PhysicsTest, AParentMovedDirectlyCarriesAChildBody) {
  gl::GameObject& parent = world.createObject("Rig");
  gl::GameObject& child = ball("Passenger", {1, 0});
  child.transform().setParent(&parent.transform());
  step();
  parent.transform().setPosition({0, 3});
  step();
  EXPECT_NEAR(body(child).position().y, 3.0f, 1e-5f);
}

TEST_F(PhysicsTest, CopiesOfATemplateEachGetTheirOwnBody) {
  gl::GameObject& tpl = world.templates().create("Bullet");
  tpl.addComponent<gl::Rigidbody2D>().setVelocity({10, 0});
  tpl.addComponent<gl::CircleCollider2D>(0.1f);
  // A template holds its components and their settings without entering the physics world, so it
  // adds nothing to bodyCount().
  EXPECT_FALSE(tpl.getComponent<gl::Rigidbody2D>()->inWorld());

  gl::GameObject& a = world.instantiate(tpl, {0, 0});
  gl::GameObject& b = world.instantiate(tpl, {0, 5});
  EXPECT_EQ(physics.bodyCount(), 2);
  // Stopping one copy must leave the other at 10, which shows that velocity is held per copy and
  // not shared through the template.
  body(b).setVelocity({0, 0});
  step(5);
  EXPECT_NEAR(a.transform().position().x, 50 * kStep, 1e-4f);
  EXPECT_EQ(b.transform().position().x, 0.0f);
  EXPECT_EQ(tpl.transform().position().x, 0.0f);

  // A copy of a live object takes its velocity but not its body.
  gl::GameObject& c = world.instantiate(a, {0, -5});
  EXPECT_EQ(physics.bodyCount(), 3);
  EXPECT_EQ(body(c).velocity(), (gl::Vec2{10, 0}));
  body(c).setVelocity({-10, 0});
  EXPECT_EQ(body(a).velocity(), (gl::Vec2{10, 0}));
  world.destroy(a);
  step();
  EXPECT_EQ(physics.bodyCount(), 2);
  EXPECT_LT(c.transform().position().x, 0.0f);
}

TEST_F(PhysicsTest, AnInactiveObjectHasNoBodyAndKeepsItsVelocityForLater) {
  gl::GameObject& o = ball("Pooled", {0, 0});
  body(o).setVelocity({3, 0});
  step();
  o.setActive(false);
  EXPECT_EQ(physics.bodyCount(), 0);
  EXPECT_FALSE(physics.raycast({kStep * 3, 0}, {1, 0}, 0));
  step(5);
  o.setActive(true);
  EXPECT_EQ(physics.bodyCount(), 1);
  EXPECT_EQ(body(o).velocity(), (gl::Vec2{3, 0}));
  // The five steps spent inactive add no movement: the object is still where its single active
  // step left it.
  EXPECT_NEAR(o.transform().position().x, 3 * kStep, 1e-5f);
}

TEST_F(PhysicsTest, CollidersJoinABodyAddedLaterAndStandAloneWhenItGoes) {
  gl::GameObject& o = world.createObject("Crate");
  auto& collider = o.addComponent<gl::BoxCollider2D>(gl::Vec2{1, 1});
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  // A collider without a Rigidbody2D still counts as one body. Adding the Rigidbody2D takes that
  // place instead of adding to it, so the count stays at 1 throughout.
  EXPECT_EQ(physics.bodyCount(), 1);

  auto& rb = o.addComponent<gl::Rigidbody2D>();
  EXPECT_EQ(collider.attachedRigidbody(), &rb);
  EXPECT_EQ(physics.bodyCount(), 1);
  rb.setVelocity({1, 0});
  step();
  EXPECT_GT(o.transform().position().x, 0.0f);

  // Switched off, the body takes its colliders out with it.
  rb.setEnabled(false);
  EXPECT_FALSE(collider.inWorld());
  rb.setEnabled(true);
  EXPECT_EQ(collider.attachedRigidbody(), &rb);

  world.destroy(rb);
  step();
  EXPECT_TRUE(collider.inWorld());
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  EXPECT_EQ(physics.bodyCount(), 1);
}

TEST_F(PhysicsTest, ABadShapeIsReportedAndTakesNoPart) {
  // Must exist before the collider is added, because the report is made during addComponent. A
  // valid radius later brings the same collider into the world without a step.
  gl::LogCapture log;
  gl::GameObject& o = world.createObject("Mote");
  auto& circle = o.addComponent<gl::CircleCollider2D>(0.0f);
  EXPECT_FALSE(circle.inWorld());
  EXPECT_TRUE(log.contains("Mote"));
  circle.setRadius(0.5f);
  EXPECT_TRUE(circle.inWorld());
}

TEST_F(PhysicsTest, EachSceneHasItsOwnWorldThatGoesWithIt) {
  world.scenes().registerScene("Arena", [this](gl::World& w) {
    w.createObject("Guard").addComponent<gl::CircleCollider2D>();
    gl::GameObject& keeper = w.createObject("Keeper");
    keeper.addComponent<gl::Rigidbody2D>();
    keeper.addComponent<gl::CircleCollider2D>();
    keeper.addComponent<Recorder>(&journal);
  });
  world.scenes().registerScene("Yard", [](gl::World& w) {
    w.createObject("Zone").addComponent<gl::BoxCollider2D>(gl::Vec2{4, 4}).setTrigger(true);
  });
  world.scenes().loadSceneNow("Arena");
  // Guard's lone collider and Keeper's body make two. Loading Yard drops Guard and brings the
  // zone, so the count is two again, but made up differently.
  EXPECT_EQ(physics.bodyCount(), 2);
  gl::GameObject* keeper = world.find("Keeper");
  world.dontDestroyOnLoad(*keeper);
  world.scenes().loadSceneNow("Yard");
  // The kept body moved to the world of the scene that survives loads: 1 + the zone.
  EXPECT_EQ(physics.bodyCount(), 2);
  EXPECT_TRUE(keeper->getComponent<gl::Rigidbody2D>()->inWorld());
  // Neither object was given a position, so Keeper sits inside the 4 by 4 zone and would enter it
  // if they shared a world.
  step(3);
  EXPECT_EQ(recorder(*keeper).enters, 0);  // different scenes' bodies never meet
}

}  // namespace
}  // namespace gltest
