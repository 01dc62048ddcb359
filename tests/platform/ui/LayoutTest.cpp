/*
 * Checks where layout puts UI elements on screen, which of them it lists and what alpha they
 * inherit. Each test builds elements under the fixture's canvas or a world-space one, calls
 * ui.layout() itself instead of running a frame, and reads the screen rectangles or the node list.
 * Those results belong to the last layout, so a change shows only after another call. Offsets go
 * in with y up and rectangles come out in pixels with y down from the top-left corner. Placement
 * runs one test body over a table of numbers, while Layout covers nesting, groups and cameras.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace gltest {
namespace {

// Anchors and pivot are fractions from the bottom-left corner, and size is added to the span
// between the anchors. BottomStrip shows it: the anchors span the full 1920, so a width of -40
// gives 1880, centred at x 20; its bottom edge is 10 up and it is 100 high, so its top is at 1080
// - 110 = 970.
struct PlacementCase {
  std::string name;
  int screenWidth, screenHeight;
  gl::Vec2 anchorMin, anchorMax, pivot, size, position;
  gl::ScreenRect expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlacementCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* out) {
  *out << c.name;
}

// UiFixture is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Placement : public UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, AnchorsPivotAndSizePlaceTheRectangleOnScreen) {
  const PlacementCase& c = GetParam();
  // Must come before layout(), which works out the canvas scale from the screen size.
  input.setScreenSize(c.screenWidth, c.screenHeight);
  gl::GameObject& o = gl::createUiObject(world, "o", canvasObject);
  auto& r = *o.getComponent<gl::UiRect>();
  r.setAnchors(c.anchorMin, c.anchorMax);
  r.pivot = c.pivot;
  r.sizeDelta = c.size;
  r.setAnchoredPosition(c.position);
  ui.layout();
  const gl::ScreenRect s = r.screenRect();
  // A tolerance is needed because the scaled cases land on thirds of a pixel.
  EXPECT_NEAR(s.x, c.expected.x, 0.01f);
  EXPECT_NEAR(s.y, c.expected.y, 0.01f);
  EXPECT_NEAR(s.w, c.expected.w, 0.01f);
  EXPECT_NEAR(s.h, c.expected.h, 0.01f);
}

constexpr float kThird = 2.0f / 3.0f;  // 1280 × 720 against the 1920 × 1080 reference
INSTANTIATE_TEST_SUITE_P(Layouts, Placement,
                         ::testing::Values(PlacementCase{"Centred",
                                                         1920,
                                                         1080,
                                                         {.5f, .5f},
                                                         {.5f, .5f},
                                                         {.5f, .5f},
                                                         {200, 100},
                                                         {0, 0},
                                                         {860, 490, 200, 100}},
                                           PlacementCase{"MovedUpIsUpOnScreen",
                                                         1920,
                                                         1080,
                                                         {.5f, .5f},
                                                         {.5f, .5f},
                                                         {.5f, .5f},
                                                         {200, 100},
                                                         {100, 50},
                                                         {960, 440, 200, 100}},
                                           PlacementCase{"TopRightCorner",
                                                         1920,
                                                         1080,
                                                         {1, 1},
                                                         {1, 1},
                                                         {1, 1},
                                                         {300, 60},
                                                         {-20, -20},
                                                         {1600, 20, 300, 60}},
                                           PlacementCase{"BottomStrip",
                                                         1920,
                                                         1080,
                                                         {0, 0},
                                                         {1, 0},
                                                         {.5f, 0},
                                                         {-40, 100},
                                                         {0, 10},
                                                         {20, 970, 1880, 100}},
                                           PlacementCase{"TopRightScaledDown",
                                                         1280,
                                                         720,
                                                         {1, 1},
                                                         {1, 1},
                                                         {1, 1},
                                                         {300, 60},
                                                         {-20, -20},
                                                         {1280 - 320 * kThird, 20 * kThird,
                                                          300 * kThird, 60 * kThird}},
                                           // A wider screen keeps the corner at the corner; the
                                           // blend of width and height sets the size.
                                           PlacementCase{"WideScreenCorner",
                                                         3840,
                                                         540,
                                                         {0, 0},
                                                         {0, 0},
                                                         {0, 0},
                                                         {100, 100},
                                                         {0, 0},
                                                         {0, 440, 100, 100}}),
                         [](const auto& p) { return p.param.name; });

class Layout : public UiFixture {};

TEST_F(Layout, StretchFillsTheParentLessItsInsets) {
  gl::GameObject& o = gl::createUiObject(world, "panel", canvasObject);
  // The first pair insets left and bottom, the second right and top: x is 10, y is 40 from the
  // top, the width 1920 - 10 - 30 = 1880 and the height 1080 - 20 - 40 = 1020.
  o.getComponent<gl::UiRect>()->stretch({10, 20}, {30, 40});
  ui.layout();
  EXPECT_EQ(o.getComponent<gl::UiRect>()->screenRect(), (gl::ScreenRect{10, 40, 1880, 1020}));
}

TEST_F(Layout, ChildrenLayOutInsideTheirParentAndScaleWithIt) {
  gl::GameObject& parent = element("parent", {960, 540}, {400, 400});
  // Scaling works about the centre: 400 × 400 doubles to 800 × 800, so the top-left corner moves
  // to (960 - 400, 540 - 400) = (560, 140). The child's 50 × 50 doubles to 100 × 100 as well.
  parent.transform().setLocalScale({2, 2});
  gl::GameObject& child = gl::createUiObject(world, "child", &parent);
  auto& r = *child.getComponent<gl::UiRect>();
  r.anchorAt({0, 1}, {0, 0}, {50, 50});  // the parent's top-left corner
  // A plain object under the parent fills it.
  gl::GameObject& plain = world.createObject("plain");
  plain.transform().setParent(&parent.transform(), false);
  ui.layout();
  EXPECT_EQ(r.screenRect(), (gl::ScreenRect{560, 140, 100, 100}));
  const gl::UiNode* node = nullptr;
  // The plain object was created without a UiRect, so its rectangle is read from the node that
  // layout made for it.
  for (const gl::UiNode& n : ui.nodes())
    if (n.object == &plain) node = &n;
  // ASSERT rather than EXPECT, since the next line dereferences the node.
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->screen, (gl::ScreenRect{560, 140, 800, 800}));
}

TEST_F(Layout, CanvasGroupsMultiplyTheAlphaOfEverythingUnderThem) {
  gl::GameObject& outer = element("outer", {960, 540}, {400, 400});
  outer.addComponent<gl::CanvasGroup>().alpha = 0.5f;
  gl::GameObject& inner = element("inner", {0, 0}, {100, 100}, &outer);
  inner.addComponent<gl::CanvasGroup>().alpha = 0.4f;
  gl::Image& image = element("image", {0, 0}, {10, 10}, &inner).addComponent<gl::Image>();
  image.color = gl::Color::hex(0xFFFFFF, 0.5f);
  ui.layout();
  const gl::UiNode* node = nullptr;
  for (const gl::UiNode& n : ui.nodes())
    if (n.object == &image.gameObject()) node = &n;
  ASSERT_NE(node, nullptr);
  // Both groups and the image's own alpha multiply: 0.5 × 0.4 × 0.5 = 0.1. The groups' share comes
  // in through the node, so the result depends on the layout above.
  EXPECT_FLOAT_EQ(image.drawColor(*node).a, 0.1f);
}

TEST_F(Layout, InactiveElementsAreLeftOut) {
  gl::GameObject& hidden = element("hidden", {100, 100}, {10, 10});
  // The child is active itself; it must drop out because its parent is inactive.
  element("child", {0, 0}, {5, 5}, &hidden);
  hidden.setActive(false);
  ui.layout();
  EXPECT_EQ(ui.nodes().size(), 1u) << "only the canvas";
}

TEST_F(Layout, AWorldCanvasFollowsItsTransformThroughTheMainCamera) {
  gl::GameObject& eye = world.createObject("Main Camera");
  eye.setTag("MainCamera");
  auto& camera = eye.addComponent<gl::Camera>();
  // The orthographic size is half the visible height, so 10 units fill 1080 lines.
  camera.setOrthographicSize(5.0f);  // 108 pixels a unit on 1080 lines
  camera.setPixelSize(1920, 1080);
  gl::GameObject& enemy = world.createObject("Enemy");
  enemy.transform().setPosition({2, 1});
  gl::GameObject& worldCanvas = gl::createUiObject(world, "WorldCanvas", &enemy);
  worldCanvas.addComponent<gl::Canvas>().mode = gl::CanvasMode::WorldSpace;
  worldCanvas.getComponent<gl::UiRect>()->sizeDelta = {200, 100};
  // Turns the canvas's 200 × 100 into 2 × 1 world units, which is 216 × 108 pixels at this camera.
  worldCanvas.transform().setLocalScale({0.01f, 0.01f});
  ui.layout();
  const gl::ScreenRect s = worldCanvas.getComponent<gl::UiRect>()->screenRect();
  // The enemy at (2, 1) is 216 pixels right of the screen's centre and 108 above it, at (1176,
  // 432). Half the canvas's size less gives the corner (1068, 378).
  EXPECT_NEAR(s.x, 960 + 2 * 108 - 108, 0.01f);
  EXPECT_NEAR(s.y, 540 - 108 - 54, 0.01f);
  EXPECT_NEAR(s.w, 216, 0.01f);
  EXPECT_NEAR(s.h, 108, 0.01f);

  enemy.transform().setPosition({0, 0});
  // The rectangle is not live: without a second layout it would still show the old position.
  ui.layout();
  EXPECT_NEAR(worldCanvas.getComponent<gl::UiRect>()->screenRect().center().x, 960, 0.01f);
}

}  // namespace
}  // namespace gltest
