/*
 * Tests how an animator steps through a state machine description: parameters, transitions,
 * triggers, clip playback and what is undone when it stops. One description of states and
 * transitions feeds two groups of tests. The scene tests build a controller from it, put an
 * animator beside a sprite renderer in a world, set parameters, run fixed frames and then read the
 * state name, sprite, colour and position. The controller checks break one detail of the same
 * description at a time and expect creation to fail with a fitting message, so a change to the
 * description affects both groups.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/World.h"

namespace gltest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Type = gl::AnimatorParameterType;
using Mode = gl::AnimatorConditionMode;

std::shared_ptr<const gl::Sprite> frame(const char* name) {
  auto s = std::make_shared<gl::Sprite>();
  s->name = name;
  return s;
}

// A body controller in the shape the game's characters use: idle and walk loops, a hurt clip
// that any state jumps to and that returns by itself, a shot from idle only.
gl::AnimatorControllerDef bodyDef() {
  gl::AnimatorControllerDef def;
  def.name = "Body";
  def.parameters = {{"Walk", Type::Bool, 0},
                    {"GetHurt", Type::Trigger, 0},
                    {"Shoot", Type::Trigger, 0},
                    {"Speed", Type::Float, 1},
                    {"Weapon", Type::Int, 0}};
  gl::AnimatorState idle{"Idle", {}, 1.0f};
  idle.clip.frames = {frame("idle0"), frame("idle1")};
  idle.clip.frameRate = 2.0f;
  gl::AnimatorState walk{"Walk", {}, 1.0f};
  walk.clip.frames = {frame("walk0"), frame("walk1"), frame("walk2"), frame("walk3")};
  walk.clip.frameRate = 8.0f;
  gl::AnimatorState run{"Run", {}, 1.0f};
  run.clip.frames = {frame("run0")};
  gl::AnimatorState hurt{"Hurt", {}, 1.0f};
  hurt.clip.frames = {frame("hurt0")};
  hurt.clip.loop = false;
  // The last colour and position keys sit at 0.5 s, the clip length that the frame counts in the
  // tests rely on. The position keys are offsets: 0.5 at the peak lifts an object at y 3 to 3.5.
  hurt.clip.color.keys = {{0.0f, {1, 0, 0, 1}}, {0.5f, {1, 1, 1, 1}}};
  hurt.clip.position.keys = {{0.0f, {0, 0}}, {0.25f, {0, 0.5f}}, {0.5f, {0, 0}}};
  gl::AnimatorState shoot{"Shoot", {}, 1.0f};
  shoot.clip.frames = {frame("shoot0")};
  shoot.clip.frameRate = 10.0f;
  shoot.clip.loop = false;
  gl::AnimatorState aim{"Aim", {}, 1.0f};
  // No entryState is set, and the tests expect to begin in Idle, the first state listed. Keep walk
  // second, because a controller check renames states[1].
  def.states = {idle, walk, run, hurt, shoot, aim};
  // Controller checks pick entries by index: 1 is Idle to Walk, 3 is Walk to Run, 6 is Hurt to
  // Idle. Add new transitions at the end or adjust those indices.
  def.transitions = {
      {"", "Hurt", {{Mode::If, "GetHurt", 0}}, false, 1.0f, false},
      {"Idle", "Walk", {{Mode::If, "Walk", 0}}, false, 1.0f, false},
      {"Walk", "Idle", {{Mode::IfNot, "Walk", 0}}, false, 1.0f, false},
      {"Walk", "Run", {{Mode::Greater, "Speed", 2}}, false, 1.0f, false},
      {"Idle", "Shoot", {{Mode::If, "Shoot", 0}}, false, 1.0f, false},
      {"Idle", "Aim", {{Mode::Equals, "Weapon", 3}}, false, 1.0f, false},
      {"Hurt", "Idle", {}, true, 1.0f, false},
      {"Shoot", "Idle", {}, true, 1.0f, false},
  };
  return def;
}

class AnimatorScene : public testing::Test {
 protected:
  // The start position is away from zero so that an animation offset added to it can be told apart
  // from one that replaces it.
  AnimatorScene() {
    std::string error;
    controller = gl::AnimatorController::create(bodyDef(), &error);
    EXPECT_TRUE(controller) << error;
    gl::GameObject& o = world.createObject("Inmate");
    o.transform().setLocalPosition({2, 3});
    sprite = &o.addComponent<gl::SpriteRenderer>();
    animator = &o.addComponent<gl::Animator>(controller);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      world.frame(kFrame);
  }
  // A renderer without a sprite gives an empty name, so a comparison fails instead of
  // dereferencing null.
  std::string spriteName() const { return sprite->sprite() ? sprite->sprite()->name : ""; }

  gl::World world;
  std::shared_ptr<const gl::AnimatorController> controller;
  // Both pointers borrow components that belong to the object in the world, so they are good only
  // while that object exists.
  gl::SpriteRenderer* sprite = nullptr;
  gl::Animator* animator = nullptr;
};

TEST_F(AnimatorScene, ParametersStartAtTheirDefaultsAndReadBack) {
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->getBool("Walk"));
  EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 1.0f);
  animator->setBool("Walk", true);
  animator->setFloat("Speed", 2.5f);
  animator->setInteger("Weapon", 7);
  animator->setTrigger("GetHurt");
  EXPECT_TRUE(animator->getBool("Walk"));
  EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 2.5f);
  EXPECT_EQ(animator->getInteger("Weapon"), 7);
  // A trigger is read through getBool and stays true until it is reset or a transition uses it up.
  EXPECT_TRUE(animator->getBool("GetHurt"));
  animator->resetTrigger("GetHurt");
  EXPECT_FALSE(animator->getBool("GetHurt"));
}

TEST_F(AnimatorScene, UnknownOrMistypedNamesAreIgnoredWithOneLineEach) {
  gl::Animator& other = world.createObject("Guard").addComponent<gl::Animator>(controller);
  // Capture starts after the second animator is set up, so only the calls below are counted.
  gl::LogCapture log;
  animator->setBool("Wlak", true);
  animator->setBool("Wlak", true);
  other.setTrigger("Wlak");  // the same controller has said it already
  EXPECT_FALSE(animator->getBool("Wlak"));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("'Wlak'"));

  animator->setFloat("Walk", 3.0f);  // a bool, not a float
  animator->setFloat("Walk", 4.0f);
  // Two lines in total: one for the unknown name and one for the mistyped one, despite the
  // repeats. The refused write also leaves Walk false.
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_FALSE(animator->getBool("Walk"));
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorScene, TransitionsFollowTheirConditions) {
  animator->setBool("Walk", true);
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  // The new state shows its first frame in the same update that takes the transition.
  EXPECT_EQ(spriteName(), "walk0");
  animator->setBool("Walk", false);
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");

  animator->setBool("Walk", true);
  animator->setFloat("Speed", 2.0f);  // not above 2
  // The first frame goes from Idle to Walk; the second tests Speed in Walk, where exactly 2 must
  // not pass Greater.
  frames(2);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  animator->setFloat("Speed", 2.01f);
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Run");

  // Run has no transition back to Idle, so the test jumps there. Walk is cleared too, since
  // otherwise Idle to Walk would hold alongside Idle to Aim.
  animator->play("Idle");
  animator->setBool("Walk", false);
  animator->setInteger("Weapon", 3);
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Aim");
}

TEST_F(AnimatorScene, ATriggerIsConsumedByTheTransitionItFires) {
  animator->setTrigger("GetHurt");
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Hurt");
  EXPECT_FALSE(animator->getBool("GetHurt"));
  // Consumed: the hurt clip plays out and returns instead of restarting every frame.
  frames(40);
  // The 40 frames are about 0.67 s, enough for the 0.5 s clip to end.
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorScene, ATriggerNoTransitionOfTheStateTestsWaitsForOneThatDoes) {
  animator->setBool("Walk", true);
  frames(1);
  animator->setTrigger("Shoot");  // only idle shoots
  frames(3);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_TRUE(animator->getBool("Shoot"));
  animator->setBool("Walk", false);
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // Returning to Idle took the previous frame, so the waiting trigger fires on this one: one
  // transition per frame.
  frames(1);
  EXPECT_EQ(animator->currentStateName(), "Shoot");
  EXPECT_FALSE(animator->getBool("Shoot"));
}

TEST_F(AnimatorScene, ExitTimeReturnsWhenTheClipHasPlayed) {
  animator->setTrigger("GetHurt");
  frames(1);
  frames(26);  // 0.45 s into a 0.5 s clip
  EXPECT_EQ(animator->currentStateName(), "Hurt");
  // Now 32 frames after entry, about 0.53 s, which is past the exit time of 1.0, a whole clip
  // length.
  frames(6);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorScene, ClipsDriveFramesColourAndOffsetsOnTopOfOtherMovement) {
  // Idle: two frames at 2 a second, looping.
  frames(1);
  EXPECT_EQ(spriteName(), "idle0");
  // 30 frames are 0.5 s, the time one idle sprite is shown; 30 more complete the 1 s loop and wrap
  // to idle0.
  frames(30);
  EXPECT_EQ(spriteName(), "idle1");
  frames(30);
  EXPECT_EQ(spriteName(), "idle0");

  animator->setTrigger("GetHurt");
  frames(1);
  // The entering frame samples the clip at time 0, so the colour equals the first key exactly.
  EXPECT_EQ(sprite->color(), (gl::Color{1, 0, 0, 1}));
  frames(15);  // 0.25 s: the offset's peak, and half way to white
  gl::Transform& t = animator->transform();
  EXPECT_NEAR(t.localPosition().y, 3.5f, 1e-3f);
  EXPECT_NEAR(sprite->color().g, 0.5f, 0.02f);
  // Something else moves the object meanwhile; the animation keeps adding to that.
  t.setLocalPosition(t.localPosition() + gl::Vec2{1, 0});
  // 35 frames after entry, about 0.58 s, so Hurt has ended. The move was made while the 0.5 offset
  // was part of the position, yet only the added x may remain: x is 2 + 1 and y is back at 3.
  frames(20);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_NEAR(t.localPosition().x, 3.0f, 1e-4f);
  EXPECT_NEAR(t.localPosition().y, 3.0f, 1e-4f);
  EXPECT_EQ(sprite->color(), gl::Color::white());  // given back, not left near the last key
}

TEST_F(AnimatorScene, DeactivationTakesBackTheOffsetAndReactivationStartsOver) {
  animator->setBool("Walk", true);
  animator->setTrigger("GetHurt");
  frames(16);
  gl::Transform& t = animator->transform();
  EXPECT_GT(t.localPosition().y, 3.2f);
  // No frame runs between this call and the checks, so the offset and colour must be given back
  // during deactivation itself.
  t.gameObject().setActive(false);
  EXPECT_EQ(t.localPosition(), (gl::Vec2{2, 3}));
  EXPECT_EQ(sprite->color(), gl::Color::white());
  t.gameObject().setActive(true);
  // Also read without running a frame: reactivation alone restores the entry state and the
  // parameter defaults, dropping the Walk set earlier.
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->getBool("Walk"));
}

TEST_F(AnimatorScene, CopiesShareTheControllerButKeepTheirOwnState) {
  gl::GameObject& tpl = world.templates().create("Enemy");
  tpl.addComponent<gl::SpriteRenderer>();
  gl::Animator& original = tpl.addComponent<gl::Animator>(controller);
  gl::Animator& a = world.instantiate(original, {0, 0});
  gl::Animator& b = world.instantiate(original, {1, 0});
  a.setBool("Walk", true);
  frames(1);
  EXPECT_EQ(a.controller(), b.controller());
  EXPECT_EQ(a.currentStateName(), "Walk");
  EXPECT_EQ(b.currentStateName(), "Idle");
  EXPECT_FALSE(b.getBool("Walk"));
  // Each drives its own object's sprite.
  EXPECT_EQ(a.gameObject().getComponent<gl::SpriteRenderer>()->sprite()->name, "walk0");
  EXPECT_EQ(b.gameObject().getComponent<gl::SpriteRenderer>()->sprite()->name, "idle0");
}

TEST_F(AnimatorScene, PlayJumpsToAStateAndAnUnknownOneIsReportedOnce) {
  // The second argument is a fraction of the clip, not seconds: half of four frames is walk2,
  // while 0.5 s at 8 a second would wrap to walk0. The sprite changes at once, with no frame run.
  animator->play("Walk", 0.5f);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_EQ(spriteName(), "walk2");
  gl::LogCapture log;
  animator->play("Wakl");
  animator->play("Wakl");
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_EQ(log.lines().size(), 1u);
}

// One way to break the description. The name becomes part of the test name, so it must be unique
// and alphanumeric; spoil is a plain function pointer, so its lambda cannot capture anything.
struct BadController {
  const char* name;
  void (*spoil)(gl::AnimatorControllerDef&);
  const char* complaint;
  // Lets GoogleTest print the case by name instead of dumping its bytes.
  friend void PrintTo(const BadController& c, std::ostream* os) { *os << c.name; }
};
class ControllerCheck : public testing::TestWithParam<BadController> {};

// Each case spoils a fresh description, and the message must name both the controller and the
// specific complaint.
TEST_P(ControllerCheck, ABadDescriptionIsRefusedWithItsReason) {
  gl::AnimatorControllerDef def = bodyDef();
  GetParam().spoil(def);
  std::string error;
  EXPECT_FALSE(gl::AnimatorController::create(def, &error));
  EXPECT_NE(error.find("'Body'"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().complaint), std::string::npos) << error;
}

// Some edits break more than one rule: renaming states[1] to Idle also leaves transitions pointing
// at a missing Walk, yet the message must still report the repeated name. Hurt to Idle has no
// conditions, so removing its exit time leaves nothing that could fire it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerCheck,
    testing::Values(
        BadController{"NoStates", [](gl::AnimatorControllerDef& d) { d.states.clear(); },
                      "no states"},
        BadController{"RepeatedState",
                      [](gl::AnimatorControllerDef& d) { d.states[1].name = "Idle"; },
                      "two states are named 'Idle'"},
        BadController{"UnknownEntry", [](gl::AnimatorControllerDef& d) { d.entryState = "Sleep"; },
                      "'Sleep'"},
        BadController{"UnknownTarget",
                      [](gl::AnimatorControllerDef& d) { d.transitions[1].to = "Wlak"; },
                      "Idle -> Wlak leads to a state that does not exist"},
        BadController{
            "UnknownParameter",
            [](gl::AnimatorControllerDef& d) { d.transitions[1].conditions[0].parameter = "Wlak"; },
            "'Wlak', which is not a parameter"},
        BadController{
            "IfOnAFloat",
            [](gl::AnimatorControllerDef& d) { d.transitions[3].conditions[0].mode = Mode::If; },
            "'Speed' in a way its type does not allow"},
        BadController{"NeverFires",
                      [](gl::AnimatorControllerDef& d) { d.transitions[6].hasExitTime = false; },
                      "neither a condition nor an exit time"}),
    [](const testing::TestParamInfo<BadController>& param) { return param.param.name; });

}  // namespace
}  // namespace gltest
