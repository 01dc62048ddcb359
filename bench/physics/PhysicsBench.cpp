// PhysicsBench: the arena physics workload run twice, on bare Box2D and as runtime objects, so
// the runtime's overhead reads as the ratio of the two.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

#include "AllocCounter.h"
#include "platform/physics/ChainCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"

namespace {

constexpr float kStep = 0.02f;  // 50 Hz
// 200 steps of 0.02 s are 4 simulated seconds run untimed, then 2800 steps (56 s) are timed.
constexpr int kWarmUpSteps = 200;
constexpr int kMeasuredSteps = 2800;
constexpr float kHalfWidth = 32.0f;  // a 64 x 36 m arena
constexpr float kHalfHeight = 18.0f;
constexpr float kEnemyRadius = 0.5f;
constexpr float kEnemyDamping = 2.0f;
// With a mass of 1 kg this accelerates an enemy at 30 m/s², and the damping of 2 levels its free
// speed off near 30 / 2 = 15 m/s.
constexpr float kPush = 30.0f;  // newtons, towards the centre
constexpr float kBulletRadius = 0.1f;
// At 0.02 s a step a bullet moves 0.4 m, twice its own diameter of 0.2 m.
constexpr float kBulletSpeed = 20.0f;
constexpr float kMass = 1.0f;             // the runtime's default, used by both ways
constexpr float kAngularDamping = 0.05f;  // likewise
// Walls and enemies on the bare side keep Box2D's default category 0x0001, so this bit marks
// bullets alone.
constexpr uint16 kBulletBit = 0x0002;

struct Bullet {
  gl::Vec2 position;
  gl::Vec2 velocity;
};

// Where everything starts, drawn once from the seeded generator so both ways run the same
// bodies.
struct Layout {
  std::vector<gl::Vec2> enemies;
  std::vector<Bullet> bullets;
};

// Both benchmarks call this separately and rely on getting the same result, so the seed and the
// order of the draws must stay fixed. The 1 m margin keeps x within ±31 and y within ±17, so an
// enemy of radius 0.5 starts clear of the walls. Enemies may start overlapping one another.
Layout makeLayout(int enemies, int bullets) {
  gl::Random random(1);
  Layout l;
  for (int i = 0; i < enemies; ++i) {
    const float x = random.range(-kHalfWidth + 1, kHalfWidth - 1);
    const float y = random.range(-kHalfHeight + 1, kHalfHeight - 1);
    l.enemies.push_back({x, y});
  }
  for (int i = 0; i < bullets; ++i) {
    const float x = random.range(-kHalfWidth + 1, kHalfWidth - 1);
    const float y = random.range(-kHalfHeight + 1, kHalfHeight - 1);
    const float angle = random.range(0.0f, 2 * gl::kPi);
    // The cosine and sine give a unit vector, so bullets differ in direction but share one speed.
    l.bullets.push_back({{x, y}, gl::Vec2{std::cos(angle), std::sin(angle)} * kBulletSpeed});
  }
  return l;
}

// Clockwise, so the one-sided segments face inwards.
const gl::Vec2 kArena[] = {{-kHalfWidth, -kHalfHeight},
                           {-kHalfWidth, kHalfHeight},
                           {kHalfWidth, kHalfHeight},
                           {kHalfWidth, -kHalfHeight}};

// Normalizing first makes the force equally strong at whatever distance from the centre. Both ways
// use this function, so their enemies are driven by the same rule.
gl::Vec2 pushFrom(gl::Vec2 position) {
  return (gl::Vec2{} - position).normalized() * kPush;
}

struct Figures {
  double meanMs = 0;
  double p50Ms = 0;
  double p99Ms = 0;
  double maxMs = 0;
  double contacts = 0;
  double allocationsPerStep = 0;
  // measure() leaves this at 0; the benchmark adds the final x and y of its bodies after the run.
  double positionSum = 0;
};

// Times every measured step; the buffers are sized before the clock starts.
template <class StepFn, class ContactsFn>
Figures measure(StepFn step, ContactsFn contacts) {
  for (int i = 0; i < kWarmUpSteps; ++i)
    step();
  std::vector<double> ms(kMeasuredSteps);
  double contactSum = 0;
  // Read after the warm-up and after ms is allocated, so neither is charged to the steps. The
  // contacts() calls fall outside the timed span but inside this count, so they must not allocate.
  const uint64_t allocationsBefore = glbench::allocationCount();
  for (int i = 0; i < kMeasuredSteps; ++i) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto end = std::chrono::steady_clock::now();
    ms[static_cast<size_t>(i)] = std::chrono::duration<double, std::milli>(end - start).count();
    contactSum += contacts();
  }
  const uint64_t allocations = glbench::allocationCount() - allocationsBefore;
  Figures f;
  for (double m : ms)
    f.meanMs += m;
  f.meanMs /= kMeasuredSteps;
  std::sort(ms.begin(), ms.end());
  // The samples are sorted by now. With 2800 of them p50 is index 1400 and p99 is index 2772,
  // which leaves 27 slower steps above it.
  f.p50Ms = ms[ms.size() / 2];
  f.p99Ms = ms[ms.size() * 99 / 100];
  f.maxMs = ms.back();
  f.contacts = contactSum / kMeasuredSteps;
  f.allocationsPerStep = static_cast<double>(allocations) / kMeasuredSteps;
  return f;
}

// Mean step time of the bare run, by enemy count, for the ratio.
std::map<int64_t, double>& bareMeans() {
  // Keyed by enemy count alone, so each Args pair needs its own enemy count; a second pair with
  // the same one would overwrite the first mean.
  static std::map<int64_t, double> means;
  return means;
}

void report(benchmark::State& state, const Figures& f) {
  // Manual time is given in seconds and covers the measured steps, without setup or warm-up: a
  // mean of 0.5 ms reports 0.5 * 2800 / 1000 = 1.4 s.
  state.SetIterationTime(f.meanMs * kMeasuredSteps / 1000.0);
  state.counters["mean_ms"] = f.meanMs;
  state.counters["p50_ms"] = f.p50Ms;
  state.counters["p99_ms"] = f.p99Ms;
  state.counters["max_ms"] = f.maxMs;
  state.counters["contacts"] = f.contacts;
  state.counters["allocs_per_step"] = f.allocationsPerStep;
  // Equal in both ways when they simulate the same thing.
  state.counters["position_sum"] = f.positionSum;
}

// The mass rule of Rigidbody2D: shapes place the centre and shape the inertia, the total is set.
void setMass(b2Body& body) {
  b2MassData data;
  body.GetMassData(&data);
  // The squared distance from the body's origin to its centre of mass, not a position.
  const float centre = b2Dot(data.center, data.center);
  const float scale = data.mass > 0 ? kMass / data.mass : 0;
  const float inertia = (data.I - data.mass * centre) * scale;
  data.I = inertia > 0 ? inertia + kMass * centre : 0;
  data.mass = kMass;
  body.SetMassData(&data);
}

void BM_ArenaBareBox2D(benchmark::State& state) {
  const Layout layout =
      makeLayout(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    // Built anew in each iteration so that it starts from the untouched layout. Gravity is zero:
    // enemies move by their push and bullets by their starting velocity.
    b2World world(b2Vec2(0, 0));
    // A sleeping body drops out of the solver, which would make the later steps cheaper.
    world.SetAllowSleeping(false);

    b2BodyDef wallDef;
    b2Body* walls = world.CreateBody(&wallDef);
    b2Vec2 corners[4];
    for (int i = 0; i < 4; ++i)
      corners[i].Set(kArena[i].x, kArena[i].y);
    b2ChainShape chain;
    chain.CreateLoop(corners, 4);
    b2FixtureDef wallFixture;
    wallFixture.shape = &chain;
    wallFixture.density = 1;
    // Box2D takes the larger restitution of two touching fixtures, so enemies bounce off the walls
    // fully too.
    wallFixture.restitution = 1;
    walls->CreateFixture(&wallFixture);

    std::vector<b2Body*> enemies;
    for (gl::Vec2 p : layout.enemies) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(p.x, p.y);
      def.linearDamping = kEnemyDamping;
      def.angularDamping = kAngularDamping;
      def.fixedRotation = true;
      def.allowSleep = false;
      b2Body* b = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = kEnemyRadius;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.density = 1;
      b->CreateFixture(&fixture);
      // Must follow CreateFixture, which recomputes the mass from density and area and would undo
      // it.
      setMass(*b);
      enemies.push_back(b);
    }
    std::vector<b2Body*> bullets;
    for (const Bullet& s : layout.bullets) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(s.position.x, s.position.y);
      def.linearVelocity.Set(s.velocity.x, s.velocity.y);
      def.angularDamping = kAngularDamping;
      // Has Box2D sweep the bullet against moving enemies as well as against the static walls.
      def.bullet = true;
      def.allowSleep = false;
      b2Body* b = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = kBulletRadius;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.density = 1;
      // Box2D mixes friction as the root of the product, so 0 here removes it from the bullet's
      // contacts whatever the other side has.
      fixture.friction = 0;
      fixture.restitution = 1;
      fixture.filter.categoryBits = kBulletBit;
      // The mask is 0xFFFD, everything except the bullet bit, so bullets pass through each other
      // but hit walls and enemies.
      fixture.filter.maskBits = static_cast<uint16>(0xFFFF & ~kBulletBit);
      b->CreateFixture(&fixture);
      setMass(*b);
      bullets.push_back(b);
    }

    Figures f = measure(
        [&] {
          // Step clears the applied forces when it ends, so the push has to be given again before
          // the next one.
          for (b2Body* e : enemies) {
            const gl::Vec2 force = pushFrom({e->GetPosition().x, e->GetPosition().y});
            e->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
          }
          world.Step(kStep, gl::PhysicsWorld::kVelocityIterations,
                     gl::PhysicsWorld::kPositionIterations);
        },
        [&] { return world.GetContactCount(); });
    // Summed in the order of creation, as the runtime way sums its objects.
    auto add = [&](const b2Body* b) {
      // Casting x first makes the addition run in double, so the sum adds no float rounding of its
      // own.
      f.positionSum += static_cast<double>(b->GetPosition().x) + b->GetPosition().y;
    };
    add(walls);
    for (const b2Body* b : enemies)
      add(b);
    for (const b2Body* b : bullets)
      add(b);
    bareMeans()[state.range(0)] = f.meanMs;
    report(state, f);
  }
}

// The game's way: an enemy pushes itself in its own fixed step.
class Pusher final : public gl::Component {
  GL_COMPONENT(Pusher)

 protected:
  // onFixedStep uses the pointer unchecked, so the object must have its Rigidbody2D before this
  // runs; the setup adds it ahead of Pusher.
  void onCreated() override { body_ = gameObject().getComponent<gl::Rigidbody2D>(); }
  void onFixedStep() override { body_->addForce(pushFrom(transform().position())); }

 private:
  gl::Rigidbody2D* body_ = nullptr;
};

void BM_ArenaRuntime(benchmark::State& state) {
  const Layout layout =
      makeLayout(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    gl::World world(1);
    gl::PhysicsWorld physics(world);
    // The counterpart of the bare side's bullet mask.
    physics.setCollision("Bullet", "Bullet", false);
    const int enemyLayer = physics.layers().index("Enemy");
    const int bulletLayer = physics.layers().index("Bullet");

    gl::GameObject& arena = world.createObject("Arena");
    arena.setLayer(physics.layers().index("Wall"));
    arena.addComponent<gl::ChainCollider2D>(kArena).setRestitution(1);

    // Holds enemies first, then bullets. With the arena added ahead of them, the position sum
    // follows the same order as the bare way, which matters because floating-point sums depend on
    // order.
    std::vector<gl::GameObject*> objects;
    for (gl::Vec2 p : layout.enemies) {
      gl::GameObject& o = world.createObject("Enemy");
      o.setLayer(enemyLayer);
      o.transform().setPosition(p);
      auto& rb = o.addComponent<gl::Rigidbody2D>();
      rb.setLinearDamping(kEnemyDamping);
      rb.setFixedRotation(true);
      o.addComponent<gl::CircleCollider2D>(kEnemyRadius);
      o.addComponent<Pusher>();
      objects.push_back(&o);
    }
    for (const Bullet& s : layout.bullets) {
      gl::GameObject& o = world.createObject("Bullet");
      o.setLayer(bulletLayer);
      o.transform().setPosition(s.position);
      auto& rb = o.addComponent<gl::Rigidbody2D>();
      rb.setVelocity(s.velocity);
      rb.setBullet(true);
      auto& circle = o.addComponent<gl::CircleCollider2D>(kBulletRadius);
      circle.setFriction(0);
      circle.setRestitution(1);
      objects.push_back(&o);
    }

    // One fixed step per frame.
    Figures f = measure([&] { world.frame(kStep); }, [&] { return physics.contactCount(); });
    f.positionSum +=
        static_cast<double>(arena.transform().position().x) + arena.transform().position().y;
    for (gl::GameObject* o : objects)
      f.positionSum +=
          static_cast<double>(o->transform().position().x) + o->transform().position().y;
    report(state, f);
    // The bare mean is absent when a filter runs this benchmark alone, and the ratio is then left
    // out. A mean of 1.5 ms over a bare 1.0 ms gives 1.5.
    if (auto bare = bareMeans().find(state.range(0)); bare != bareMeans().end())
      state.counters["ratio_to_bare"] = f.meanMs / bare->second;
  }
}

}  // namespace

// Registered ahead of the runtime benchmark because benchmarks run in that order by default and
// the ratio needs the bare means stored. One iteration is enough, as it already holds 3000 steps.
BENCHMARK(BM_ArenaBareBox2D)
    ->ArgNames({"enemies", "bullets"})
    ->Args({60, 500})
    ->Args({120, 2000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArenaRuntime)
    ->ArgNames({"enemies", "bullets"})
    ->Args({60, 500})
    ->Args({120, 2000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
