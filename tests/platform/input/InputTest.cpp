/*
 * Drives the input layer with hand-made SDL events and injected values, then reads it as the game
 * would. Sent events are gathered, and world.frame() turns them into the held, pressed and
 * released state, the sticks and the axes that the checks read. Reads of that state therefore need
 * a frame after the event, while lastDevice() changes as the event arrives. The tests cover
 * one-frame edges, dead zones and aiming, overlays that take input away from what lies beneath,
 * consumed presses, and devices that come and go.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/runtime/World.h"

namespace gl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTolerance = 1e-5f;

// Sets just the fields that identify the key; the rest stay zero, so the event does not count as
// an auto-repeat.
SDL_Event keyEvent(SDL_Scancode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = key;
  return e;
}

// No pad is opened: the instance id, 7 unless a test picks another, is what ties events to one
// pad.
SDL_Event padButton(SDL_GameControllerButton button, bool down, SDL_JoystickID pad = 7) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

SDL_Event padAxis(SDL_GameControllerAxis axis, float value, SDL_JoystickID pad = 7) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  // Maps -1 to 1 onto SDL's axis range: -1 becomes -32767 and 0.6 becomes 19660.
  e.caxis.value = static_cast<Sint16>(value * 32767.0f);
  return e;
}

SDL_Event mouseMove(float x, float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Sint32>(x);
  e.motion.y = static_cast<Sint32>(y);
  return e;
}

SDL_Event mouseButton(bool down, float x, float y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<Sint32>(x);
  e.button.y = static_cast<Sint32>(y);
  return e;
}

class InputTest : public ::testing::Test {
 protected:
  // Attaching ties the input to the world's frames, so the tests step the world alone and do not
  // update the input themselves.
  InputTest() { input.attach(world, nullptr); }

  void send(const SDL_Event& e) { input.handleEvent(e); }
  void key(SDL_Scancode k, bool down) { send(keyEvent(k, down)); }
  void frame() { world.frame(kFrame); }

  World world;
  Input input;
};

void expectVec(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// ---- Edges ----

struct EdgeCase {
  std::string name;
  InputButton button;
  // Puts the button's source down for true and up for false, which lets one test body serve keys,
  // pads, mouse and injection.
  std::function<void(Input&, bool)> drive;
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
  *out << c.name;
}

class ButtonEdges : public InputTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ButtonEdges, PressedAndReleasedLastExactlyOneFrame) {
  const EdgeCase& c = GetParam();
  const InputButton b = c.button;
  c.drive(input, true);
  frame();
  EXPECT_TRUE(input.held(b));
  EXPECT_TRUE(input.pressed(b));
  EXPECT_FALSE(input.released(b));
  frame();
  EXPECT_TRUE(input.held(b));
  EXPECT_FALSE(input.pressed(b)) << "a press lasts one frame";
  c.drive(input, false);
  frame();
  EXPECT_FALSE(input.held(b));
  EXPECT_TRUE(input.released(b));
  EXPECT_FALSE(input.pressed(b));
  frame();
  EXPECT_FALSE(input.released(b)) << "a release lasts one frame";
}

TEST_P(ButtonEdges, APressBetweenTwoFramesIsStillSeenForOneFrame) {
  const EdgeCase& c = GetParam();
  c.drive(input, true);
  // Both events arrive before a frame, yet the press is shown first and the release is held back
  // to the next frame.
  c.drive(input, false);
  frame();
  EXPECT_TRUE(input.pressed(c.button));
  frame();
  EXPECT_TRUE(input.released(c.button));
  EXPECT_FALSE(input.held(c.button));
}

INSTANTIATE_TEST_SUITE_P(
    EachDevice, ButtonEdges,
    ::testing::Values(
        EdgeCase{"EnterSubmits", InputButton::Submit,
                 [](Input& in, bool d) { in.handleEvent(keyEvent(SDL_SCANCODE_RETURN, d)); }},
        EdgeCase{"SpaceDodges", InputButton::Dodge,
                 [](Input& in, bool d) { in.handleEvent(keyEvent(SDL_SCANCODE_SPACE, d)); }},
        EdgeCase{"PadASubmits", InputButton::Submit,
                 [](Input& in, bool d) { in.handleEvent(padButton(SDL_CONTROLLER_BUTTON_A, d)); }},
        EdgeCase{"PadShoulderIsRB", InputButton::RB,
                 [](Input& in, bool d) {
                   in.handleEvent(padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, d));
                 }},
        EdgeCase{"RightTriggerFires", InputButton::Fire,
                 [](Input& in, bool d) {
                   // A trigger is an axis, so the press is made by moving it fully down and back
                   // to zero.
                   in.handleEvent(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, d ? 1.0f : 0.0f));
                 }},
        EdgeCase{"LeftMouseFires", InputButton::Fire,
                 [](Input& in, bool d) { in.handleEvent(mouseButton(d, 10, 10)); }},
        EdgeCase{"InjectedReload", InputButton::Reload,
                 [](Input& in, bool d) { in.inject(InputButton::Reload, d); }}),
    [](const auto& p) { return p.param.name; });

TEST_F(InputTest, MouseWheelNotchIsAOneFramePressOfTheShoulderButtons) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  send(wheel);
  frame();
  EXPECT_TRUE(input.pressed("LB"));
  EXPECT_FALSE(input.held("RB"));
  // No event ends a wheel notch, so the release has to come by itself.
  frame();
  EXPECT_TRUE(input.released("LB"));
}

// ---- Sticks and axes ----

TEST_F(InputTest, KeyboardDiagonalsAreNormalised) {
  key(SDL_SCANCODE_W, true);
  key(SDL_SCANCODE_D, true);
  key(SDL_SCANCODE_LEFT, true);
  key(SDL_SCANCODE_DOWN, true);
  frame();
  // W and D together give (1, 1), scaled to length 1: 0.707 on each axis.
  const float d = 1.0f / std::sqrt(2.0f);
  expectVec(input.stick(Stick::Walk), {d, d});
  expectVec(input.stick(Stick::Aim), {-d, -d});
  key(SDL_SCANCODE_W, false);
  key(SDL_SCANCODE_D, false);
  frame();
  EXPECT_EQ(input.stick(Stick::Walk), Vec2{}) << "released reads exactly zero";
}

struct DeadZoneCase {
  std::string name;
  Vec2 raw;  // SDL's axes: +y down
  Vec2 expected;
};

void PrintTo(const DeadZoneCase& c, std::ostream* out) {
  *out << c.name;
}

class GamepadDeadZone : public InputTest, public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(GamepadDeadZone, LeftStickWalksThroughARadialDeadZone) {
  const DeadZoneCase& c = GetParam();
  send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, c.raw.x));
  // The two axes come as separate events and are joined at the frame, so the zone works on the
  // length of the pair. For (0.15, 0.1) that is 0.18, inside the 0.2 zone; SDL's y is flipped.
  send(padAxis(SDL_CONTROLLER_AXIS_LEFTY, c.raw.y));
  frame();
  const Vec2 v = input.stick(Stick::Walk);
  expectVec(v, c.expected);
  // expectVec would let a tiny drift through; at rest the stick must be exactly zero.
  if (c.expected == Vec2{}) {
    EXPECT_EQ(v, Vec2{});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Deflections, GamepadDeadZone,
    ::testing::Values(DeadZoneCase{"Rest", {0, 0}, {0, 0}},
                      DeadZoneCase{"InsideTheZoneIsExactlyZero", {0.15f, 0.1f}, {0, 0}},
                      DeadZoneCase{"FullRight", {1, 0}, {1, 0}},
                      DeadZoneCase{"UpIsPositive", {0, -1}, {0, 1}},
                      // (0.6 − 0.2) / 0.8: rescaled so the zone's edge reads zero.
                      DeadZoneCase{"HalfwayRescaled", {0.6f, 0}, {0.5f, 0}},
                      // Length 0.6 rescales to 0.5 along the same direction.
                      DeadZoneCase{"DiagonalKeepsItsDirection", {0.48f, -0.36f}, {0.4f, 0.3f}}),
    [](const auto& p) { return p.param.name; });

TEST_F(InputTest, RightStickAimsAndDPadDrivesItsOwnAxesAndTheMenuAxes) {
  send(padAxis(SDL_CONTROLLER_AXIS_RIGHTX, -1.0f));
  send(padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true));
  frame();
  expectVec(input.stick(Stick::Aim), {-1, 0});
  EXPECT_FLOAT_EQ(input.axis(InputAxis::DPadVertical), 1.0f);
  // One D-pad press feeds three readers: its own axis, the menu's Vertical axis and the
  // Consumable1 button.
  EXPECT_FLOAT_EQ(input.axis(InputAxis::Vertical), 1.0f);
  EXPECT_TRUE(input.pressed(InputButton::Consumable1));
  EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
}

TEST_F(InputTest, MouseAimsFromTheAimOriginOnlyWhileTheButtonIsHeld) {
  input.setAimOrigin({960, 540});
  send(mouseMove(1060, 540));
  frame();
  EXPECT_EQ(input.stick(Stick::Aim), Vec2{}) << "analog aiming needs the button";

  send(mouseButton(true, 1060, 540));
  frame();
  // The pointer is 100 pixels right of the origin at (960, 540), which normalises to (1, 0).
  expectVec(input.stick(Stick::Aim), {1, 0});
  send(mouseMove(960, 440));  // above the player: up on screen is +y
  frame();
  expectVec(input.stick(Stick::Aim), {0, 1});

  send(mouseButton(false, 960, 440));
  frame();
  EXPECT_EQ(input.stick(Stick::Aim), Vec2{});

  // Button aiming follows the pointer with no button held.
  input.setAimMode(AimMode::Buttons);
  frame();
  expectVec(input.stick(Stick::Aim), {0, 1});
}

TEST_F(InputTest, InjectedSticksAreClampedAndWinOverDevices) {
  key(SDL_SCANCODE_A, true);
  input.injectStick(Stick::Walk, {3, 4});
  frame();
  // (3, 4) has length 5 and is cut to length 1, keeping its direction. It beats the held A key,
  // which pulls to (-1, 0) again once the injected stick is zero.
  expectVec(input.stick(Stick::Walk), {0.6f, 0.8f});
  input.injectStick(Stick::Walk, {});
  frame();
  expectVec(input.stick(Stick::Walk), {-1, 0});
}

// ---- The stack ----

TEST_F(InputTest, AnOpenOverlayTakesTheArrowKeysFromGameplay) {
  key(SDL_SCANCODE_RIGHT, true);
  frame();
  expectVec(input.stick(Stick::Aim), {1, 0});
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1.0f);

  // The scope names this overlay in later reads; reads without one are gameplay's.
  const InputScope menu = input.pushOverlay();
  frame();
  EXPECT_EQ(input.stick(Stick::Aim), Vec2{}) << "gameplay sees nothing under an overlay";
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(input.axis("Horizontal", menu), 1.0f);
  EXPECT_FALSE(input.pressed("Submit", menu));

  input.popOverlay(menu);
  frame();
  expectVec(input.stick(Stick::Aim), {1, 0});
  // The arrow is still held, but a popped scope reads as zero.
  EXPECT_FLOAT_EQ(input.axis("Horizontal", menu), 0.0f);
}

TEST_F(InputTest, OnlyTheTopOverlayReadsAndChangesWaitForTheNextFrame) {
  const InputScope pause = input.pushOverlay();
  frame();
  key(SDL_SCANCODE_RETURN, true);
  const InputScope dialog = input.pushOverlay();
  // Opened mid-frame: this frame still belongs to the pause panel.
  EXPECT_EQ(input.topScope(), pause);
  frame();
  // Return went down before the dialog opened, but the frame that latches it also puts the dialog
  // on top, so the dialog gets the press.
  EXPECT_TRUE(input.pressed(InputButton::Submit, dialog));
  EXPECT_FALSE(input.held(InputButton::Submit, pause));
  input.popOverlay(dialog);
  frame();
  EXPECT_TRUE(input.held(InputButton::Submit, pause));
  EXPECT_FALSE(input.pressed(InputButton::Submit, pause)) << "no second press for a held key";
}

TEST_F(InputTest, EscapeCancelsAlwaysButPausesOnlyWithNoOverlayOpen) {
  key(SDL_SCANCODE_ESCAPE, true);
  frame();
  EXPECT_TRUE(input.pressed(InputButton::Pause));
  EXPECT_TRUE(input.pressed(InputButton::Cancel));
  key(SDL_SCANCODE_ESCAPE, false);
  const InputScope pause = input.pushOverlay();
  // Lets the release and the new overlay both take effect before Escape goes down again.
  frame();
  key(SDL_SCANCODE_ESCAPE, true);
  frame();
  EXPECT_TRUE(input.pressed(InputButton::Cancel, pause));
  EXPECT_FALSE(input.held(InputButton::Pause, pause));
}

TEST_F(InputTest, AConsumedPressReadsUpUntilReleasedAndTheNextPressCounts) {
  key(SDL_SCANCODE_RETURN, true);
  frame();
  input.consume(InputButton::Submit);
  EXPECT_FALSE(input.pressed(InputButton::Submit));
  // The key is still down here, and the consumption lasts beyond the frame it was made in.
  frame();
  EXPECT_FALSE(input.held(InputButton::Submit));
  key(SDL_SCANCODE_RETURN, false);
  frame();
  EXPECT_FALSE(input.released(InputButton::Submit)) << "its release is consumed too";
  key(SDL_SCANCODE_RETURN, true);
  frame();
  EXPECT_TRUE(input.pressed(InputButton::Submit));
}

TEST_F(InputTest, AConsumedPointerPressNeitherFiresNorAims) {
  input.setAimOrigin({0, 0});
  send(mouseButton(true, 100, 0));
  frame();
  // Hides the press from Fire, from aiming and from pointerPressed(), while pointer() keeps the
  // raw state.
  input.consumePointer();
  EXPECT_FALSE(input.held(InputButton::Fire));
  EXPECT_EQ(input.stick(Stick::Aim), Vec2{});
  EXPECT_FALSE(input.pointerPressed());
  EXPECT_TRUE(input.pointer().pressed) << "the UI still sees the raw pointer";
}

// ---- Devices ----

TEST_F(InputTest, UnpluggingAPadReleasesWhatItHeld) {
  // The first event from id 3 is enough to register the pad; no device-added event is sent.
  send(padButton(SDL_CONTROLLER_BUTTON_B, true, 3));
  frame();
  EXPECT_TRUE(input.held(InputButton::Cancel));
  EXPECT_EQ(input.gamepadCount(), 1u);
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 3;
  send(removed);
  // No button-up event came, so the release is made from the removal itself.
  frame();
  EXPECT_TRUE(input.released(InputButton::Cancel));
  EXPECT_EQ(input.gamepadCount(), 0u);
}

TEST_F(InputTest, TouchesAreLatchedWithTheirEdgesAndSdlsCopiesAreIgnored) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 42;
  // Finger positions are fractions of the window: 0.25 and 0.5 read back as 480 and 540, which is
  // a 1920 by 1080 space.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.5f;
  send(finger);
  // SDL can also report a touch as a mouse event marked SDL_TOUCH_MOUSEID; counting it would turn
  // each tap into a click as well.
  SDL_Event copy = mouseButton(true, 480, 540);
  copy.button.which = SDL_TOUCH_MOUSEID;
  send(copy);
  frame();
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_TRUE(input.touches()[0].began);
  expectVec(input.touches()[0].position, {480, 540});
  EXPECT_FALSE(input.pointer().down) << "the mouse copy of a touch is not a click";
  EXPECT_EQ(input.lastDevice(), InputDevice::Touch);

  finger.type = SDL_FINGERUP;
  send(finger);
  frame();
  // A lifted finger stays in the list for one frame with ended set, then drops out.
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_TRUE(input.touches()[0].ended);
  frame();
  EXPECT_TRUE(input.touches().empty());

  key(SDL_SCANCODE_A, true);
  EXPECT_EQ(input.lastDevice(), InputDevice::KeyboardMouse);
}

TEST_F(InputTest, NamesReadTheSameButtonsAndAxes) {
  EXPECT_EQ(buttonNamed("Submit"), InputButton::Submit);
  EXPECT_EQ(axisNamed("DPadHorizontal"), InputAxis::DPadHorizontal);
  // An unknown name gives an empty optional.
  EXPECT_FALSE(buttonNamed("Jump").has_value());
  input.inject(InputButton::LB, true);
  input.injectAxis(InputAxis::Vertical, -0.5f);
  frame();
  EXPECT_TRUE(input.pressed("LB"));
  EXPECT_FLOAT_EQ(input.axis("Vertical"), -0.5f);
}

}  // namespace
}  // namespace gl
