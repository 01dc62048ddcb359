/*
 * Follows pooled objects through their life: spawned, recycled to a parked inactive state, handed
 * out again, destroyed once too many are parked, or lost when the scene changes. Bullet counts its
 * enables, first frames and scheduled hits, which shows what a reused object has been through. The
 * fixture supplies a world with a loaded scene and a bullet template, and clears the static state
 * before and after each test because the pool is held in a static handle.
 */
#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "core/StaticState.h"
#include "platform/Log.h"

namespace gravelock {
namespace {

class Bullet : public gl::Component {
  GL_COMPONENT(Bullet)
  int enables = 0;
  int firstFrames = 0;
  int hits = 0;
  void Hit() { ++hits; }
  // Maps the name passed to invoke() to the method, which makes the delayed call in the recycling
  // test possible.
  const gl::InvokeTable* invokeTable() const override {
    static const auto table = gl::InvokeTable::of<Bullet>({{"Hit", &Bullet::Hit}});
    return &table;
  }

 protected:
  void onEnabled() override { ++enables; }
  void onFirstFrame() override { ++firstFrames; }
};

struct PoolTest : testing::Test {
  gl::World world;
  gl::GameObject* tpl = nullptr;
  Bullet* bulletTpl = nullptr;
  PoolTest() {
    resetStaticState();
    world.scenes().registerScene("Arena", [](gl::World&) {});
    world.scenes().loadSceneNow("Arena");
    // The template is kept apart from the scene's objects, so it is still usable after the scene
    // load in the last test.
    tpl = &world.templates().create("Bullet");
    bulletTpl = &tpl->addComponent<Bullet>();
  }
  // The destructor body runs before the members are destroyed, so the statics are cleared while
  // the world still exists.
  ~PoolTest() override { resetStaticState(); }
  ObjectPool& pool() { return ObjectPool::instance(world); }
};

TEST_F(PoolTest, FirstSpawnWarnsOnceAndMakesANewActiveCopy) {
  gl::LogCapture logs;
  Bullet& a = pool().Spawn(*bulletTpl, {1, 2});
  Bullet& b = pool().Spawn(*bulletTpl, {3, 4});
  EXPECT_EQ(logs.count("Spawning: Bullet without precreating pool, initialising pool"), 1);
  EXPECT_NE(&a, &b);
  EXPECT_TRUE(a.gameObject().activeInHierarchy());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().position(), (gl::Vec2{3, 4}));
  EXPECT_NE(world.find("_ObjectPool"), nullptr);
}

TEST_F(PoolTest, RecycleParksAtOnceAndSpawnHandsTheSameObjectOutAgain) {
  pool().CreatePool(*bulletTpl);
  gl::LogCapture logs;
  Bullet& a = pool().Spawn(*bulletTpl, {1, 1}, 45);
  world.frame(1.0f / 60);
  // Due in 0.5 s; the 60 frames run after the second spawn cover a full second, so a call that
  // survived recycling would land.
  a.invoke("Hit", 0.5f);
  pool().Recycle(a);
  EXPECT_FALSE(a.gameObject().activeSelf()) << "stops acting in the same frame";
  EXPECT_EQ(&a.transform().parent()->gameObject(), &pool().gameObject());
  EXPECT_EQ(pool().Count(*bulletTpl), 1);

  Bullet& again = pool().Spawn(*bulletTpl, {5, 6}, 90);
  EXPECT_EQ(&again, &a);
  EXPECT_TRUE(again.gameObject().activeInHierarchy());
  EXPECT_EQ(again.transform().parent(), nullptr);
  EXPECT_EQ(again.transform().localPosition(), (gl::Vec2{5, 6}));
  EXPECT_FLOAT_EQ(again.transform().localRotation(), 90);
  EXPECT_EQ(pool().Count(*bulletTpl), 0);
  EXPECT_EQ(again.enables, 2);
  for (int i = 0; i < 60; ++i)
    world.frame(1.0f / 60);
  EXPECT_EQ(again.firstFrames, 1) << "first-frame setup runs once per lifetime";
  EXPECT_EQ(again.hits, 0) << "a call scheduled in its previous life never lands";
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(PoolTest, MoreThanTwoHundredParkedAreDestroyedAndTheirEntriesSkipped) {
  std::vector<Bullet*> out;
  for (int i = 0; i < 201; ++i)
    out.push_back(&pool().Spawn(*bulletTpl));
  for (int i = 0; i < 200; ++i)
    pool().Recycle(*out[static_cast<size_t>(i)]);
  // With 200 parked a frame changes nothing, while one more makes the pool destroy all 201 and not
  // just the surplus one.
  world.frame(1.0f / 60);
  EXPECT_EQ(pool().transform().childCount(), 200) << "200 is within the limit";

  pool().Recycle(*out[200]);
  gl::Ref<Bullet> parked(out[0]);
  world.frame(1.0f / 60);
  EXPECT_FALSE(parked);
  EXPECT_EQ(pool().transform().childCount(), 0);
  EXPECT_EQ(pool().Count(*bulletTpl), 201) << "dead entries stay listed";

  Bullet& fresh = pool().Spawn(*bulletTpl);
  EXPECT_TRUE(fresh.alive());
  EXPECT_EQ(pool().Count(*bulletTpl), 0) << "the spawn discarded every dead entry";
}

TEST_F(PoolTest, ASceneObjectRecycledWithoutASpawnBecomesItsOwnTemplate) {
  gl::GameObject& door = world.createObject("Door");
  pool().Recycle(door);
  EXPECT_FALSE(door.activeSelf());
  EXPECT_EQ(pool().Count(door), 1);
  gl::GameObject& back = pool().Spawn(door, {2, 0});
  EXPECT_EQ(&back, &door);
  EXPECT_TRUE(back.activeInHierarchy());
}

TEST_F(PoolTest, TheExtensionsForwardAndASceneLoadStartsAFreshPool) {
  ObjectPoolExtensions::CreatePool(*bulletTpl);
  Bullet& a = ObjectPoolExtensions::Spawn(*bulletTpl, {1, 0});
  ObjectPoolExtensions::Recycle(a);
  EXPECT_EQ(ObjectPoolExtensions::Count(*bulletTpl), 1);

  world.scenes().loadScene("Arena");
  world.frame(1.0f / 60);
  EXPECT_FALSE(ObjectPool::_instance) << "the pool goes with its scene";
  // The new pool knows nothing of the earlier CreatePool, so its first spawn warns again.
  gl::LogCapture logs;
  ObjectPoolExtensions::Spawn(*bulletTpl);
  EXPECT_EQ(logs.count("Spawning: Bullet without precreating pool, initialising pool"), 1);
}

}  // namespace
}  // namespace gravelock
