// Costs of the runtime core: component steps, routine resumption, and heap allocations in a
// steady state of spawning, recycling, routines and timed invocations.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "platform/runtime/Invoker.h"
#include "platform/runtime/World.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Its step is a single increment, so the time measured is mostly the runtime's cost of reaching
// it.
class Ticker : public gl::Component {
  GL_COMPONENT(Ticker)
  int ticks = 0;

 protected:
  void onFrameStep() override { ++ticks; }
};

void BM_ComponentFrameStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  gl::World world;
  world.time().timeScale = 0.0f;  // frame steps only: no fixed steps
  for (int i = 0; i < count; ++i)
    world.createObject("t").addComponent<Ticker>();
  // One frame outside the timed loop keeps first-frame work out of the figure.
  world.frame(kFrame);
  for (auto _ : state)
    world.frame(kFrame);
  // kIsRate divides the count by the elapsed seconds and kInvert turns that into seconds per
  // component: 10000 components over 100 frames in 0.02 s give 20 ns.
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(count) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_ComponentFrameStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Waiter : public gl::Component {
  GL_COMPONENT(Waiter)
  int resumes = 0;
  // Has no end of its own: after each wait it counts one resumption and waits again.
  gl::Routine loop() {
    for (;;) {
      co_await gl::nextFrame();
      ++resumes;
    }
  }
};

void BM_ResumeRoutines(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  gl::World world;
  world.time().timeScale = 0.0f;
  for (int i = 0; i < count; ++i) {
    Waiter& w = world.createObject("w").addComponent<Waiter>();
    w.startRoutine(w.loop());
  }
  world.frame(kFrame);
  for (auto _ : state)
    world.frame(kFrame);
  state.counters["ns_per_routine"] = benchmark::Counter(
      static_cast<double>(count) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_ResumeRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A bullet-like copy: lives a few frames through a routine, schedules a call, then parks itself.
int gHits = 0;
// Like gHits, this runs on across calls of the benchmark function, so readers must take
// differences.
int gRecycles = 0;

// Enabling a shot starts both its timed Hit and its flight, and the flight ends by parking and
// disabling it. Gun enables it again later, which makes the same copy repeat the cycle.
class Shot : public gl::Component {
  GL_COMPONENT(Shot)
  std::vector<gl::Ref<gl::GameObject>>* parked = nullptr;
  gl::Ref<gl::Transform> poolRoot;
  int hits = 0;

  void Hit() {
    ++hits;
    ++gHits;
  }
  const gl::InvokeTable* invokeTable() const override {
    // A function-local static, so the table is built on the first call and then shared by the
    // shots.
    static const auto table = gl::InvokeTable::of<Shot>({{"Hit", &Shot::Hit}});
    return &table;
  }
  gl::Routine fly() {
    co_await gl::nextFrame();
    transform().translate({0.1f, 0});
    co_await gl::waitSeconds(0.05f);
    // Drops calls still pending, so that none carries over into the copy's next life.
    world().dropInvocations(gameObject());
    transform().setParent(poolRoot.get());
    // No wait stands between this and the end of the routine, so the shot is listed and switched
    // off in one go.
    parked->push_back(gl::Ref<gl::GameObject>(gameObject()));
    gameObject().setActive(false);
    ++gRecycles;
  }

 protected:
  void onEnabled() override {
    // 0.02 s falls within the flight, which waits 0.05 s after its first frame.
    invoke("Hit", 0.02f);
    startRoutine(fly());
  }
};

class Gun : public gl::Component {
  GL_COMPONENT(Gun)
  gl::GameObject* shotTemplate = nullptr;
  std::vector<gl::Ref<gl::GameObject>> parked;
  gl::Ref<gl::Transform> poolRoot;

 protected:
  void onFrameStep() override {
    for (int i = 0; i < 8; ++i)
      spawn();
  }

 private:
  void spawn() {
    // Parked copies are reused newest first. Activation comes last because it starts the flight,
    // which should begin unparented and at the origin.
    if (!parked.empty()) {
      gl::GameObject& o = *parked.back().get();
      parked.pop_back();
      o.transform().setParent(nullptr);
      o.transform().setPosition({0, 0});
      o.setActive(true);
      return;
    }
    gl::GameObject& copy = world().instantiate(*shotTemplate, {0, 0});
    Shot* s = copy.getComponent<Shot>();
    // Set after the copy is made, which is early enough because fly() reads both fields only after
    // its waits. A recycled copy keeps them, so the pointer to this Gun's list must stay valid.
    s->parked = &parked;
    s->poolRoot = poolRoot;
  }
};

void BM_SteadyStateAllocations(benchmark::State& state) {
  gl::World world;
  gl::GameObject& tpl = world.templates().create("Shot");
  tpl.addComponent<Shot>();
  gl::GameObject& pool = world.createObject("_ObjectPool");
  Gun& gun = world.createObject("Gun").addComponent<Gun>();
  // Needed before the first frame, in which Gun already copies the template.
  gun.shotTemplate = &tpl;
  gun.poolRoot = pool.transform();
  // Reserved ahead so that parking doesn't grow the list during measured frames. Eight shots a
  // frame, each away for roughly four frames, need a few dozen places.
  gun.parked.reserve(256);
  // Warm up until every pool and scratch list has reached its steady size.
  for (int i = 0; i < 600; ++i)
    world.frame(kFrame);
  uint64_t before = glbench::allocationCount();
  // Taken after the warm-up, so the per-frame figures cover the measured frames alone.
  int hitsBefore = gHits, recyclesBefore = gRecycles;
  int64_t frames = 0;
  for (auto _ : state) {
    world.frame(kFrame);
    ++frames;
  }
  uint64_t allocations = glbench::allocationCount() - before;
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["live_objects"] = static_cast<double>(world.objectCount());
  // Proof that the frames did the work: calls ran and copies went back to the pool.
  state.counters["invokes_per_frame"] =
      static_cast<double>(gHits - hitsBefore) / static_cast<double>(frames);
  state.counters["recycles_per_frame"] =
      static_cast<double>(gRecycles - recyclesBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyStateAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
