// The cost of fixed steps: the world tells its observer around each step, and the timer's
// percentiles come out of its histogram.
#include <gtest/gtest.h>

#include <vector>

#include "Probe.h"
#include "platform/runtime/StepTimer.h"

namespace gltest {
namespace {

// Records what the observer was told and whether a component stepped in between.
struct Order : gl::StepObserver {
  const Probe* probe = nullptr;
  std::vector<int> seen;  // fixed steps the probe had taken at each call
  int begins = 0, ends = 0;
  void stepBegins() override {
    ++begins;
    seen.push_back(probe->fixedSteps);
  }
  void stepEnded() override {
    ++ends;
    seen.push_back(probe->fixedSteps);
  }
};

TEST(StepObserver, IsToldAroundEveryFixedStepAndNothingElse) {
  gl::World world;
  Order order;
  order.probe = &world.createObject("p").addComponent<Probe>();
  world.setStepObserver(&order);
  runFrames(world, 6, 1.0f / 60);  // five fixed steps in six frames
  EXPECT_EQ(order.begins, 5);
  EXPECT_EQ(order.ends, 5);
  ASSERT_EQ(order.seen.size(), 10u);
  for (int step = 0; step < 5; ++step) {
    EXPECT_EQ(order.seen[static_cast<size_t>(2 * step)], step) << "told before the step";
    EXPECT_EQ(order.seen[static_cast<size_t>(2 * step + 1)], step + 1) << "told after it";
  }
  world.setStepObserver(nullptr);
  runFrames(world, 6, 1.0f / 60);
  EXPECT_EQ(order.begins, 5) << "taken away, it hears nothing";
}

TEST(StepTimer, PercentilesComeFromTheStepsRecorded) {
  gl::StepTimer timer;
  EXPECT_EQ(timer.percentileMs(0.5), 0.0);
  for (int i = 0; i < 98; ++i)
    timer.record(0.204);
  timer.record(3.004);
  timer.record(250.0);  // beyond the histogram: counted in its last bin
  EXPECT_EQ(timer.steps(), 100);
  EXPECT_NEAR(timer.percentileMs(0.5), 0.21, 1e-9);
  EXPECT_NEAR(timer.percentileMs(0.98), 0.21, 1e-9);
  EXPECT_NEAR(timer.percentileMs(0.99), 3.01, 1e-9);
  EXPECT_NEAR(timer.percentileMs(1.0), gl::StepTimer::kBins * gl::StepTimer::kBinMs, 1e-9);
  EXPECT_NEAR(timer.meanMs(), (98 * 0.204 + 3.004 + 250.0) / 100, 1e-9) << "the mean is exact";
}

TEST(StepTimer, TimesTheStepsOfARealWorld) {
  gl::World world;
  gl::StepTimer timer;
  world.createObject("p").addComponent<Probe>();
  world.setStepObserver(&timer);
  runFrames(world, 60, 1.0f / 60);
  EXPECT_EQ(timer.steps(), 50);
  EXPECT_GT(timer.percentileMs(0.99), 0.0);
}

}  // namespace
}  // namespace gltest
