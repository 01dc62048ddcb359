// Test components that record what the runtime calls on them.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/World.h"

namespace gltest {

// Every lifecycle call lands in one shared journal as "name:event".
class Probe : public gl::Component {
  GL_COMPONENT(Probe)
  Probe() = default;
  // Without a journal the counters still work and no events are recorded. The journal is not owned
  // and must outlive the probe, because disabled and destroyed are written during teardown too.
  explicit Probe(std::vector<std::string>* journal) : journal_(journal) {}

  int fixedSteps = 0;
  int frameSteps = 0;
  int lateSteps = 0;
  int firstFrames = 0;

 protected:
  void onCreated() override { note("created"); }
  void onEnabled() override { note("enabled"); }
  void onFirstFrame() override {
    ++firstFrames;
    note("first");
  }
  void onFixedStep() override { ++fixedSteps; }
  void onFrameStep() override { ++frameSteps; }
  void onLateFrameStep() override { ++lateSteps; }
  void onDisabled() override { note("disabled"); }
  void onDestroyed() override { note("destroyed"); }

 private:
  void note(const char* event) {
    if (journal_) journal_->push_back(gameObject().name() + ":" + event);
  }
  std::vector<std::string>* journal_ = nullptr;
};

// Shorter than the 0.02 s fixed step, so some frames have none: six frames make five.
constexpr float kFrame = 1.0f / 60.0f;

// Returns after n whole frames, so work due at the end of the last one is done.
inline void runFrames(gl::World& world, int n, float dt = kFrame) {
  for (int i = 0; i < n; ++i)
    world.frame(dt);
}

}  // namespace gltest
