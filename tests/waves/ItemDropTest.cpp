/*
 * Drives the pickup spawner, the life of a dropped item and the small effect components frame by
 * frame in a tiny arena. Templates are built first, the object pool hands out copies of them, and
 * the tests step game time and then look at position, activity and pool count. Because a recycled
 * copy is used again, several tests run more than one life to show that timers, animation and
 * targets start afresh. The spawner's current instance, item list and item amount are static, so
 * they are shared by whatever spawner is alive.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TinyArena.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "waves/ItemLifeSpan.h"
#include "waves/ItemSpawner.h"
#include "waves/RemoveChild.h"
#include "waves/RemoveParent.h"
#include "waves/destroyafterseconds.h"

namespace gltest {
namespace {

using gravelock::ItemSpawner;
using gravelock::ObjectPool;

// The pool belongs to the arena's world, so each test starts with an empty one. framesFor rounds
// to the nearest frame: 7.9 s gives 474 frames and 0.2 s gives 12.
struct ItemTest : testing::Test {
  TinyArena arena;
  ObjectPool& pool() { return ObjectPool::instance(arena.world); }
  // Frames enough for the given seconds of game time.
  static int framesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
};

// Twelve pickups named "Item0" … "Item11", as `Items`.
struct SpawnerTest : ItemTest {
  ItemSpawner* spawner = nullptr;
  std::vector<gl::GameObject*> templates;
  void SetUp() override {
    arena.addPlayer({100, 100});
    for (int k = 0; k < 12; ++k) {
      // Templates live apart from the world's objects, so a search by tag finds just the copies
      // spawned from them. The copies carry the template's name and tag, which is how the tests
      // tell which entry was dropped.
      templates.push_back(&arena.world.templates().create("Item" + std::to_string(k)));
      templates.back()->setTag("Item");
    }
    // Authored while inactive, as a level builds it, so it is created with its items.
    gl::GameObject& o = arena.world.createObject("ItemSpawner");
    o.setActive(false);
    // This place matters to the drop cases: a drop asked for at (0, 0) is expected around (20, 10)
    // instead.
    o.transform().setPosition({20, 10});
    spawner = &o.addComponent<ItemSpawner>();
    for (gl::GameObject* t : templates)
      spawner->Items.push_back(*t);
    o.setActive(true);
    arena.frames(1);
  }
  // The items out of the pool.
  std::vector<gl::GameObject*> items() {
    std::vector<gl::GameObject*> out;
    arena.world.findAllWithTag("Item", out);
    return out;
  }
};

TEST_F(SpawnerTest, CreatedItTakesOverAndEmptiesItemAmount) {
  EXPECT_EQ(ItemSpawner::i.get(), spawner);
  EXPECT_EQ(ItemSpawner::ItemsStatic.size(), 12u);
  ItemSpawner::ItemAmount = 4;
  // The copy comes from the live spawner, and no frame runs before the checks. Taking over `i` and
  // resetting the amount from 4 to 0 must therefore happen during the spawn itself.
  ItemSpawner& copy = pool().Spawn(*spawner, gl::Vec2{});
  EXPECT_EQ(ItemSpawner::i.get(), &copy);
  EXPECT_EQ(ItemSpawner::ItemAmount, 0);
}

struct ClampCase {
  int set, reads;
};
void PrintTo(const ClampCase& c, std::ostream* os) {
  *os << c.set << " reads " << c.reads;
}
class ItemAmountClamp : public SpawnerTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(ItemAmountClamp, ReadsWithinZeroToFiveAtTheNextFrame) {
  // The static is written directly, so nothing limits it at this point. The spawner pulls it into
  // range during the next frame: 9 becomes 5 and -3 becomes 0, while 0, 3 and 5 stay.
  ItemSpawner::ItemAmount = GetParam().set;
  arena.frames(1);
  EXPECT_EQ(ItemSpawner::ItemAmount, GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(Values, ItemAmountClamp,
                         testing::Values(ClampCase{9, 5}, ClampCase{-3, 0}, ClampCase{5, 5},
                                         ClampCase{0, 0}, ClampCase{3, 3}));

// Drops of one or two enemy items (entries 5 and above) within 5 units of the base point.
struct DropCase {
  // The point handed to Spawn.
  gl::Vec2 at;
  // The centre the drops are expected around: the spawner's own position when the point is (0, 0),
  // otherwise the point itself.
  gl::Vec2 base;
};
void PrintTo(const DropCase& c, std::ostream* os) {
  *os << "at (" << c.at.x << ", " << c.at.y << ")";
}
class SpawnDrops : public SpawnerTest, public testing::WithParamInterface<DropCase> {};

// The choice is random, so forty rounds are gathered into sets. The counts seen must be exactly 1
// and 2, which fails both when a round drops nothing and when one of the two never comes up.
TEST_P(SpawnDrops, DropOneOrTwoEnemyItemsAroundTheBase) {
  std::set<size_t> counts;
  std::set<std::string> kinds;
  for (int round = 0; round < 40; ++round) {
    spawner->Spawn(GetParam().at);
    const std::vector<gl::GameObject*> out = items();
    counts.insert(out.size());
    for (gl::GameObject* o : out) {
      kinds.insert(o->name());
      EXPECT_LE(gl::distance(o->transform().position(), GetParam().base), 5.0f + 1e-4f);
      // Without this the items of earlier rounds would still be out, and the next count would
      // include them.
      pool().Recycle(*o);
    }
  }
  EXPECT_EQ(counts, (std::set<size_t>{1, 2}));
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(kinds.count("Item" + std::to_string(k)), 0u) << "entries 0 to 4 are not dropped";
  // Entries 5 to 11 make seven possible kinds. Asking for five leaves room for the draw to miss a
  // couple.
  EXPECT_GE(kinds.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Bases, SpawnDrops,
                         testing::Values(DropCase{{0, 0}, {20, 10}}, DropCase{{-8, 4}, {-8, 4}}));

TEST_F(SpawnerTest, ASpecialInmateGetsNoDrops) {
  // Any ordinary round drops at least one item, so ten empty rounds cannot be put down to luck.
  arena.player->Special = true;
  for (int round = 0; round < 10; ++round)
    spawner->Spawn({3, 3});
  EXPECT_TRUE(items().empty());
}

TEST_F(SpawnerTest, TooFewItemsDropNothingAndSaySoOnce) {
  // Leaves entries 0 to 4, none of which an enemy may drop. The list is cut after the spawner has
  // started, so Spawn has to check its size when called.
  spawner->Items.resize(5);
  gl::LogCapture logs;
  spawner->Spawn({3, 3});
  spawner->Spawn({3, 3});
  EXPECT_TRUE(items().empty());
  EXPECT_EQ(logs.count("ItemSpawner: Items needs at least 6 entries to drop anything"), 1);
}

TEST_F(SpawnerTest, FromOutsideOneOfTheFirstFourAtOneOfThePlaces) {
  gl::GameObject& places = arena.world.createObject("ItemSpawnPos");
  const gl::Vec2 at[] = {{-12, 0}, {12, 0}, {0, 9}};
  for (gl::Vec2 p : at) {
    gl::GameObject& place = arena.world.createObject("Place");
    place.transform().setParent(&places.transform());
    place.transform().setPosition(p);
  }
  // The places are the children of this transform; the parent itself is not one of them.
  spawner->ItemSpawnPos = places.transform();
  std::set<std::string> kinds;
  std::set<int> where;
  // Sixty random rounds are enough to expect each of the four items and three places to turn up.
  // The sets are compared whole, so an item beyond the first four fails the test as well.
  for (int round = 0; round < 60; ++round) {
    spawner->SpawnOutsideInmates();
    const std::vector<gl::GameObject*> out = items();
    ASSERT_EQ(out.size(), 1u);
    gl::GameObject* item = out[0];
    kinds.insert(item->name());
    // Exact comparison works because the item is put right on the place, with no scatter as there
    // is for enemy drops.
    for (int p = 0; p < 3; ++p)
      if (item->transform().position() == at[p]) where.insert(p);
    pool().Recycle(*item);
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"Item0", "Item1", "Item2", "Item3"}));
  EXPECT_EQ(where, (std::set<int>{0, 1, 2}));
}

TEST_F(SpawnerTest, FromOutsideWithNoPlaceNothingAndOneLine) {
  gl::LogCapture logs;
  spawner->SpawnOutsideInmates();
  // The first call had no transform at all; this one has a transform without children. Both drop
  // nothing, and the single log line is shared between the two cases.
  spawner->ItemSpawnPos = arena.world.createObject("ItemSpawnPos").transform();
  spawner->SpawnOutsideInmates();
  EXPECT_TRUE(items().empty());
  EXPECT_EQ(logs.lines().size(), 1u);
}

// A dropped item: its animator has a "Flicker" trigger that moves it to the "Flicker" state.
struct LifeSpanTest : ItemTest {
  gl::GameObject* itemTemplate = nullptr;
  void SetUp() override {
    gl::AnimatorControllerDef def;
    def.name = "Item";
    def.parameters = {{"Flicker", gl::AnimatorParameterType::Trigger}};
    def.states = {{"Idle", {}, 1.0f}, {"Flicker", {}, 1.0f}};
    // The move to "Flicker" happens only when the trigger is set, so being in that state shows
    // that the item itself asked for it.
    def.transitions = {{"Idle", "Flicker", {{gl::AnimatorConditionMode::If, "Flicker"}}}};
    auto controller = gl::AnimatorController::create(def);
    ASSERT_TRUE(controller);
    itemTemplate = &arena.world.templates().create("Pickup");
    itemTemplate->addComponent<gl::Animator>(controller);
    itemTemplate->addComponent<gravelock::ItemLifeSpan>();
  }
  gl::GameObject& drop(gl::Vec2 at) { return pool().Spawn(*itemTemplate, at); }
  static bool flickering(const gl::GameObject& item) {
    return item.getComponent<gl::Animator>()->isInState("Flicker");
  }
};

struct MagnetCase {
  float distance;
  bool moves;
};
void PrintTo(const MagnetCase& c, std::ostream* os) {
  *os << c.distance << " units";
}
class Magnet : public LifeSpanTest, public testing::WithParamInterface<MagnetCase> {};

TEST_P(Magnet, DrawsTheItemToAPlayerCloserThanFiveUnits) {
  arena.addPlayer({0, 0});
  gl::GameObject& item = drop({GetParam().distance, 0});
  arena.frames(1);
  // The pull is 10 units a second, so one frame takes an item from 4.9 to about 4.733.
  const float expected =
      GetParam().moves ? GetParam().distance - 10.0f * kFrame : GetParam().distance;
  EXPECT_NEAR(item.transform().position().x, expected, 1e-4f);
  EXPECT_FLOAT_EQ(item.transform().position().y, 0.0f);
}

// The limit is strict: an item at exactly 5 units stays put.
INSTANTIATE_TEST_SUITE_P(Distances, Magnet,
                         testing::Values(MagnetCase{4.9f, true}, MagnetCase{5.0f, false},
                                         MagnetCase{7.0f, false}, MagnetCase{1.0f, true}));

TEST_F(LifeSpanTest, TheMagnetStopsOnThePlayer) {
  // Nearer than one step of about 0.167 units, so a full step would carry the item past the
  // player. The second frame shows that it rests there and does not swing back and forth.
  arena.addPlayer({0.05f, 0});
  gl::GameObject& item = drop({0, 0});
  arena.frames(2);
  EXPECT_EQ(item.transform().position(), (gl::Vec2{0.05f, 0}));
}

TEST_F(LifeSpanTest, FlickersFromEightSecondsGoesAtTenAndLivesAgainWhenReused) {
  // Far outside the magnet's range, so the item is left to its timer.
  arena.addPlayer({100, 100});
  gl::GameObject& item = drop({0, 0});
  for (int life = 0; life < 2; ++life) {
    // The steps add up to 474, 486, 594 and 606 frames, or 7.9, 8.1, 9.9 and 10.1 s, so each limit
    // is checked from both sides.
    arena.frames(framesFor(7.9f));
    EXPECT_FALSE(flickering(item)) << life;
    arena.frames(framesFor(0.2f));
    EXPECT_TRUE(flickering(item)) << life;
    arena.frames(framesFor(1.8f));
    EXPECT_TRUE(item.activeInHierarchy()) << life;
    arena.frames(framesFor(0.2f));
    EXPECT_FALSE(item.activeInHierarchy()) << life;
    EXPECT_EQ(pool().Count(*itemTemplate), 1) << life;
    // Starts the next life. The item was flickering when it was recycled, so its animator has to
    // be back in the idle state straight away.
    gl::GameObject& again = drop({0, 0});
    ASSERT_EQ(&again, &item) << "the pool hands the same item out again";
    EXPECT_FALSE(flickering(item));
  }
}

// An effect that removes itself after `removetime`, as floating texts do.
TEST_F(ItemTest, DestroyAfterSecondsRemovesEveryCopyEveryTime) {
  gl::GameObject& effect = arena.world.templates().create("Effect");
  effect.addComponent<gravelock::destroyafterseconds>().removetime = 1.0f;
  for (int life = 0; life < 3; ++life) {
    gl::GameObject& copy = pool().Spawn(effect, {1, 1});
    arena.frames(framesFor(0.9f));
    EXPECT_TRUE(copy.activeInHierarchy()) << life;
    arena.frames(framesFor(0.2f));
    EXPECT_FALSE(copy.activeInHierarchy()) << "reused copies go too: " << life;
  }
  // Three lives and one copy in the pool: each spawn reused the same object instead of making
  // another.
  EXPECT_EQ(pool().Count(effect), 1);
}

// Switching the object back on starts the full second again. It had 0.5 s behind it when switched
// off, and a timer that merely resumed would have removed it 0.5 s after its return, before the
// first check.
TEST_F(ItemTest, DestroyAfterSecondsSwitchedOffAndOnCountsFromTheNewStart) {
  gl::GameObject& effect = arena.world.templates().create("Effect");
  effect.addComponent<gravelock::destroyafterseconds>().removetime = 1.0f;
  gl::GameObject& copy = pool().Spawn(effect, {1, 1});
  arena.frames(framesFor(0.5f));
  copy.setActive(false);
  arena.frames(framesFor(0.2f));
  copy.setActive(true);
  arena.frames(framesFor(0.6f));
  EXPECT_TRUE(copy.activeInHierarchy()) << "1.3 s after the spawn, 0.6 s after it came back";
  arena.frames(framesFor(0.5f));
  EXPECT_FALSE(copy.activeInHierarchy());
}

TEST_F(ItemTest, RemoveChildLetsGoOfItsChildrenAndFliesToThePlayerEachTime) {
  gl::GameObject& player = arena.addPlayer({3, 0});
  gl::GameObject& effect = arena.world.templates().create("Spark");
  effect.addComponent<gravelock::RemoveChild>();
  gl::GameObject& trail = arena.world.templates().createChild(effect, "Trail");
  trail.transform().setLocalPosition({0, 1});

  gl::GameObject& copy = pool().Spawn(effect, {0, 0});
  arena.frames(1);
  ASSERT_EQ(copy.transform().childCount(), 0);
  // The template's own "Trail" is not among the world's objects, so this finds the one the copy
  // let go of.
  gl::GameObject* left = arena.world.find("Trail");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->transform().parent(), nullptr);
  // 3 units at 5 per second.
  arena.frames(framesFor(0.5f));
  EXPECT_TRUE(copy.activeInHierarchy());
  // The flight takes 0.6 s, or 36 frames. The copy is still out after 31 and gone after 43.
  arena.frames(framesFor(0.2f));
  EXPECT_FALSE(copy.activeInHierarchy());
  EXPECT_EQ(left->transform().position(), (gl::Vec2{0, 1})) << "the child stayed where it was";

  // The second flight is 2 units, or 0.4 s. After 18 frames the copy is near y = -1.5, and after
  // 30 it has arrived. A target kept from the first life would have sent it along x instead.
  player.transform().setPosition({0, -2});
  gl::GameObject& again = pool().Spawn(effect, {0, 0});
  ASSERT_EQ(&again, &copy);
  arena.frames(framesFor(0.3f));
  EXPECT_LT(again.transform().position().y, -1.0f) << "it flies to where the player is now";
  arena.frames(framesFor(0.2f));
  EXPECT_FALSE(again.activeInHierarchy());
}

TEST_F(ItemTest, RemoveParentLeavesItsParentWhereItStands) {
  gl::GameObject& parent = arena.world.createObject("Parent");
  parent.transform().setPosition({4, 4});
  gl::GameObject& child = arena.world.createObject("Child");
  child.transform().setParent(&parent.transform());
  child.transform().setLocalPosition({1, 0});
  child.addComponent<gravelock::RemoveParent>();
  arena.frames(1);
  EXPECT_EQ(child.transform().parent(), nullptr);
  // The world position is kept when the parent is dropped: (4, 4) plus the local (1, 0). Keeping
  // the local position instead would leave the child at (1, 0).
  EXPECT_EQ(child.transform().position(), (gl::Vec2{5, 4}));
}

}  // namespace
}  // namespace gltest
