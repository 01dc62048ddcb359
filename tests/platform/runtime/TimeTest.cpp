/*
 * Checks how frame length and time scale turn into fixed steps and into the delta times components
 * read.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace gltest {
namespace {

struct StepCase {
  float timeScale;
  float frameLength;
  int frames;
  int fixedSteps;
};
class FixedSteps : public testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, AsManyAsGameTimeHasAdvanced) {
  const StepCase c = GetParam();
  gl::World world;
  Probe& p = world.createObject("p").addComponent<Probe>();
  world.time().timeScale = c.timeScale;
  runFrames(world, c.frames, c.frameLength);
  // Below the cap, steps are game time divided by 0.02 s: 60 frames of 1/60 s at scale 0.3 give
  // 0.3 s, hence 15. Frame steps run once per frame whatever the scale, even at 0.
  EXPECT_EQ(p.fixedSteps, c.fixedSteps);
  EXPECT_EQ(p.frameSteps, c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedSteps,
    testing::Values(StepCase{1.0f, 1.0f / 60, 60, 50},  // 5 steps per 6 frames
                    StepCase{0.3f, 1.0f / 60, 60, 15},  // slow motion
                    StepCase{0.0f, 1.0f / 60, 60, 0},   // paused
                    StepCase{1.0f, 0.04f, 10, 20},      // slow machine: two per frame
                    StepCase{1.0f, 1.0f, 3, 3 * gl::Time::kMaxFixedStepsPerFrame}));  // capped

TEST(Time, FixedStepSeesTheFixedDeltaAndFrameSeesTheScaledOne) {
  struct Watch : gl::Component {
    GL_COMPONENT(Watch)
    float fixedDelta = 0, frameDelta = 0;
    // Both callbacks read the same deltaTime, which holds the fixed step length in one and the
    // scaled frame length in the other.
    void onFixedStep() override { fixedDelta = world().time().deltaTime; }
    void onFrameStep() override { frameDelta = world().time().deltaTime; }
  };
  gl::World world;
  Watch& w = world.createObject("w").addComponent<Watch>();
  world.time().timeScale = 0.5f;
  // Ten frames at half speed advance about 0.083 s, enough for fixed steps to happen and set
  // fixedDelta.
  runFrames(world, 10);
  EXPECT_FLOAT_EQ(w.fixedDelta, 0.02f);
  EXPECT_FLOAT_EQ(w.frameDelta, 0.5f / 60.0f);
  EXPECT_NEAR(world.time().time, 10 * 0.5 / 60, 1e-6);
  EXPECT_NEAR(world.time().unscaledTime, 10.0 / 60, 1e-6);
}

}  // namespace
}  // namespace gltest
