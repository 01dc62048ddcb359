/*
 * Drives a world by hand, frame by frame, and compares the callbacks its components receive with
 * an exact expected order. Probe writes its events to a journal and counts its steps, so several
 * tests clear the journal after setup and then check just what the next action caused. Activating,
 * deactivating and disabling report inside the call itself, while destruction reports at the end
 * of the frame. The last two tests leave callbacks aside and check object lookups and how a
 * child's placement follows its parent.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace gltest {
namespace {

using Journal = std::vector<std::string>;

TEST(Lifecycle, NewComponentIsCreatedAndEnabledAtOnceAndStartsBeforeItsFirstStep) {
  Journal j;  // outlives the world, whose teardown still reports
  gl::World world;
  gl::GameObject& o = world.createObject("a");
  Probe& p = o.addComponent<Probe>(&j);
  EXPECT_EQ(j, (Journal{"a:created", "a:enabled"}));
  EXPECT_EQ(p.firstFrames, 0);

  world.frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(j, (Journal{"a:created", "a:enabled", "a:first"}));
  EXPECT_EQ(p.fixedSteps, 1);
  EXPECT_EQ(p.frameSteps, 1);
  EXPECT_EQ(p.lateSteps, 1);
}

TEST(Lifecycle, FirstFrameRunsOncePerLifetimeInCreationOrder) {
  Journal j;  // outlives the world, whose teardown still reports
  gl::World world;
  gl::GameObject& b = world.createObject("b");
  // Inactive at the time of addComponent, so b's created and enabled callbacks are held back until
  // the setActive(true) below.
  b.setActive(false);
  b.addComponent<Probe>(&j);
  gl::GameObject& a = world.createObject("a");
  a.addComponent<Probe>(&j);
  b.setActive(true);  // activated after a, but created before it
  // Drops the created and enabled events of both objects, so only the frame's own events are
  // compared. Sorted by activation the result would be a, b; b must come first because it was
  // created first.
  j.clear();
  world.frame(kFrame);
  EXPECT_EQ(j, (Journal{"b:first", "a:first"}));

  // Deactivation and reuse do not start it again.
  j.clear();
  a.setActive(false);
  a.setActive(true);
  runFrames(world, 3);
  EXPECT_EQ(j, (Journal{"a:disabled", "a:enabled"}));
  EXPECT_EQ(a.getComponent<Probe>()->firstFrames, 1);
}

TEST(Lifecycle, ObjectCreatedInactiveIsCreatedOnlyWhenFirstActivated) {
  Journal j;  // outlives the world, whose teardown still reports
  gl::World world;
  gl::GameObject& o = world.createObject("o");
  o.setActive(false);
  // The component exists and can be referenced, yet its journal stays empty and it takes no steps
  // until the object is activated.
  Probe& p = o.addComponent<Probe>(&j);
  runFrames(world, 2);
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(p.frameSteps, 0);
  o.setActive(true);
  EXPECT_EQ(j, (Journal{"o:created", "o:enabled"}));
  o.setActive(true);  // already active: nothing more
  EXPECT_EQ(j.size(), 2u);
}

TEST(Lifecycle, ActiveInHierarchyFollowsParentsAndStopsSteps) {
  Journal j;  // outlives the world, whose teardown still reports
  gl::World world;
  gl::GameObject& parent = world.createObject("parent");
  gl::GameObject& child = world.createObject("child");
  child.transform().setParent(&parent.transform());
  Probe& p = child.addComponent<Probe>(&j);
  runFrames(world, 1);
  int steps = p.frameSteps;

  parent.setActive(false);
  // activeSelf is the child's own switch and is untouched by the parent's; activeInHierarchy needs
  // both to be on.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(j.back(), "child:disabled");
  runFrames(world, 5);
  EXPECT_EQ(p.frameSteps, steps);

  // The child's own switch goes off while the parent is already off. Turning the parent on
  // therefore does not bring the child back; that takes the child's own setActive(true).
  child.setActive(false);
  parent.setActive(true);
  EXPECT_FALSE(child.activeInHierarchy());
  child.setActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(j.back(), "child:enabled");
}

// A created callback that makes and activates an object of its own, several levels deep, while
// the activation that called it is still walking its list.
class Nester : public gl::Component {
  GL_COMPONENT(Nester)
  int depth = 0;
  // Counter shared by the whole nest; it must be set before the object is activated, since
  // onCreated increments through it.
  int* created = nullptr;

 protected:
  void onCreated() override {
    ++*created;
    // Depth 0 ends the chain. A Nester with depth 6 leads to 7 created callbacks, for depths 6
    // down to 0.
    if (depth == 0) return;
    gl::GameObject& inner = world().createObject("inner");
    // Must come before addComponent: on an active object onCreated would run inside addComponent,
    // before depth and created are set.
    inner.setActive(false);
    Nester& n = inner.addComponent<Nester>();
    n.depth = depth - 1;
    n.created = created;
    inner.setActive(true);
  }
};

TEST(Lifecycle, ActivationsNestedInCreatedCallbacksAllComplete) {
  gl::World world;
  int created = 0;
  gl::GameObject& root = world.createObject("root");
  root.setActive(false);
  for (int i = 0; i < 3; ++i) {
    gl::GameObject& child = world.createObject("child");
    child.transform().setParent(&root.transform(), false);
    Nester& n = child.addComponent<Nester>();
    n.depth = 6;
    n.created = &created;
  }
  root.setActive(true);
  EXPECT_EQ(created, 3 * 7);
}

TEST(Lifecycle, DisabledComponentGetsNoStepsButKeepsItsObjectActive) {
  Journal j;  // outlives the world, whose teardown still reports
  gl::World world;
  gl::GameObject& o = world.createObject("o");
  Probe& p = o.addComponent<Probe>(&j);
  runFrames(world, 1);
  p.setEnabled(false);
  EXPECT_EQ(j.back(), "o:disabled");
  runFrames(world, 3);
  EXPECT_EQ(p.frameSteps, 1);
  EXPECT_TRUE(o.activeInHierarchy());
  p.setEnabled(true);
  EXPECT_EQ(j.back(), "o:enabled");
}

TEST(Lifecycle, DestructionIsDeferredButHandlesAreAbsentAtOnce) {
  Journal j;  // outlives the world, whose teardown still reports
  gl::World world;
  gl::GameObject& parent = world.createObject("parent");
  parent.setTag("Enemy");
  gl::GameObject& child = world.createObject("child");
  child.transform().setParent(&parent.transform());
  child.addComponent<Probe>(&j);
  gl::Ref<gl::GameObject> parentRef(parent);
  gl::Ref<Probe> childProbe(child.getComponent<Probe>());
  j.clear();

  world.destroy(parent);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childProbe);
  EXPECT_EQ(world.findWithTag("Enemy"), nullptr);
  EXPECT_EQ(world.findObjectOfType<Probe>(), nullptr);
  EXPECT_TRUE(j.empty()) << "callbacks wait for the end of the frame";
  // Counted after destroy but before the frame, when both objects are still held; the frame then
  // removes parent and child, hence before - 2.
  size_t before = world.objectCount();

  world.frame(kFrame);
  EXPECT_EQ(j, (Journal{"child:disabled", "child:destroyed"}));
  EXPECT_EQ(world.objectCount(), before - 2);
}

TEST(Lifecycle, AComponentDestroyedWithItsObjectInOneFrameIsDestroyedOnce) {
  Journal j;
  gl::World world;
  gl::GameObject& o = world.createObject("o");
  Probe& p = o.addComponent<Probe>(&j);
  j.clear();
  // The component is queued on its own and again as part of its object; the journal must still
  // show one disabled and one destroyed event.
  world.destroy(p);
  world.destroy(o);
  world.frame(kFrame);
  EXPECT_EQ(j, (Journal{"o:disabled", "o:destroyed"}));
}

TEST(Lifecycle, ObjectsSpawnedDuringAStepActFromTheNextStep) {
  struct Spawner : gl::Component {
    GL_COMPONENT(Spawner)
    gl::Ref<Probe> spawned;
    void onFixedStep() override {
      // An empty Ref tests false, so the spawn happens in the first fixed step and is not repeated
      // while the probe lives.
      if (spawned) return;
      spawned = world().createObject("late").addComponent<Probe>();
    }
  };
  gl::World world;
  Spawner& s = world.createObject("s").addComponent<Spawner>();
  world.frame(0.02f);  // one fixed step: spawns during it
  ASSERT_TRUE(s.spawned);
  // The new probe misses the fixed step it was born in, but the frame step comes later in the same
  // frame and does reach it.
  EXPECT_EQ(s.spawned->fixedSteps, 0);
  EXPECT_EQ(s.spawned->firstFrames, 1) << "started before the frame steps of the same frame";
  EXPECT_EQ(s.spawned->frameSteps, 1);
  world.frame(0.02f);
  EXPECT_EQ(s.spawned->fixedSteps, 1);
}

TEST(Lifecycle, LookupsReturnActiveObjectsOnly) {
  gl::World world;
  gl::GameObject& hidden = world.createObject("Player");
  hidden.setTag("Player");
  hidden.addComponent<Probe>();
  hidden.setActive(false);
  EXPECT_EQ(world.find("Player"), nullptr);
  EXPECT_EQ(world.findWithTag("Player"), nullptr);
  EXPECT_EQ(world.findObjectOfType<Probe>(), nullptr);
  hidden.setActive(true);
  EXPECT_EQ(world.find("Player"), &hidden);
  EXPECT_EQ(world.findWithTag("Player"), &hidden);
  EXPECT_NE(world.findObjectOfType<Probe>(), nullptr);
}

TEST(Lifecycle, TransformComposesParentPlacement) {
  gl::World world;
  gl::GameObject& parent = world.createObject("parent");
  parent.transform().setPosition({10, 0});
  parent.transform().setRotation(90);
  gl::GameObject& child = world.createObject("child");
  // Passing false keeps the local values, so local rotation stays 0 and the world rotation becomes
  // the parent's 90.
  child.transform().setParent(&parent.transform(), false);
  child.transform().setLocalPosition({1, 0});
  // The parent's 90 degrees turn local (1, 0) into (0, 1); adding the parent's (10, 0) gives world
  // (10, 1).
  EXPECT_NEAR(child.transform().position().x, 10.0f, 1e-5f);
  EXPECT_NEAR(child.transform().position().y, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(child.transform().rotation(), 90.0f);

  child.transform().setParent(nullptr);  // keeps its world placement
  EXPECT_NEAR(child.transform().localPosition().x, 10.0f, 1e-5f);
  EXPECT_NEAR(child.transform().localPosition().y, 1.0f, 1e-5f);
  EXPECT_EQ(parent.transform().childCount(), 0);
}

}  // namespace
}  // namespace gltest
