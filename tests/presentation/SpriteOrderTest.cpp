/*
 * Checks that sprites further down the world are given higher sorting orders, and that a check
 * component switches the sprites of its group off and on. The tests build objects in the fixture's
 * world and step it by sixtieths of a second, because the components under test do their work as
 * the world runs. Statics are cleared before each test, and the presentation ones again after it,
 * so that one test's sprites cannot show up in the next.
 */
#include <gtest/gtest.h>

#include "core/StaticState.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "presentation/IgnoreSpriteOrder.h"
#include "presentation/PresentationStatics.h"
#include "presentation/SpriteRendererCheck.h"
#include "presentation/SpriteRenderingOrderSystem.h"

namespace gravelock {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SpriteOrder : public testing::Test {
 protected:
  SpriteOrder() {
    resetStaticState();
    resetPresentationStatics();
  }
  ~SpriteOrder() override { resetPresentationStatics(); }
  // The default order of 7 matches none of the heights used here, so a sprite still at 7 has not
  // been reached by a pass.
  gl::SpriteRenderer& sprite(const char* name, gl::Vec2 at, int order = 7) {
    gl::GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    auto& r = o.addComponent<gl::SpriteRenderer>();
    r.setSortingOrder(order);
    return r;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      world.frame(kFrame);
  }
  gl::World world;
};

// 2.345 gives -234.5, which is cut to -234 where rounding down would give -235. -0.019 gives 1.9,
// which is cut to 1 and not rounded to 2.
TEST_F(SpriteOrder, OrderIsMinusAHundredTimesHeightTruncatedTowardZero) {
  EXPECT_EQ(SpriteRenderingOrderSystem::orderFor(2.345f), -234);
  EXPECT_EQ(SpriteRenderingOrderSystem::orderFor(-1.5f), 150);
  EXPECT_EQ(SpriteRenderingOrderSystem::orderFor(-0.019f), 1);
  EXPECT_EQ(SpriteRenderingOrderSystem::orderFor(0.019f), -1);
}

TEST_F(SpriteOrder, PassesRunOnceAnIntervalAndSkipIgnoredSprites) {
  gl::SpriteRenderer& high = sprite("high", {0, 2.345f});
  gl::SpriteRenderer& low = sprite("low", {3, -1.5f});
  gl::SpriteRenderer& kept = sprite("kept", {0, 4}, 42);
  kept.gameObject().addComponent<IgnoreSpriteOrder>();
  // A child: its height is its world height.
  gl::GameObject& hand = world.createObject("hand");
  // The hand sits one unit above its parent at -1.5, so its world height is -0.5 and its order 50.
  // Its local height of 1 would have given -100.
  hand.transform().setParent(&low.transform(), false);
  hand.transform().setLocalPosition({0, 1});
  auto& handSprite = hand.addComponent<gl::SpriteRenderer>();
  world.createObject("Ordering").addComponent<SpriteRenderingOrderSystem>();

  // 59 frames are about 0.98 s, and two more take the time past one second.
  frames(59);  // the first pass waits for the game time to pass the first interval
  EXPECT_EQ(high.sortingOrder(), 7);
  frames(2);
  EXPECT_EQ(high.sortingOrder(), -234);
  EXPECT_EQ(low.sortingOrder(), 150);
  EXPECT_EQ(handSprite.sortingOrder(), 50);
  // At height 4 a pass would have written -400.
  EXPECT_EQ(kept.sortingOrder(), 42);

  // A sprite that moves keeps its order until the next pass, an interval later.
  high.transform().setPosition({0, -3});
  // This reaches frame 91, about 1.5 s, between two passes. The 31 frames after it end at 122,
  // just past two seconds.
  frames(30);
  EXPECT_EQ(high.sortingOrder(), -234);
  frames(31);
  EXPECT_EQ(high.sortingOrder(), 300);
  EXPECT_EQ(kept.sortingOrder(), 42);
}

TEST_F(SpriteOrder, TheCheckSwitchesItsGroupOffAndOn) {
  gl::GameObject& group = world.createObject("Roof");
  SpriteRendererCheck& check = group.addComponent<SpriteRendererCheck>();
  std::vector<gl::SpriteRenderer*> tiles;
  for (int i = 0; i < 3; ++i) {
    gl::GameObject& tile = world.createObject("tile");
    tile.transform().setParent(&group.transform(), false);
    tiles.push_back(&tile.addComponent<gl::SpriteRenderer>());
  }
  gl::SpriteRenderer& outsider = sprite("outsider", {0, 0});
  // The check was added before its tiles existed, so it has to gather them when the world runs.
  // The outsider has no parent in the group and is not counted.
  frames(1);
  EXPECT_EQ(SpriteRendererCheck::sprites.size(), 3u);

  check.SROFF = true;
  frames(1);
  for (gl::SpriteRenderer* t : tiles)
    EXPECT_FALSE(t->enabled());
  EXPECT_TRUE(outsider.enabled());
  check.SROFF = false;
  frames(1);
  for (gl::SpriteRenderer* t : tiles)
    EXPECT_TRUE(t->enabled());

  // A destroyed member is skipped, not touched.
  world.destroy(tiles[0]->gameObject());
  check.SROFF = true;
  frames(1);
  // Only the surviving tiles may be read from here on, as tiles[0] still points at the destroyed
  // sprite.
  EXPECT_FALSE(tiles[1]->enabled());
}

}  // namespace
}  // namespace gravelock
