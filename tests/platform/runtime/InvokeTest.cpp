/*
 * Checks calls scheduled by name with a delay: when they run, in what order, and what cancels or
 * drops them. A component writes to a journal as its operations run, so each test schedules calls,
 * advances a number of frames, then reads the journal or asks what is still pending.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/Log.h"
#include "platform/runtime/Invoker.h"

namespace gltest {
namespace {

class Caller : public gl::Component {
  GL_COMPONENT(Caller)
  std::vector<std::string>* journal = nullptr;
  void NextWave() { journal->push_back("NextWave@" + std::to_string(world().time().frameCount)); }
  void SpawnEnemies() { journal->push_back("SpawnEnemies"); }
  const gl::InvokeTable* invokeTable() const override {
    // Built on first use and shared by all Callers. A name given to invoke is looked up here, so
    // an operation left out of the table cannot be scheduled.
    static const auto table = gl::InvokeTable::of<Caller>(
        {{"NextWave", &Caller::NextWave}, {"SpawnEnemies", &Caller::SpawnEnemies}});
    return &table;
  }
};

struct Fixture {
  std::vector<std::string> journal;  // outlives the world
  gl::World world;
  Caller* caller;
  Fixture() {
    caller = &world.createObject("director").addComponent<Caller>();
    caller->journal = &journal;
  }
};

// A 1 s delay at 60 frames per real second: when, in frames, does it run?
struct ScaleCase {
  // Game time passes at this rate: at 0.3, one game second takes 1 / 0.3 ≈ 3.33 real seconds, or
  // 200 frames. At 0 it stands still and the call stays pending.
  float timeScale;
  int framesRun;
  bool ran;
};
class InvokeTimeScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(InvokeTimeScale, DelayIsInScaledGameTime) {
  Fixture f;
  f.world.time().timeScale = GetParam().timeScale;
  f.caller->invoke("NextWave", 1.0f);
  // Stops one frame short, so the test fails if the call comes early as well as if it comes late.
  runFrames(f.world, GetParam().framesRun - 1);
  EXPECT_TRUE(f.journal.empty());
  runFrames(f.world, 1);
  EXPECT_EQ(!f.journal.empty(), GetParam().ran);
  EXPECT_EQ(f.caller->isInvoking("NextWave"), !GetParam().ran);
}

INSTANTIATE_TEST_SUITE_P(Scales, InvokeTimeScale,
                         testing::Values(ScaleCase{1.0f, 60, true}, ScaleCase{0.3f, 200, true},
                                         ScaleCase{0.0f, 600, false}));

TEST(Invoke, CancelByNameOrAllAndPendingQueries) {
  Fixture f;
  f.caller->invoke("NextWave", 0.5f);
  f.caller->invoke("SpawnEnemies", 0.5f);
  EXPECT_TRUE(f.caller->isInvoking());
  f.caller->cancelInvoke("NextWave");
  EXPECT_FALSE(f.caller->isInvoking("NextWave"));
  EXPECT_TRUE(f.caller->isInvoking("SpawnEnemies"));
  // 40 frames are about 0.67 s, past the 0.5 s delay, so the cancelled call would have shown up by
  // now.
  runFrames(f.world, 40);
  EXPECT_EQ(f.journal, (std::vector<std::string>{"SpawnEnemies"}));

  f.caller->invoke("NextWave", 0.1f);
  f.caller->cancelInvoke();
  EXPECT_FALSE(f.caller->isInvoking());
  runFrames(f.world, 20);
  EXPECT_EQ(f.journal.size(), 1u);
}

TEST(Invoke, DueCallsRunInSchedulingOrderAndTheSameNameMayBePendingManyTimes) {
  Fixture f;
  f.caller->invoke("SpawnEnemies", 0.5f);
  f.caller->invoke("NextWave", 0.1f);
  f.caller->invoke("SpawnEnemies", 0.2f);
  runFrames(f.world, 40);  // all due by the time this large step has passed
  ASSERT_EQ(f.journal.size(), 3u);
  // Searching backwards from position 0 tests for a prefix, which leaves out the frame number
  // after the name.
  EXPECT_EQ(f.journal[0].rfind("NextWave", 0), 0u);  // due first, so ran in an earlier frame

  f.journal.clear();
  // A zero delay waits for the next frame. Both calls are then due together, and the one scheduled
  // first runs first.
  f.caller->invoke("SpawnEnemies", 0.0f);
  f.caller->invoke("NextWave", 0.0f);
  runFrames(f.world, 1);
  EXPECT_EQ(f.journal,
            (std::vector<std::string>{"SpawnEnemies",
                                      "NextWave@" + std::to_string(f.world.time().frameCount)}));
}

TEST(Invoke, RunsOnAnObjectDeactivatedAfterSchedulingButNotOnARecycledCopy) {
  Fixture f;
  f.caller->invoke("NextWave", 0.1f);
  f.caller->gameObject().setActive(false);
  runFrames(f.world, 10);
  EXPECT_EQ(f.journal.size(), 1u);

  // The pool drops what was pending on a copy (and its children) when it parks it.
  gl::GameObject& child = f.world.createObject("child");
  child.transform().setParent(&f.caller->transform());
  Caller& childCaller = child.addComponent<Caller>();
  childCaller.journal = &f.journal;
  f.caller->invoke("NextWave", 0.1f);
  childCaller.invoke("SpawnEnemies", 0.1f);
  // Dropping on the parent clears the child's pending call too: the journal keeps its one earlier
  // entry.
  f.world.dropInvocations(f.caller->gameObject());
  runFrames(f.world, 10);
  EXPECT_EQ(f.journal.size(), 1u);
}

TEST(Invoke, UnknownNameIsReportedOnceAndIgnored) {
  Fixture f;
  gl::LogCapture logs;
  f.caller->invoke("NoSuchThing", 0.0f);
  f.caller->invoke("NoSuchThing", 0.0f);
  EXPECT_EQ(logs.count("Invoke: Caller has no operation named 'NoSuchThing'"), 1);
  // An unknown name leaves nothing pending.
  EXPECT_FALSE(f.caller->isInvoking());
}

TEST(Invoke, DestroyedComponentIsNotCalled) {
  Fixture f;
  f.caller->invoke("NextWave", 0.0f);
  // The call was scheduled before the object was destroyed, so it must be discarded when it falls
  // due.
  f.world.destroy(f.caller->gameObject());
  runFrames(f.world, 2);
  EXPECT_TRUE(f.journal.empty());
}

}  // namespace
}  // namespace gltest
