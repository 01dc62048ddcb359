/*
 * Runs coroutines on a component and checks the frame in which their waits end. The routines of
 * Runner append to steps as they pass a wait, often with the frame count, so a test starts one,
 * advances the world and compares the list. startRoutine runs the body at once up to its first
 * wait; after that the world's frames resume it. Finished and abandoned routines leave
 * world.routines(), which several tests confirm by its size.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace gltest {
namespace {

class Runner : public gl::Component {
  GL_COMPONENT(Runner)
  std::vector<std::string> steps;
  bool flag = false;

  gl::Routine waitsSeconds(float s) {
    steps.push_back("start");
    co_await gl::waitSeconds(s);
    steps.push_back("after@" + std::to_string(world().time().frameCount));
  }
  gl::Routine waitsFrames() {
    steps.push_back("f0");
    co_await gl::nextFrame();
    steps.push_back("f1@" + std::to_string(world().time().frameCount));
    co_await gl::nextFrame();
    steps.push_back("f2@" + std::to_string(world().time().frameCount));
  }
  gl::Routine waitsForFlag() {
    co_await gl::waitUntil([this] { return flag; });
    steps.push_back("flag");
  }
  gl::Routine deactivatesItself() {
    co_await gl::nextFrame();
    gameObject().setActive(false);
    steps.push_back("after deactivate");  // still runs to its next wait, then is abandoned
    co_await gl::nextFrame();
    steps.push_back("never");
  }
  gl::Routine destroysItself() {
    co_await gl::nextFrame();
    // Destruction is deferred, so the routine still reaches its next wait; it is abandoned with
    // the object and never gets past it.
    world().destroy(gameObject());
    co_await gl::nextFrame();
    steps.push_back("never");
  }
  // Ends by starting a fresh copy of itself, as count-up displays do.
  gl::Routine restartsItself(int left) {
    steps.push_back("tick");
    co_await gl::nextFrame();
    // Each copy adds one tick and takes one frame; starting with 1000 gives ticks for 1000 down to
    // 0, which is 1001.
    if (left > 0) startRoutine(restartsItself(left - 1));
  }
};

TEST(Routine, RunsAtOnceToItsFirstWaitThenResumesAfterScaledSeconds) {
  gl::World world;
  Runner& r = world.createObject("r").addComponent<Runner>();
  world.time().timeScale = 0.5f;
  r.startRoutine(r.waitsSeconds(0.5f));
  EXPECT_EQ(r.steps, (std::vector<std::string>{"start"}));
  // At half speed a 1/60 s frame adds 1/120 s of game time, so 0.5 s takes 60 frames: 59 must not
  // be enough.
  runFrames(world, 59);
  EXPECT_EQ(r.steps.size(), 1u);
  runFrames(world, 1);
  EXPECT_EQ(r.steps.back(), "after@60");
  EXPECT_EQ(world.routines().size(), 0u);
}

TEST(Routine, NextFrameResumesOncePerFrameNeverInTheFrameItWaited) {
  gl::World world;
  Runner& r = world.createObject("r").addComponent<Runner>();
  runFrames(world, 2);
  r.startRoutine(r.waitsFrames());
  runFrames(world, 2);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"f0", "f1@3", "f2@4"}));
}

TEST(Routine, WaitUntilResumesWhenTheConditionHolds) {
  gl::World world;
  Runner& r = world.createObject("r").addComponent<Runner>();
  r.startRoutine(r.waitsForFlag());
  runFrames(world, 5);
  EXPECT_TRUE(r.steps.empty());
  r.flag = true;
  runFrames(world, 1);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"flag"}));
}

TEST(Routine, AbandonedWhenItsObjectDeactivatesEvenIfReactivated) {
  gl::World world;
  Runner& r = world.createObject("r").addComponent<Runner>();
  r.startRoutine(r.waitsSeconds(0.1f));
  r.gameObject().setActive(false);
  // Reactivating must not revive the routine: the 20 frames cover well over its 0.1 s, yet "after"
  // is never recorded.
  r.gameObject().setActive(true);
  runFrames(world, 20);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"start"}));
  EXPECT_EQ(world.routines().size(), 0u);

  // Starting on an inactive object is refused.
  r.gameObject().setActive(false);
  // waitsFrames() by itself does not run the body, so a refused start leaves no "f0" behind; steps
  // still has its one entry.
  EXPECT_FALSE(r.startRoutine(r.waitsFrames()));
  EXPECT_EQ(r.steps.size(), 1u);
}

TEST(Routine, MayDeactivateOrDestroyItsOwnObject) {
  gl::World world;
  Runner& a = world.createObject("a").addComponent<Runner>();
  Runner& b = world.createObject("b").addComponent<Runner>();
  gl::Ref<Runner> bRef(b);
  a.startRoutine(a.deactivatesItself());
  b.startRoutine(b.destroysItself());
  runFrames(world, 5);
  EXPECT_EQ(a.steps, (std::vector<std::string>{"after deactivate"}));
  EXPECT_FALSE(bRef);
  EXPECT_EQ(world.routines().size(), 0u);
}

TEST(Routine, RestartingItselfDoesNotRecurse) {
  gl::World world;
  Runner& r = world.createObject("r").addComponent<Runner>();
  r.startRoutine(r.restartsItself(1000));
  runFrames(world, 1001);
  EXPECT_EQ(r.steps.size(), 1001u);
  EXPECT_LE(world.routines().size(), 1u);
}

TEST(Routine, StoppedRoutinesDoNotResume) {
  gl::World world;
  Runner& r = world.createObject("r").addComponent<Runner>();
  gl::RoutineHandle h = r.startRoutine(r.waitsFrames());
  r.startRoutine(r.waitsSeconds(0.05f));
  r.stopRoutine(h);
  runFrames(world, 10);
  // The first routine had recorded "f0" before it was stopped. The other one is unaffected, and
  // its 0.05 s end after three frames of 1/60 s.
  EXPECT_EQ(r.steps, (std::vector<std::string>{"f0", "start", "after@3"}));
  r.startRoutine(r.waitsFrames());
  r.stopAllRoutines();
  runFrames(world, 3);
  EXPECT_EQ(r.steps.back(), "f0");
}

}  // namespace
}  // namespace gltest
