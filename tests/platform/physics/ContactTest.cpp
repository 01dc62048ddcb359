/*
 * Checks which contact callbacks arrive, on which side, in which step and how often. Objects are
 * moved through zones and walls; their Recorder components count the callbacks and append lines
 * such as "Zone:enter:Runner" to the fixture's shared journal, while onEnter hooks let a test
 * change the world in the middle of a callback. Parameterized suites repeat one scene over layer
 * settings, creation orders and kinematic or trigger combinations. A destroyed object disappears
 * within the step that ends its frame, taking its Recorder with it, so such cases read the journal
 * or the surviving side.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "PhysicsFixture.h"

namespace gltest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The journal of each step, so the order of enter, stay and exit can be checked step by step.
std::vector<std::vector<std::string>> stepJournals(std::vector<std::string>& journal, int steps,
                                                   const std::function<void()>& step) {
  // The step callback must append to this same journal, which is emptied before each step and so
  // ends up holding only the last step's lines. Sorting removes the order of the two sides within
  // a step, letting callers compare against fixed lists.
  std::vector<std::vector<std::string>> out;
  for (int i = 0; i < steps; ++i) {
    journal.clear();
    step();
    std::sort(journal.begin(), journal.end());
    out.push_back(journal);
  }
  return out;
}

TEST_F(PhysicsTest, TriggerEnterStayAndExitArriveOncePerSideAfterTheStep) {
  gl::GameObject& zone = box("Zone", {0, 0}, {2, 2}, true);
  gl::GameObject& runner = ball("Runner", {-3, 0});
  body(runner).setVelocity({10, 0});  // 0.2 m a step: in, through 3 m of overlap, and out
  bool poseWrittenFirst = false;
  recorder(runner).onEnter = [&](Recorder& r, gl::Collider2D&) {
    // Compares inside the callback, since afterwards the two would agree anyway: a callback must
    // already see the pose of the step that caused it.
    poseWrittenFirst = r.transform().position() == body(runner).position();
  };

  auto steps = stepJournals(journal, 40, [&] { step(); });
  const std::vector<std::string> enter{"Runner:enter:Zone", "Zone:enter:Runner"};
  const std::vector<std::string> stay{"Runner:stay:Zone", "Zone:stay:Runner"};
  const std::vector<std::string> exit{"Runner:exit:Zone", "Zone:exit:Runner"};
  auto first = std::find(steps.begin(), steps.end(), enter);
  ASSERT_NE(first, steps.end());
  EXPECT_TRUE(std::all_of(steps.begin(), first, [](const auto& s) { return s.empty(); }));
  auto out = std::find(first, steps.end(), exit);
  ASSERT_NE(out, steps.end());
  // Enter and exit each take a step of their own, with no stay beside them. If enter is at index 7
  // and exit at 22, the stays fill 8 to 21, which is 22 - 7 - 1 = 14.
  const auto stays = out - first - 1;
  EXPECT_GE(stays, 10);
  EXPECT_TRUE(std::all_of(first + 1, out, [&](const auto& s) { return s == stay; }));
  EXPECT_TRUE(std::all_of(out + 1, steps.end(), [](const auto& s) { return s.empty(); }));
  EXPECT_EQ(recorder(zone).enters, 1);
  EXPECT_EQ(recorder(zone).exits, 1);
  EXPECT_EQ(recorder(zone).stays, stays);
  EXPECT_TRUE(poseWrittenFirst);
}

TEST_F(PhysicsTest, StayComesOncePerStepWhenAFrameRunsSeveral) {
  gl::GameObject& zone = box("Zone", {0, 0}, {4, 4}, true);
  ball("Sitter", {0, 0});
  step(2);  // found, then entered
  ASSERT_EQ(recorder(zone).enters, 1);
  // Stays may already have come during the steps above, so only the difference is checked: one
  // frame as long as three fixed steps must deliver three.
  const int before = recorder(zone).stays;
  world.frame(3 * gl::Time::kFixedDeltaTime);
  EXPECT_EQ(recorder(zone).stays - before, 3);
}

TEST_F(PhysicsTest, CollisionEnterReachesBothSidesOnceEachWithItsOwnView) {
  gl::GameObject& left = ball("Left", {-2, 0});
  gl::GameObject& right = ball("Right", {2, 0});
  body(left).setVelocity({5, 0});
  body(right).setVelocity({-5, 0});
  // The gap between the balls is 3 m and closes at 10 m/s, so they touch after about 15 steps. The
  // remaining steps check that lasting contact brings no second callback.
  step(40);  // they meet, stop (no restitution) and stay touching

  ASSERT_EQ(recorder(left).collisions, 1);
  ASSERT_EQ(recorder(right).collisions, 1);
  EXPECT_THAT(journal, UnorderedElementsAre("Left:collision:Right", "Right:collision:Left"));
  const gl::Collision2D& l = recorder(left).lastCollision;
  EXPECT_EQ(l.collider, right.getComponent<gl::CircleCollider2D>());
  EXPECT_EQ(l.ownCollider, left.getComponent<gl::CircleCollider2D>());
  EXPECT_EQ(l.rigidbody, &body(right));
  EXPECT_EQ(&l.gameObject(), &right);
  EXPECT_NEAR(l.normal.x, -1.0f, 1e-4f);  // away from Right, towards Left
  // The other side's velocity minus one's own: -5 - 5 = -10 for Left, and 5 - (-5) = 10 for Right.
  // Normal and relative velocity are therefore mirrored between the two views.
  EXPECT_NEAR(l.relativeVelocity.x, -10.0f, 1e-3f);
  ASSERT_GE(l.pointCount, 1);
  EXPECT_NEAR(l.points[0].x, 0.0f, 0.05f);
  const gl::Collision2D& r = recorder(right).lastCollision;
  EXPECT_NEAR(r.normal.x, 1.0f, 1e-4f);
  EXPECT_NEAR(r.relativeVelocity.x, 10.0f, 1e-3f);
}

TEST_F(PhysicsTest, ACollisionWithAStandingColliderNamesNoBody) {
  box("Wall", {2, 0}, {1, 4});
  gl::GameObject& b = ball("Ball", {0, 0});
  body(b).setVelocity({5, 0});
  step(20);
  ASSERT_EQ(recorder(b).collisions, 1);
  EXPECT_EQ(recorder(b).lastCollision.rigidbody, nullptr);
  // The wall's near face is at 1.5 and the ball's radius is 0.5, so it stops near 1.0. Unhindered
  // it would have reached 2.0 in 20 steps.
  EXPECT_LT(b.transform().position().x, 1.1f);  // stopped by the wall
}

TEST_F(PhysicsTest, ADisabledColliderHasNoContactsAndIsNotQueriedUntilEnabled) {
  gl::GameObject& zone = box("Zone", {0, 0}, {2, 2}, true);
  gl::GameObject& wall = box("Wall", {4, 0}, {1, 4});
  auto& zoneCollider = *zone.getComponent<gl::BoxCollider2D>();
  zoneCollider.setEnabled(false);
  wall.getComponent<gl::BoxCollider2D>()->setEnabled(false);
  gl::GameObject& b = ball("Ball", {-3, 0});
  body(b).setVelocity({10, 0});
  step(45);  // through the zone and through where the wall is

  EXPECT_THAT(journal, IsEmpty());
  EXPECT_GT(b.transform().position().x, 5.0f);
  // The ball has come to rest of the count at about x = 6 and reaches only to y = 0.5, so a ray at
  // y = 1.5 could hit nothing but the disabled wall.
  EXPECT_FALSE(physics.raycast({-10, 1.5f}, {1, 0}, 20).valid);
  EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 0).valid);
  gl::Collider2D* found[4];
  EXPECT_EQ(physics.overlapCircle({0, 0}, 1, gl::kAllLayers, found), 0);

  // Switched on again, the zone is met by what already overlaps it.
  body(b).setVelocity({});
  b.transform().setPosition({0, 0});
  zoneCollider.setEnabled(true);
  // This corner point lies inside the zone but about 1.13 from the ball's centre, outside its
  // radius, so only the zone can answer. It does so before any step has run.
  EXPECT_EQ(physics.raycast({0.8f, 0.8f}, {1, 0}, 0).collider, &zoneCollider);
  step(2);
  EXPECT_EQ(recorder(zone).enters, 1);
}

// One combination of the enemy being a trigger and the two layers being allowed to touch. Only a
// solid enemy on a colliding layer stops the player; only a trigger on a colliding layer gives an
// enter.
struct MatrixCase {
  const char* name;
  bool trigger;
  bool collide;
};

class LayerMatrix : public PhysicsTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(LayerMatrix, DecidesWhetherPlayerAndEnemyTouch) {
  const MatrixCase& c = GetParam();
  physics.setCollision("Player", "Enemy", c.collide);
  gl::GameObject& enemy = box("Enemy", {2, 0}, {1, 4}, c.trigger);
  // The enemy gets its layer after its collider exists, the player before, so both orders have to
  // take effect.
  enemy.setLayer(layer("Enemy"));
  gl::GameObject& player = world.createObject("Player");
  player.setLayer(layer("Player"));
  player.addComponent<gl::Rigidbody2D>().setVelocity({5, 0});
  player.addComponent<gl::CircleCollider2D>(0.5f);
  player.addComponent<Recorder>(&journal);
  // A third object on the default layer still meets both.
  gl::GameObject& other = box("Other", {-2, 0}, {1, 1}, true);
  step(40);

  EXPECT_EQ(recorder(player).enters, c.trigger && c.collide ? 1 : 0);
  EXPECT_EQ(recorder(player).collisions, !c.trigger && c.collide ? 1 : 0);
  // The player covers 4 m in 40 steps if nothing stops it, ending near x = 4. A solid enemy with
  // its face at 1.5 holds it near 1.0.
  EXPECT_EQ(player.transform().position().x > 3.0f, !(c.collide && !c.trigger));
  // The player starts to the right of this zone and moves away, so nothing has entered it yet. The
  // probe placed inside it then must.
  EXPECT_EQ(recorder(other).enters, 0);
  gl::GameObject& probe = ball("Probe", {-2, 0});
  step(2);
  EXPECT_EQ(recorder(other).enters, 1);
  EXPECT_EQ(recorder(probe).enters, 1);
}

INSTANTIATE_TEST_SUITE_P(Physics, LayerMatrix,
                         ::testing::Values(MatrixCase{"SolidColliding", false, true},
                                           MatrixCase{"SolidApart", false, false},
                                           MatrixCase{"TriggerColliding", true, true},
                                           MatrixCase{"TriggerApart", true, false}),
                         CaseName());

TEST_F(PhysicsTest, ChangingTheMatrixEndsOverlapsThatMayNoLongerTouch) {
  gl::GameObject& zone = box("Zone", {0, 0}, {4, 4}, true);
  zone.setLayer(layer("Pickups"));
  ball("Sitter", {0, 0});
  step(3);
  ASSERT_EQ(recorder(zone).enters, 1);
  physics.setCollision("Pickups", "Default", false);
  // Forbidding the pair takes effect on an overlap already under way: the next step sends the exit
  // although nobody moved.
  step(1);
  EXPECT_EQ(recorder(zone).exits, 1);
}

TEST_F(PhysicsTest, CallbacksMayDestroyAndDeactivateWhatTheyTouch) {
  gl::GameObject& zone = box("Zone", {0, 0}, {4, 4}, true);
  // Three enter the zone in the same step; each is destroyed by the zone's enter callback.
  for (int i = 0; i < 3; ++i)
    ball("Runner" + std::to_string(i), {-2.0f + 2.0f * i, 0});
  gl::GameObject& deactivated = ball("Sleeper", {1, 1.5f});
  recorder(zone).onEnter = [&](Recorder& self, gl::Collider2D& other) {
    if (&other.gameObject() == &deactivated)
      other.gameObject().setActive(false);
    else
      self.world().destroy(other.gameObject());
  };
  step(3);

  EXPECT_EQ(recorder(zone).enters, 4);
  // The deactivated one ends its overlap at once; the destroyed ones at the end of the frame.
  EXPECT_EQ(recorder(zone).exits, 4);
  // Each overlap ends in the step it began, so no stay may follow an enter, even for the steps run
  // afterwards.
  EXPECT_EQ(recorder(zone).stays, 0);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(world.find("Runner" + std::to_string(i)), nullptr);
  EXPECT_EQ(physics.bodyCount(), 1);
  step(5);
  EXPECT_EQ(recorder(zone).enters, 4);
}

struct OrderCase {
  const char* name;
  bool zoneFirst;  // which side Box2D reports first follows the order of creation
};

// Builds the same overlap in either creation order, so that each side gets to be told first. zone
// and runner are null until make() has run, which each test must call before anything else.
class EnterOrder : public PhysicsTest, public ::testing::WithParamInterface<OrderCase> {
 protected:
  // Circles both: Box2D puts the earlier one first. (A box would always come first.)
  void make() {
    if (GetParam().zoneFirst) makeZone();
    runner = &ball("Runner", {0, 0});
    if (!GetParam().zoneFirst) makeZone();
  }
  void makeZone() {
    zone = &world.createObject("Zone");
    zone->addComponent<gl::CircleCollider2D>(2.0f).setTrigger(true);
    zone->addComponent<Recorder>(&journal);
  }
  // Reads the journal instead of the recorders because it outlives an object that destroys itself
  // during the step.
  int entersHeard() const {
    return static_cast<int>(std::count_if(journal.begin(), journal.end(), [](const auto& line) {
      return line.find(":enter:") != std::string::npos;
    }));
  }
  gl::GameObject* zone = nullptr;
  gl::GameObject* runner = nullptr;
};

// Whichever side hears first and destroys itself, the other is not told of it.
TEST_P(EnterOrder, TheSecondSideIsNotToldOfAFirstThatDestroyedItself) {
  make();
  auto destroySelf = [](Recorder& self, gl::Collider2D&) {
    self.world().destroy(self.gameObject());
  };
  recorder(*zone).onEnter = destroySelf;
  recorder(*runner).onEnter = destroySelf;
  step();  // one of them is gone by now: read the journal
  EXPECT_EQ(entersHeard(), 1);
  EXPECT_EQ(physics.bodyCount(), 1);
}

// An exit goes only to a side that had the enter.
TEST_P(EnterOrder, ASideSwitchedOffDuringTheEnterGetsNoLoneExit) {
  make();
  // With the zone told first, the runner's collider is off before its turn: it gets neither enter
  // nor exit. With the runner told first, it has had its enter and so must also get the exit. Both
  // play out within the one step.
  recorder(*zone).onEnter = [](Recorder&, gl::Collider2D& other) { other.setEnabled(false); };
  step();
  EXPECT_EQ(recorder(*zone).enters, 1);
  EXPECT_EQ(recorder(*zone).exits, 1);
  EXPECT_EQ(recorder(*runner).exits, recorder(*runner).enters);
  EXPECT_EQ(recorder(*runner).enters, GetParam().zoneFirst ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Physics, EnterOrder,
                         ::testing::Values(OrderCase{"ZoneFirst", true},
                                           OrderCase{"RunnerFirst", false}),
                         CaseName());

TEST_F(PhysicsTest, LeavingTheWorldEndsOverlapsWithAnExitToTheSidesStillActive) {
  gl::GameObject& zone = box("Zone", {0, 0}, {4, 4}, true);
  gl::GameObject& sitter = ball("Sitter", {0, 0});
  step(3);
  ASSERT_EQ(recorder(zone).enters, 1);
  ASSERT_EQ(recorder(sitter).enters, 1);

  sitter.setActive(false);  // before any step: the exit comes at once
  EXPECT_EQ(recorder(zone).exits, 1);
  // An inactive object hears nothing, so the exit goes to the zone alone.
  EXPECT_EQ(recorder(sitter).exits, 0);

  sitter.setActive(true);
  step(2);
  EXPECT_EQ(recorder(zone).enters, 2);
  EXPECT_EQ(recorder(sitter).enters, 2);

  // Switching off only the collider: its object's components hear the exit too.
  sitter.getComponent<gl::CircleCollider2D>()->setEnabled(false);
  EXPECT_EQ(recorder(zone).exits, 2);
  EXPECT_EQ(recorder(sitter).exits, 1);

  sitter.getComponent<gl::CircleCollider2D>()->setEnabled(true);
  step(2);
  world.destroy(zone);
  // The zone is only marked so far, and the sitter's count still holds the one exit from before.
  EXPECT_EQ(recorder(sitter).exits, 1);
  step(1);  // destruction happens at the end of the frame
  EXPECT_EQ(recorder(sitter).exits, 2);
}

// enters is the callback count expected on both sides: 1 as soon as either collider is a trigger,
// 0 when both are solid.
struct KinematicCase {
  const char* name;
  bool movingTrigger;
  bool standingTrigger;
  bool standingKinematic;
  int enters;
};

class KinematicTriggers : public PhysicsTest,
                          public ::testing::WithParamInterface<KinematicCase> {};

// Box2D makes no contact without a dynamic body; triggers still meet kinematic bodies.
TEST_P(KinematicTriggers, MeetStaticAndKinematicColliders) {
  const KinematicCase& c = GetParam();
  gl::GameObject& standing = box("Standing", {0, 0}, {2, 2}, c.standingTrigger);
  if (c.standingKinematic) standing.addComponent<gl::Rigidbody2D>().setKinematic(true);
  gl::GameObject& mover = ball("Mover", {-3, 0});
  mover.getComponent<gl::CircleCollider2D>()->setTrigger(c.movingTrigger);
  body(mover).setKinematic(true);
  body(mover).setVelocity({10, 0});
  // Covers 8 m, from -3 to 5. The kinematic mover is not stopped by a solid collider, so every
  // case goes all the way through and each enter must be matched by an exit.
  step(40);

  EXPECT_EQ(recorder(mover).enters, c.enters);
  EXPECT_EQ(recorder(standing).enters, c.enters);
  EXPECT_EQ(recorder(mover).exits, c.enters);
  EXPECT_EQ(recorder(standing).stays, recorder(mover).stays);
  if (c.enters) {
    EXPECT_GE(recorder(mover).stays, 10);
  }
  EXPECT_EQ(recorder(mover).collisions, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, KinematicTriggers,
    ::testing::Values(KinematicCase{"IntoStaticTrigger", false, true, false, 1},
                      KinematicCase{"TriggerIntoStaticSolid", true, false, false, 1},
                      KinematicCase{"IntoKinematicTrigger", false, true, true, 1},
                      KinematicCase{"SolidIntoStaticSolid", false, false, false, 0},
                      KinematicCase{"SolidIntoKinematicSolid", false, false, true, 0}),
    CaseName());

TEST_F(PhysicsTest, SwitchingABodyToKinematicKeepsItsOverlapWithoutANewEnter) {
  gl::GameObject& zone = box("Zone", {0, 0}, {4, 4}, true);
  gl::GameObject& sitter = ball("Sitter", {0, 0});
  step(3);
  body(sitter).setKinematic(true);
  step(3);
  body(sitter).setKinematic(false);
  step(3);
  EXPECT_EQ(recorder(zone).enters, 1);
  EXPECT_EQ(recorder(zone).exits, 0);
  // Nine steps in all: one enter and eight stays. A step lost at either switch would lower the
  // count, and a rebuilt overlap would add an enter or exit.
  EXPECT_EQ(recorder(zone).stays, 8);
}

TEST_F(PhysicsTest, AChildColliderReportsToItsObjectAndToTheBodyObject) {
  box("Zone", {0, 0}, {2, 2}, true);
  gl::GameObject& parent = world.createObject("Parent");
  parent.transform().setPosition({-3, 0});
  parent.addComponent<gl::Rigidbody2D>().setVelocity({10, 0});
  parent.addComponent<Recorder>(&journal);
  gl::GameObject& child = world.createObject("Child");
  // Parented before the collider is added, so the collider finds the parent's body at once and
  // needs no body of its own.
  child.transform().setParent(&parent.transform(), false);
  child.transform().setLocalPosition({0, 0.5f});
  auto& collider = child.addComponent<gl::CircleCollider2D>(0.25f);
  child.addComponent<Recorder>(&journal);
  EXPECT_EQ(collider.attachedRigidbody(), parent.getComponent<gl::Rigidbody2D>());
  step(12);
  EXPECT_EQ(recorder(parent).enters, 1);
  EXPECT_EQ(recorder(child).enters, 1);
  // The zone is told of the collider's own object, not of the parent that carries the body,
  // although both of those hear the enter themselves.
  EXPECT_THAT(journal, ::testing::Contains("Zone:enter:Child"));
  EXPECT_NEAR(child.transform().position().y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace gltest
