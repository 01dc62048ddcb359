/*
 * Checks the camera's three behaviours frame by frame: sizing the view to the screen's shape,
 * shaking, and following a target. A shake is started by writing a strength to the static
 * Shake::shake, which then counts down to zero in game time while the component moves its own
 * object's local position. Following moves a separate parent object, so the two motions add up
 * instead of overwriting each other. Because the shake state is static, the fixture resets it
 * around every test.
 */
#include <gtest/gtest.h>

#include "core/StaticState.h"
#include "platform/render/Camera.h"
#include "platform/runtime/World.h"
#include "presentation/CameraAspectRatio.h"
#include "presentation/FollowObject.h"
#include "presentation/PresentationStatics.h"
#include "presentation/Shake.h"

namespace gravelock {
namespace {

// At this length 60 frames make one second, which is how the frame counts below turn into times.
constexpr float kFrame = 1.0f / 60.0f;

class CameraRig : public testing::Test {
 protected:
  CameraRig() {
    resetStaticState();
    resetPresentationStatics();
  }
  // The body runs before the world member is destroyed, so the statics are cleared while the
  // objects they may refer to still exist.
  ~CameraRig() override { resetPresentationStatics(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      world.frame(kFrame);
  }
  gl::World world;
};

struct AspectCase {
  int width, height;
  float orthographicSize;
  friend void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
};
// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface rather than TestWithParam.
class CameraAspect : public CameraRig, public testing::WithParamInterface<AspectCase> {};

TEST_P(CameraAspect, ShowsFortyUnitsAcrossOnEveryScreenShape) {
  gl::GameObject& eye = world.createObject("Main Camera");
  gl::Camera& camera = eye.addComponent<gl::Camera>();
  eye.addComponent<CameraAspectRatio>();
  camera.setPixelSize(GetParam().width, GetParam().height);
  frames(1);
  EXPECT_FLOAT_EQ(camera.orthographicSize(), GetParam().orthographicSize);
  const float visibleWidth = 2.0f * camera.orthographicSize() * camera.aspect();
  EXPECT_NEAR(visibleWidth, 40.0f, 1e-3f);
}

// The size is half the visible height, so it equals 20 divided by the aspect: 1920 by 1080 gives
// 20 / 1.7778 = 11.25, and the upright 1080 by 1920 gives 20 / 0.5625 = 35.56.
INSTANTIATE_TEST_SUITE_P(Cases, CameraAspect,
                         testing::Values(AspectCase{1920, 1080, 11.25f},
                                         AspectCase{1280, 720, 11.25f},
                                         AspectCase{1024, 768, 15.0f},
                                         AspectCase{1600, 1200, 15.0f},
                                         AspectCase{1080, 1920, 35.555557f}));

// A size worked out only once would stay at 11.25 after the change to 4:3.
TEST_F(CameraRig, AResizeTakesEffectInTheNextFrame) {
  gl::GameObject& eye = world.createObject("Main Camera");
  gl::Camera& camera = eye.addComponent<gl::Camera>();
  eye.addComponent<CameraAspectRatio>();
  camera.setPixelSize(1920, 1080);
  frames(1);
  camera.setPixelSize(1024, 768);
  frames(1);
  EXPECT_FLOAT_EQ(camera.orthographicSize(), 15.0f);
}

struct ShakeCase {
  const char* name;
  float strength;
  // The two counts bracket the expected end with room for rounding: strength 1.0 runs out near
  // frame 60, between 57 and 63, and 0.1 near frame 6, between 5 and 8.
  int stillShakingAfter;  // frames
  int atRestAfter;
  friend void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }
};
class ShakeRun : public CameraRig, public testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeRun, LastsAsLongAsItsStrengthAtOnePerSecond) {
  gl::GameObject& eye = world.createObject("Main Camera");
  eye.transform().setLocalPosition({0, 0});
  Shake& shake = eye.addComponent<Shake>();
  // The static reference is set as soon as the component is added, before any frame has run.
  EXPECT_EQ(Shake::s.get(), &shake);
  Shake::shake = GetParam().strength;
  frames(GetParam().stillShakingAfter);
  EXPECT_GT(Shake::shake, 0.0f);
  EXPECT_NE(eye.transform().localPosition(), (gl::Vec2{0, 0}));
  EXPECT_LE(eye.transform().localPosition().length(), shake.shakeAmount);
  frames(GetParam().atRestAfter - GetParam().stillShakingAfter);
  EXPECT_EQ(Shake::shake, 0.0f);
  EXPECT_LE(shake.Shaking, 0.0f);  // the copy is taken before the reset
  EXPECT_EQ(eye.transform().localPosition(), (gl::Vec2{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShakeRun,
                         testing::Values(ShakeCase{"Blast", 1.0f, 57, 63},
                                         ShakeCase{"Swing", 0.1f, 5, 8}),
                         [](const testing::TestParamInfo<ShakeCase>& param) {
                           // The test framework accepts only letters, digits and underscores in
                           // these names.
                           return param.param.name;
                         });

TEST_F(CameraRig, ANewShakeReplacesTheRunningOneAndLastsAFullSecondFromThen) {
  gl::GameObject& eye = world.createObject("Main Camera");
  eye.addComponent<Shake>();
  Shake::shake = 0.1f;
  frames(1);
  Shake::shake = 1.0f;
  // Counted from the second write, 57 frames is just short of a second and the six after it go
  // just past. A sum of 1.083 would last about 65 frames and fail the final check.
  frames(57);
  EXPECT_GT(Shake::shake, 0.0f);
  // Added to the 0.083 left instead, it would still run at 1.05 s.
  frames(6);
  EXPECT_EQ(Shake::shake, 0.0f);
}

TEST_F(CameraRig, ANegativeShakeIsNoShakeAndIsResetToZero) {
  gl::GameObject& eye = world.createObject("Main Camera");
  // A start away from the origin tells a camera left alone from one moved to zero.
  eye.transform().setLocalPosition({1, 2});
  eye.addComponent<Shake>();
  Shake::shake = -3.0f;
  frames(1);
  EXPECT_EQ(Shake::shake, 0.0f);
  EXPECT_EQ(eye.transform().localPosition(), (gl::Vec2{1, 2}));
}

TEST_F(CameraRig, FollowingTheRigAndShakingTheCameraDoNotUndoEachOther) {
  gl::GameObject& player = world.createObject("Player");
  gl::GameObject& rig = world.createObject("Camera Rig");
  FollowObject& follow = rig.addComponent<FollowObject>();
  follow.target = player.transform();
  gl::GameObject& eye = world.createObject("Main Camera");
  // As a child, the camera shakes in local space around the rig, wherever following has taken it.
  eye.transform().setParent(&rig.transform(), false);
  Shake& shake = eye.addComponent<Shake>();

  player.transform().setPosition({10, 5});
  Shake::shake = 1.0f;
  // Larger than any real distance here, so the first comparison passes.
  float lastDistance = 1e9f;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    // The rig closes in steadily, never overshooting, while the camera jitters about it.
    const float distance = gl::distance(rig.transform().position(), {10, 5});
    EXPECT_LE(distance, lastDistance);
    lastDistance = distance;
    // The small allowance covers rounding when the local offset is turned into a world position.
    EXPECT_LE(gl::distance(eye.transform().position(), rig.transform().position()),
              shake.shakeAmount + 1e-4f);
  }
  // With the 30 frames above this makes three seconds, well past the one-second shake, so the
  // camera must sit exactly on the rig again.
  frames(150);
  EXPECT_EQ(Shake::shake, 0.0f);
  EXPECT_LT(gl::distance(rig.transform().position(), {10, 5}), 0.01f);
  EXPECT_LE(rig.transform().position().x, 10.0f);
  EXPECT_EQ(eye.transform().position(), rig.transform().position());
}

TEST_F(CameraRig, FollowReachesAboutTheGoalInItsSmoothTime) {
  gl::GameObject& target = world.createObject("Target");
  target.transform().setPosition({4, 0});
  gl::GameObject& rig = world.createObject("Camera Rig");
  rig.addComponent<FollowObject>().target = target.transform();
  frames(18);  // 0.3 s
  // A critically damped spring covers most of the way in its smoothing time, not all of it.
  const float x = rig.transform().position().x;
  // The bounds are half the distance and the whole of it.
  EXPECT_GT(x, 2.0f);
  EXPECT_LT(x, 4.0f);
}

}  // namespace
}  // namespace gravelock
