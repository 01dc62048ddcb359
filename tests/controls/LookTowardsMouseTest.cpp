// LookTowardsMouse points its object's up axis at the pointer, wherever on the screen the object
// stands.
#include <gtest/gtest.h>

#include "controls/LookTowardsMouse.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "waves/TinyArena.h"

namespace gltest {
namespace {

using gravelock::LookTowardsMouse;

struct AimCase {
  const char* where;
  gl::Vec2 offset;  // of the pointer from the object, in screen pixels (y down)
  float degrees;
};

class LookTowardsMouseTest : public testing::Test {
 protected:
  LookTowardsMouseTest() {
    input.attach(arena.world, nullptr);
    gl::GameObject& eye = arena.world.createObject("Main Camera");
    eye.setTag("MainCamera");
    gl::Camera& camera = eye.addComponent<gl::Camera>();
    camera.setPixelSize(1920, 1080);
    camera.setOrthographicSize(11.25f);  // 48 pixels a unit
  }

  TinyArena arena;
  gl::Input input;
};

TEST_F(LookTowardsMouseTest, TheUpAxisPointsAtThePointer) {
  gl::GameObject& turret = arena.world.createObject("Turret");
  // Off the screen's centre, so the object's own screen position is what counts.
  turret.transform().setPosition({2.0f, 1.0f});
  turret.addComponent<LookTowardsMouse>();
  const gl::Vec2 onScreen{960.0f + 96.0f, 540.0f - 48.0f};
  const AimCase cases[] = {
      {"above", {0, -200}, 0.0f},           {"right", {300, 0}, -90.0f},
      {"left", {-300, 0}, 90.0f},           {"up and right", {100, -100}, -45.0f},
      {"down and left", {-80, 80}, 135.0f}, {"steeply up", {100, -173.2f}, -30.0f}};
  for (const AimCase& c : cases) {
    input.injectPointer(onScreen + c.offset, false);
    arena.frames(1);
    EXPECT_NEAR(turret.transform().rotation(), c.degrees, 0.05f) << c.where;
    EXPECT_NEAR(
        gl::dot(turret.transform().up(), gl::Vec2{c.offset.x, -c.offset.y}) / c.offset.length(),
        1.0f, 1e-4f)
        << c.where << ": up points along the pointer";
  }
  // Straight below is half a turn, whichever sign it is given.
  input.injectPointer(onScreen + gl::Vec2{0, 250}, false);
  arena.frames(1);
  EXPECT_NEAR(std::abs(turret.transform().rotation()), 180.0f, 0.05f);
}

TEST_F(LookTowardsMouseTest, AngleTowardsTakesYUp) {
  EXPECT_FLOAT_EQ(LookTowardsMouse::angleTowards({0, 1}), 0.0f);
  EXPECT_FLOAT_EQ(LookTowardsMouse::angleTowards({1, 0}), -90.0f);
  EXPECT_FLOAT_EQ(LookTowardsMouse::angleTowards({-1, 0}), 90.0f);
}

}  // namespace
}  // namespace gltest
