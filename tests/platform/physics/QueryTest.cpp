/*
 * Checks the ray casts and circle overlaps of the physics world against small scenes whose answers
 * can be worked out by hand. The tests place boxes, balls and chains, then compare the collider,
 * distance, point or count a query gives back. Only the arena test steps the world, before its
 * last checks, so elsewhere a query has to see colliders as soon as they are added. Two
 * table-driven suites vary the shape around the ray's start and the layer mask.
 */
#include <gmock/gmock.h>

#include <array>

#include "PhysicsFixture.h"
#include "platform/physics/ChainCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace gltest {
namespace {

using ::testing::UnorderedElementsAre;

enum class Shape { Circle, Box, Polygon };

struct InsideCase {
  const char* name;
  Shape shape;
  bool onBody;
};

class RaycastInside : public PhysicsTest, public ::testing::WithParamInterface<InsideCase> {};

// Box2D's own ray cast skips a shape that contains the start; the game's hit tests need it.
TEST_P(RaycastInside, ReportsTheColliderAtDistanceZero) {
  const InsideCase& c = GetParam();
  gl::GameObject& o = world.createObject("Target");
  o.transform().setPosition({3, 2});
  if (c.onBody) o.addComponent<gl::Rigidbody2D>();
  gl::Collider2D* collider = nullptr;
  const gl::Vec2 triangle[] = {{-1, -1}, {1, -1}, {0, 1}};
  switch (c.shape) {
    case Shape::Circle:
      collider = &o.addComponent<gl::CircleCollider2D>(1.0f);
      break;
    case Shape::Box:
      collider = &o.addComponent<gl::BoxCollider2D>(gl::Vec2{2, 2});
      break;
    case Shape::Polygon:
      collider = &o.addComponent<gl::PolygonCollider2D>(triangle);
      break;
  }
  // Something further along the ray must not win over the one around the origin.
  box("Behind", {6, 2}, {1, 1});

  // The start is 0.2 right of and 0.1 below the target's centre, inside all three shapes: at that
  // height the triangle's right edge is at x = 3.55. The hit then carries distance 0, the start
  // itself as its point and the reverse of the ray's direction as its normal.
  const gl::RaycastHit hit = physics.raycast({3.2f, 1.9f}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, collider);
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_EQ(hit.point, (gl::Vec2{3.2f, 1.9f}));
  EXPECT_EQ(hit.normal, (gl::Vec2{-1, 0}));
  // A ray that starts outside meets the near surface instead.
  const gl::RaycastHit outside = physics.raycast({0, 1.9f}, {1, 0}, 10);
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside.collider, collider);
  // At y = 1.9 the near surface is at x = 2 for the box, about 2.005 for the circle and 2.45 for
  // the triangle, so one lower bound fits them all.
  EXPECT_GT(outside.distance, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Physics, RaycastInside,
                         ::testing::Values(InsideCase{"Circle", Shape::Circle, false},
                                           InsideCase{"Box", Shape::Box, false},
                                           InsideCase{"Polygon", Shape::Polygon, false},
                                           InsideCase{"CircleOnBody", Shape::Circle, true},
                                           InsideCase{"BoxOnBody", Shape::Box, true}),
                         CaseName());

TEST_F(PhysicsTest, RaycastReportsTheNearestHitWithinTheDistance) {
  gl::GameObject& near = box("Near", {3, 0}, {1, 1});
  box("Far", {6, 0}, {1, 1});
  const gl::RaycastHit hit = physics.raycast({0, 0}, {2, 0}, 10);  // direction need not be unit
  EXPECT_EQ(hitObject(hit), &near);
  // The near face is at 3 - 0.5 = 2.5. The direction's length of 2 must not scale the result to
  // 1.25.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  // Three misses: a ray that ends 0.1 short of the face, one that points away, and one with no
  // direction at all.
  EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 2.4f));
  EXPECT_FALSE(physics.raycast({0, 0}, {-1, 0}, 10));
  EXPECT_FALSE(physics.raycast({0, 0}, {0, 0}, 10));
}

TEST_F(PhysicsTest, AnArenaLoopHoldsRaysInsideAndNeverContainsTheOrigin) {
  gl::GameObject& arena = world.createObject("Arena");
  // Counter-clockwise here; the loop holds bodies inside whichever way it runs.
  const gl::Vec2 corners[] = {{-5, -3}, {5, -3}, {5, 3}, {-5, 3}};
  auto& walls = arena.addComponent<gl::ChainCollider2D>(corners);
  const gl::RaycastHit hit = physics.raycast({0, 0}, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &walls);
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);

  gl::GameObject& b = ball("Ball", {0, 0});
  body(b).setVelocity({20, 0});
  step(100);
  // The position shows that the ball's centre stayed inside the walls; the collision count shows
  // that it did reach one.
  EXPECT_LT(std::abs(b.transform().position().x), 5.0f);
  EXPECT_GE(recorder(b).collisions, 1);
}

struct MaskCase {
  const char* name;
  // A function and not a value, because the table is built before any fixture exists and the mask
  // needs the layers of a live physics world.
  uint32_t (*mask)(const gl::PhysicsWorld&);
  const char* rayHit;  // nullptr for none
  int overlaps;
};

class LayerMasks : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(LayerMasks, FilterRaycastsAndCircleOverlaps) {
  const MaskCase& c = GetParam();
  box("Enemy", {3, 0}, {1, 1}).setLayer(layer("Enemy"));
  box("Wall", {6, 0}, {1, 1}).setLayer(layer("Wall"));
  const uint32_t mask = c.mask(physics);

  const gl::RaycastHit hit = physics.raycast({0, 0}, {1, 0}, 10, mask);
  EXPECT_EQ(hitObject(hit), c.rayHit ? world.find(c.rayHit) : nullptr);
  std::array<gl::Collider2D*, 4> found{};
  // The circle spans x = 2.5 to 6.5, so it touches the enemy (2.5 to 3.5) and the wall (5.5 to
  // 6.5), and the mask alone decides the count.
  EXPECT_EQ(physics.overlapCircle({4.5f, 0}, 2.0f, mask, found), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, LayerMasks,
    ::testing::Values(MaskCase{"Enemy",
                               [](const gl::PhysicsWorld& p) { return p.layerMask({"Enemy"}); },
                               "Enemy", 1},
                      MaskCase{"Wall",
                               [](const gl::PhysicsWorld& p) { return p.layerMask({"Wall"}); },
                               "Wall", 1},
                      MaskCase{"Both",
                               [](const gl::PhysicsWorld& p) {
                                 return p.layerMask({"Enemy", "Wall"});
                               },
                               "Enemy", 2},
                      MaskCase{"Neither",
                               [](const gl::PhysicsWorld& p) {
                                 return p.layerMask({"Player", "Pickups"});
                               },
                               nullptr, 0}),
    CaseName());

TEST_F(PhysicsTest, OverlapCircleReportsEachColliderOnceAndStopsWhenTheBufferIsFull) {
  gl::GameObject& a = box("A", {1, 0}, {1, 1});
  gl::GameObject& b = ball("B", {-1, 0});
  box("Outside", {5, 0}, {1, 1});
  gl::GameObject& fence = world.createObject("Fence");
  const gl::Vec2 line[] = {{-3, 1}, {0, 1.2f}, {3, 1}};  // several segments inside the circle
  fence.addComponent<gl::ChainCollider2D>(line, false);

  std::array<gl::Collider2D*, 8> found{};
  const int n = physics.overlapCircle({0, 0}, 1.5f, gl::kAllLayers, found);
  std::vector<gl::GameObject*> objects;
  for (int i = 0; i < n; ++i)
    objects.push_back(&found[static_cast<size_t>(i)]->gameObject());
  EXPECT_THAT(objects, UnorderedElementsAre(&a, &b, &fence));

  std::array<gl::Collider2D*, 2> small{};
  // Three colliders match but only two slots exist, so the count is what was written, not what was
  // found. An empty buffer gives 0.
  EXPECT_EQ(physics.overlapCircle({0, 0}, 1.5f, gl::kAllLayers, small), 2);
  EXPECT_EQ(physics.overlapCircle({0, 0}, 1.5f, gl::kAllLayers, {}), 0);
}

TEST_F(PhysicsTest, QueriesSeeTriggersUnlessToldNotTo) {
  gl::GameObject& zone = box("Zone", {3, 0}, {1, 1}, true);
  std::array<gl::Collider2D*, 2> found{};
  EXPECT_EQ(hitObject(physics.raycast({0, 0}, {1, 0}, 10)), &zone);
  EXPECT_EQ(physics.overlapCircle({3, 0}, 0.1f, gl::kAllLayers, found), 1);
  physics.setQueriesHitTriggers(false);
  EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 10));
  // A ray of length 0 that starts inside the trigger: the case of a start within a shape must obey
  // the setting too.
  EXPECT_FALSE(physics.raycast({3, 0}, {1, 0}, 0));
  EXPECT_EQ(physics.overlapCircle({3, 0}, 0.1f, gl::kAllLayers, found), 0);
}

}  // namespace
}  // namespace gltest
